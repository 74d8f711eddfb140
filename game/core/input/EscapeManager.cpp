/*
 * Keeps the receivers in registration order and uses the list as a stack: each frame the one
 * dispatching manager checks for the key and calls the last live entry. The list is static, so
 * receivers can register before a manager exists. Dead entries are pruned whenever the list is
 * counted or its top is read.
 */
#include "core/input/EscapeManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/input/Input.h"

std::vector<EscapeManager::Entry> EscapeManager::sRegisteredPopupsList;
bool EscapeManager::s_dontReact = false;
EscapeManager* EscapeManager::s_instance = nullptr;

namespace {
// A receiver that is not an engine object gets the empty id, which Prune never drops, so it must
// unregister before it is destroyed.
engine::ObjectId LifetimeOf(const IEscapeReactObject* popup) {
    auto* obj = dynamic_cast<const engine::Object*>(popup);
    return obj ? obj->GetObjectId() : engine::ObjectId{};
}
} // namespace

void EscapeManager::Register(IEscapeReactObject* popup) {
    if (!popup || IsRegistered(popup)) {
        return;
    }
    sRegisteredPopupsList.push_back({popup, LifetimeOf(popup)});
}

void EscapeManager::Unregister(IEscapeReactObject* popup) {
    // Compares addresses only, so a null or unregistered pointer changes nothing.
    std::erase_if(sRegisteredPopupsList, [popup](const Entry& e) { return e.object == popup; });
}

void EscapeManager::SetDontReact(bool dontReact) {
    s_dontReact = dontReact;
}

bool EscapeManager::IsRegistered(const IEscapeReactObject* popup) {
    return std::any_of(sRegisteredPopupsList.begin(), sRegisteredPopupsList.end(),
                       [popup](const Entry& e) { return e.object == popup; });
}

size_t EscapeManager::RegisteredCount() {
    Prune();
    return sRegisteredPopupsList.size();
}

IEscapeReactObject* EscapeManager::Top() {
    Prune();
    return sRegisteredPopupsList.empty() ? nullptr : sRegisteredPopupsList.back().object;
}

void EscapeManager::Prune() {
    // Liveness is asked by id and the object pointer is not touched, since it may already dangle.
    std::erase_if(sRegisteredPopupsList,
                  [](const Entry& e) { return e.lifetime && !engine::slots::Alive(e.lifetime); });
}

void EscapeManager::Awake() {
    if (!s_instance) {
        s_instance = this;
    }
}

void EscapeManager::OnDestroy() {
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void EscapeManager::Update() {
    // While another manager holds the role this one stays idle; once that one is destroyed, the
    // next to update takes over.
    if (s_instance != this) {
        if (s_instance) {
            return;
        }
        s_instance = this;
    }
    if (s_dontReact || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        return;
    }
    // The list is not being walked during the call, so OnEscape may register or unregister
    // receivers, itself included.
    if (IEscapeReactObject* top = Top()) {
        top->OnEscape(); // only the topmost reacts; the press goes no further down
    }
}
