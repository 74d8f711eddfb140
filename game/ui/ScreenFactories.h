#pragma once
// One small factory per popup: a new view on every call (CreateInstance) or one view held and handed out
// again until it is destroyed (GetInstance). The preloader is one view for the whole process, shared by every
// factory object; the need-to-download popup is one view per factory (UIManager keeps one factory). A kept
// view is forgotten when it is destroyed, or as soon as its destruction is pending, so a dying view is never
// handed out.
#include "engine/core/Object.h"
#include "ui/toolkit/UIScreenFactoryAbstract.h"

namespace engine {
class Transform;
}

namespace quillmoor::ui {

class InfoPopupScreen;
class NeedLoadLevelScreen;
class NewLevelsSectionUnlockedScreen;
class PreloaderScreen;

class InfoPopupFactory : public UIScreenFactoryAbstract {
public:
    InfoPopupScreen* CreateInstance(engine::Transform* parent);
};

class NewLevelsSectionUnlockedFactory : public UIScreenFactoryAbstract {
public:
    NewLevelsSectionUnlockedScreen* CreateInstance(engine::Transform* parent);
};

class PreloaderFactory : public UIScreenFactoryAbstract {
public:
    PreloaderScreen* GetInstance(engine::Transform* parent);
    // The live preloader, or null (no view is made).
    static PreloaderScreen* Current();

private:
    static inline engine::Handle<PreloaderScreen> s_view;
};

class NeedLoadLevelFactory : public UIScreenFactoryAbstract {
public:
    NeedLoadLevelScreen* GetInstance(engine::Transform* parent);
    // The kept popup, or null (no view is made).
    NeedLoadLevelScreen* Current() const;

private:
    engine::Handle<NeedLoadLevelScreen> m_currentView;
};

} // namespace quillmoor::ui
