#pragma once
// The unlock-level-by-ad popups the level library opens from a locked card: the regular one
// (UnlockRegularLevelScreenController, "UnlockRegularLevelScreen", placement UnlockRegularLevel) and the rare
// one (UnlockRareLevelScreenController, "UnlockRareLevelScreen", placement UnlockLevelRare). Each shows the
// level's preview and number and opens the level for one rewarded ad; the controller is the wait-state
// element of the attempt (its unlock button locked and its spinner shown meanwhile; the close button stays
// usable, and closing stops the attempt without opening the level). The completion runs once after the
// popup has closed, whether the level opened or not; a level opened is Active, with its kind stored, before
// the popup closes. The back key acts as the close button, so a popup never stays registered once hidden.
//
// Index: [Views] [Controllers]
#include <functional>
#include <memory>

#include "ads/OfferPopups.h"
#include "ads/contracts/IAdPreloader.h"
#include "ads/contracts/PlacementId.h"
#include "content/contracts/LevelTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class FieldVisitor;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace quillmoor::ui {
class CirclePreloader;
}

namespace quillmoor::ads {

// [Views]
class UnlockLevelScreenViewBase : public OfferPopupView {
public:
    virtual engine::Button* CloseBtn() const = 0;
    virtual engine::Button* UnlockBtn() const = 0;
    virtual engine::Image* LevelImg() const = 0;
    virtual engine::Text* LevelText() const = 0;
    virtual ui::CirclePreloader* CirclePreloader() const = 0;
};

class UnlockRegularLevelScreenView : public UnlockLevelScreenViewBase {
public:
    engine::Handle<engine::Button> m_CloseBtn;
    engine::Handle<engine::Button> m_UnlockBtn;
    engine::Handle<engine::Image> m_LevelImg;
    engine::Handle<engine::Text> m_LevelText;
    engine::Handle<ui::CirclePreloader> m_CirclePreloader;

    engine::Button* CloseBtn() const override { return m_CloseBtn.Get(); }
    engine::Button* UnlockBtn() const override { return m_UnlockBtn.Get(); }
    engine::Image* LevelImg() const override { return m_LevelImg.Get(); }
    engine::Text* LevelText() const override { return m_LevelText.Get(); }
    ui::CirclePreloader* CirclePreloader() const override { return m_CirclePreloader.Get(); }

    void VisitFields(engine::FieldVisitor& v) override;
};

class UnlockRareLevelScreenView : public UnlockLevelScreenViewBase {
public:
    engine::Handle<engine::Button> m_closeBtn;
    engine::Handle<engine::Button> m_unlockBtn;
    engine::Handle<engine::Image> m_levelImg;
    engine::Handle<engine::Text> m_levelText;
    engine::Handle<ui::CirclePreloader> m_circlePreloader;

    engine::Button* CloseBtn() const override { return m_closeBtn.Get(); }
    engine::Button* UnlockBtn() const override { return m_unlockBtn.Get(); }
    engine::Image* LevelImg() const override { return m_levelImg.Get(); }
    engine::Text* LevelText() const override { return m_levelText.Get(); }
    ui::CirclePreloader* CirclePreloader() const override { return m_circlePreloader.Get(); }

    void VisitFields(engine::FieldVisitor& v) override;
};

// [Controllers]
class UnlockLevelScreenController : public engine::Component, public IAdPreloader {
public:
    UnlockLevelScreenViewBase* View() const { return mView.Get(); }
    int Level() const { return mLvl; }
    bool IsWatching() const { return m_watching; }

    // The wait-state element of the attempt.
    engine::Event<IAdPreloader*>& OnDestroyedEvent() override { return m_onDestroyed; }
    void Lock() override;
    void HideUI() override {}
    void ShowPreloader() override;
    void HidePreloader() override;
    void ShowUI() override {}
    void Unlock() override;
    bool IsNull() const override { return m_destroyed; }

protected:
    virtual PlacementId Placement() const = 0;
    virtual LevelTypes LevelType() const = 0;
    virtual void OpenLevel(int lvl) = 0;
    virtual bool CloseEventOnEveryClose() const = 0;
    virtual void ClearCurrent() = 0;

    void InitAndShow(UnlockLevelScreenViewBase* view, int lvl, std::shared_ptr<engine::Sprite> sprite,
                     std::function<void()> complete);
    void OnDestroy() override;

    template <class C, class V>
    static void Open(engine::Handle<C>& current, const char* path, int lvl,
                     std::shared_ptr<engine::Sprite> sprite, std::function<void()> complete);

private:
    void Send(int status) const;
    void OnUnlockClicked();
    void OnCloseButton();
    void OnCloseClicked();
    void Finish(bool destroyObject);
    void RaiseDestroyed();

    engine::Event<IAdPreloader*> m_onDestroyed;
    engine::Handle<UnlockLevelScreenViewBase> mView;
    std::function<void()> mCompleteCallback;
    int mLvl = 0;
    bool m_watching = false;
    bool m_closing = false;
    bool m_finished = false;
    bool m_destroyed = false;
};

class UnlockRegularLevelScreenController : public UnlockLevelScreenController {
public:
    static constexpr const char* kResourcePath = "UnlockRegularLevelScreen";
    // Opens the popup for a locked regular level; `complete` (may be empty) once after it has closed, or at
    // once when one is open already or none can be made.
    static void Show(int lvl, std::shared_ptr<engine::Sprite> sprite, std::function<void()> complete);
    static UnlockRegularLevelScreenController* Current() { return sCurController.Get(); }

protected:
    PlacementId Placement() const override { return PlacementId::UnlockRegularLevel; }
    LevelTypes LevelType() const override { return LevelTypes::Regular; }
    void OpenLevel(int lvl) override;
    bool CloseEventOnEveryClose() const override { return true; }
    void ClearCurrent() override { sCurController = {}; }

private:
    static inline engine::Handle<UnlockRegularLevelScreenController> sCurController;
};

class UnlockRareLevelScreenController : public UnlockLevelScreenController {
public:
    static constexpr const char* kResourcePath = "UnlockRareLevelScreen";
    static void Show(int lvl, std::shared_ptr<engine::Sprite> sprite, std::function<void()> complete);
    static UnlockRareLevelScreenController* Current() { return s_sCurController.Get(); }

protected:
    PlacementId Placement() const override { return PlacementId::UnlockLevelRare; }
    LevelTypes LevelType() const override { return LevelTypes::Rare; }
    void OpenLevel(int lvl) override;
    bool CloseEventOnEveryClose() const override { return false; }
    void ClearCurrent() override { s_sCurController = {}; }

private:
    static inline engine::Handle<UnlockRareLevelScreenController> s_sCurController;
};

} // namespace quillmoor::ads
