/*
 * Loads popup views and, for the preloader and the need-to-download popup, keeps a handle so that
 * a later call gets the same view. Their GetInstance asks Current first and loads only when that
 * gives null; the handle then takes the result, even a null one, so a failed load is tried again
 * on the next call.
 */
#include "ui/ScreenFactories.h"

#include "engine/core/GameObject.h"
#include "ui/InfoPopupScreen.h"
#include "ui/NeedLoadLevelScreen.h"
#include "ui/NewLevelsSectionUnlockedScreen.h"
#include "ui/PreloaderScreen.h"

namespace quillmoor::ui {

namespace {
// A handle may still give a view whose object is waiting to be destroyed, so the pending flag is
// checked too.
template <class T> T* Alive(const engine::Handle<T>& view) {
    T* v = view.Get();
    return v && !v->GetGameObject()->IsBeingDestroyed() ? v : nullptr;
}
} // namespace

InfoPopupScreen* InfoPopupFactory::CreateInstance(engine::Transform* parent) {
    return LoadView<InfoPopupScreen>(parent);
}

NewLevelsSectionUnlockedScreen* NewLevelsSectionUnlockedFactory::CreateInstance(engine::Transform* parent) {
    return LoadView<NewLevelsSectionUnlockedScreen>(parent);
}

PreloaderScreen* PreloaderFactory::Current() {
    return Alive(s_view);
}

PreloaderScreen* PreloaderFactory::GetInstance(engine::Transform* parent) {
    if (PreloaderScreen* view = Current()) {
        return view;
    }
    PreloaderScreen* view = LoadView<PreloaderScreen>(parent);
    s_view = view;
    if (view) {
        view->OnDestroyEvent.AddBound(view, [view] {
            // By the time this view dies, s_view may already hold a newer preloader, which must
            // not be forgotten with the old one.
            if (s_view.Get() == view) {
                s_view.Reset();
            }
        });
    }
    return view;
}

NeedLoadLevelScreen* NeedLoadLevelFactory::Current() const {
    return Alive(m_currentView);
}

NeedLoadLevelScreen* NeedLoadLevelFactory::GetInstance(engine::Transform* parent) {
    if (NeedLoadLevelScreen* view = Current()) {
        return view;
    }
    // The handle forgets the view by itself when it is destroyed, so the factory need not outlive it.
    NeedLoadLevelScreen* view = LoadView<NeedLoadLevelScreen>(parent);
    m_currentView = view;
    return view;
}

} // namespace quillmoor::ui
