/*
 * Instantiates the template named by the viewPath field under its own object on waking and keeps a
 * handle that View() reads.
 */
#include "ui/toolkit/ViewSpawner.h"

#include "engine/base/Log.h"
#include "engine/core/Template.h"

namespace quillmoor::ui {

engine::GameObject* ViewSpawner::View() const {
    return m_view.Get();
}

void ViewSpawner::VisitFields(engine::FieldVisitor& v) {
    v.Field("viewPath", viewPath);
}

void ViewSpawner::Awake() {
    // An empty path is no error: nothing is made or logged, and View() stays null.
    if (viewPath.empty()) {
        return;
    }
    engine::GameObject* view = engine::Templates::Instantiate(viewPath, GetGameObject());
    if (!view) {
        engine::Log::Error("[ViewSpawner::Awake] " + viewPath + ": " + engine::Templates::LastError());
        return;
    }
    m_view = view;
}

} // namespace quillmoor::ui
