/*
 * Makes view objects from templates for the header's LoadView and LoadPrefab. LoadViewObject
 * returns a placed, inactive object or null, and LoadView then looks for its component on the
 * root, handing the object to DiscardView when there is none.
 */
#include "ui/toolkit/UIScreenFactoryAbstract.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace quillmoor::ui {

engine::GameObject* UIScreenFactoryAbstract::LoadViewObject(std::string_view path,
                                                            std::string_view viewTypeName,
                                                            engine::Transform* parentContainer) {
    if (path.empty()) {
        engine::Log::Error("[UIScreenFactoryAbstract::LoadView] no view path for " +
                           std::string(viewTypeName));
        return nullptr;
    }
    engine::InstantiateOptions options;
    // Inactive from creation, so the view is not active at its template's placement before the
    // lines below reset it.
    options.active = false;
    engine::GameObject* parent = parentContainer ? parentContainer->GetGameObject() : nullptr;
    engine::GameObject* view = engine::Templates::Instantiate(path, parent, options);
    if (!view) {
        engine::Log::Error("[UIScreenFactoryAbstract::LoadView] " + std::string(path) +
                           " could not be created: " + engine::Templates::LastError());
        return nullptr;
    }
    engine::Transform& transform = view->GetTransform();
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    // A root without a RectTransform is accepted and keeps just the position and scale set above.
    if (auto* rect = view->GetComponent<engine::RectTransform>()) {
        rect->Stretch();
    }
    view->SetActive(false);
    return view;
}

void UIScreenFactoryAbstract::DiscardView(engine::GameObject* view, std::string_view viewTypeName) {
    engine::Log::Error("[UIScreenFactoryAbstract::LoadView] the template's root has no " +
                       std::string(viewTypeName));
    // The caller gets null and so has no pointer to clean up with; the object must go here.
    engine::Object::DestroyImmediate(view);
}

} // namespace quillmoor::ui
