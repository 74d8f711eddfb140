#pragma once
// The gameplay HUD: the top bar (back button, found counter, segmented progress bar, hint button), the
// bottom bar with the item strip, the play frame the level is drawn into while playing, the larger finish
// frame, the start curtain over the scene while it loads, the shine and the slow camera zoom of the finish
// screen, and the rays and back of the daily-quests finish state. It switches these per state (SetState),
// relays the strip's and the buttons' events and the back key to the gameplay controller, and offers the
// frame animations the controller runs.
//
// States: Menu and ChooseLevel switch everything off (ChooseLevel the root too, with the curtain shown);
// Game shows the bars, the strip and the play frame (the hint button from the second level on, or on
// levels of other types); FinishPreview and Finish show the finish frame with the zoom and a new shine;
// PreFinish fades both bars out over 1 s and hides the back button.
//
// The drag layer of the strip is kept last in the HUD, above the bars, so that a lifted item is never
// hidden behind them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/input/EscapeReactObjAbstract.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "gameplay/GamePlayStates.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
} // namespace engine
namespace quillmoor::modules::tweens {
class SequenceTween;
}

namespace quillmoor::gameplay {

class BoosterHintBtn;
class CameraSizeAnimator;
class FinishBlickAnim;
class GameFrameUIAbstract;
class GamePlayProgressPanel;
class IGameItemUI;
class ItemsCounterUI;
class ItemsListPanelUI;
class ITutorItemListUIActionChecker;
class ITutorItemsListUI;
class SpriteRendererDissolveFxModified;

class GamePlayUI final : public EscapeReactObjAbstract {
public:
    static constexpr float kBarsFadeSeconds = 1.0f;
    static constexpr float kCurtainShowSeconds = 2.0f;

    // [Template fields]
    engine::CanvasGroup* topCG = nullptr;
    engine::CanvasGroup* bottomCG = nullptr;
    ItemsListPanelUI* itemsListPanelUI = nullptr;
    ItemsCounterUI* itemsCounterUI = nullptr;
    GamePlayProgressPanel* progressSlider = nullptr;
    BoosterHintBtn* hintBtn = nullptr;
    engine::Button* backBtn = nullptr;
    engine::CanvasGroup* backButtonCanvasGroup = nullptr;
    GameFrameUIAbstract* gameFramePlay = nullptr;
    GameFrameUIAbstract* gameFrameFinish = nullptr;
    CameraSizeAnimator* camAnimator = nullptr;
    SpriteRendererDissolveFxModified* preStartDissolveSprite = nullptr;
    engine::GameObject* m_DailyQuestsFinishRays = nullptr;
    engine::GameObject* m_DailyQuestsFinishBack = nullptr;
    modules::tweens::SequenceTween* m_DQRaysShowSeq = nullptr;
    engine::GameObject* counterAndProgress = nullptr; // the counter and the bar, switched together
    engine::RectTransform* dragPanel = nullptr;       // kept last (above the bars)
    engine::GameObject* playBackdrop = nullptr;       // plain paper over the menu's background while playing

    engine::Event<const std::string&> OnItemsListPanelDragItemMatchEvent;
    engine::Event<> OnItemsListPanelDragItemWrongMatchEvent;
    engine::Event<> OnBackBtnClickedEvent;
    engine::Event<> OnNativeBackBtnClickedEvent;
    engine::Event<> OnHintBtnClickedEvent;

    void SetState(GamePlayStates state);
    GamePlayStates State() const { return m_state; }
    void Init();
    void SetVisibilityBackButton(bool isOn);

    std::pair<engine::Vec2, engine::Vec2> GameFramePlay_GetViewportPoints() const;
    std::pair<engine::Vec2, engine::Vec2> GameFrameFinish_GetViewportPoints() const;

    void ProgressSlider_Init(int itemsCntOnStart, bool multimode);
    void ProgressSlider_SetValue(float percent);
    void ProgressSlider_ResetProgress();

    void ItemsListPanelUI_Init(float scale, const std::vector<IGameItemUI*>& items);
    void ItemsListPanelUI_Activate();
    void ItemsListPanelUI_Deactivate();
    void ItemsListPanelUI_RestoreData(const std::vector<std::string>& foundItems);
    void ItemsListPanelUI_ShowAnim(std::function<void()> complete);
    ItemsListPanelUI* ItemsListPanelUI_Instance() const { return itemsListPanelUI; }

    void GameFramePlay_HideImmediate();
    void GameFramePlay_ShowAlphaAnim(float duration, std::function<void()> complete);
    void GameFrameFinish_ScaleAnim(float duration, float scale, std::function<void()> onUpdate,
                                   std::function<void()> onComplete);
    void GameFrameFinish_ScaleAndMoveAnim(float duration, float scale, float dx, float dy,
                                          std::function<void()> onUpdate, std::function<void()> onComplete);
    void GameFramesFinishAnim(float duration, std::function<void()> complete);
    void GameFrameFinish_ResetScale();

    void SetShowedPreStartDissolveSprite();
    void SetHidedPreStartDissolveSprite();
    void SetReversedPreStartDissolveSprite(bool flag);
    void PreStartDissolveSpriteHideAnim(float duration, std::function<void()> complete);
    void PreStartDissolveSpriteShowAnim(std::function<void()> complete);

    void HintBtn_EnableBtn(bool flag);
    void ShowDailyQuestsFinishBackAndRays();

    BoosterHintBtn* HintBtn() const { return hintBtn; }
    ITutorItemsListUI* TutorItemsListUI() const;
    ITutorItemListUIActionChecker* TutorItemListUIActionChecker() const;
    engine::RectTransform* FinishFrameRT() const;
    bool ExistDraggedItem() const;
    FinishBlickAnim* ShineAnimation() const { return m_shineAnimation.Get(); }
    bool BarsFading() const { return m_hideUISeq.IsActive(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void EscapeRequest() override;

private:
    void OnStripMatch(const std::string& itemName);
    void OnStripWrongMatch();
    void SetHintBtnVisible(bool on);
    void SetBackBtnActive(bool on);
    void SetFrameActive(GameFrameUIAbstract* frame, bool on);
    void SetCounterActive(bool on);
    void CreateShine();
    void DestroyShine();
    void StopBarsFade();
    std::pair<engine::Vec2, engine::Vec2> ViewportPoints(const GameFrameUIAbstract* frame) const;

    GamePlayStates m_state = GamePlayStates::ChooseLevel;
    engine::Sequence m_hideUISeq;
    engine::Handle<FinishBlickAnim> m_shineAnimation;
    bool m_awake = false;
};

} // namespace quillmoor::gameplay
