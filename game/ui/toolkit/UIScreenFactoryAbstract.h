#pragma once
// Base of the screen factories: creates a view of a type from its template (the ViewPaths row of the type)
// under a parent, filling it, inactive until the view is shown.
#include <string_view>

#include "engine/core/GameObject.h"
#include "ui/toolkit/ViewPaths.h"

namespace quillmoor::ui {

class UIScreenFactoryAbstract {
public:
    virtual ~UIScreenFactoryAbstract() = default;

    // The view's component of type T on a new copy of its template under `parentContainer`: local position
    // 0, scale 1, anchors at the parent's corners with zero offsets, inactive. Null (logged) when the type
    // has no row, the template cannot be made or its root lacks a T; nothing is left behind then.
    template <class T> static T* LoadView(engine::Transform* parentContainer) {
        engine::GameObject* view =
            LoadViewObject(ViewPaths::GetViewPath<T>(), T::kViewTypeName, parentContainer);
        T* screen = view ? view->GetComponent<T>() : nullptr;
        if (view && !screen) {
            DiscardView(view, T::kViewTypeName);
        }
        return screen;
    }

    // A copy of the template at `path` under `parent`, placed the same way; null (logged) when it cannot be
    // made.
    static engine::GameObject* LoadPrefab(engine::Transform* parent, std::string_view path) {
        return LoadViewObject(path, path, parent);
    }

protected:
    static engine::GameObject* LoadViewObject(std::string_view path, std::string_view viewTypeName,
                                              engine::Transform* parentContainer);
    static void DiscardView(engine::GameObject* view, std::string_view viewTypeName);
};

} // namespace quillmoor::ui
