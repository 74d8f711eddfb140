/*
 * Keeps one process-wide pointer to the live splash, with the object id that shows whether it
 * still exists.
 */
#include "core/startup/IGamePrestartScreen.h"

#include "engine/base/ObjectId.h"
#include "engine/core/Object.h"

namespace quillmoor::ui {

namespace {
IGamePrestartScreen* s_live = nullptr;
engine::ObjectId s_liveLifetime;
} // namespace

void IGamePrestartScreen::SetLive(IGamePrestartScreen* splash) {
    s_live = splash;
    auto* obj = dynamic_cast<engine::Object*>(splash);
    // A splash that is no engine object gets an empty id, and Live then skips the lifetime check.
    s_liveLifetime = obj ? obj->GetObjectId() : engine::ObjectId{};
}

IGamePrestartScreen* IGamePrestartScreen::Live() {
    if (s_live && s_liveLifetime && !engine::slots::Alive(s_liveLifetime)) {
        s_live = nullptr; // destroyed without signing off
    }
    return s_live;
}

} // namespace quillmoor::ui
