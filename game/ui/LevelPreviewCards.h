#pragma once
// The level cards of the level library, two to a row.
//
// A card (ChooseLevelScreenLevelPreview) draws one level in its status with the level's preview picture,
// which it asks of the level-content downloader with a percent indicator while the picture loads. It plays a
// one-time unlock animation and a one-time complete animation per level, remembered in stored keys (a level
// whose animation is pending is drawn in its earlier status until the animation plays), offers View, Play and
// Cancel on a completed level when the configuration asks for them, and reports clicks as a level, a level
// type and a click action. It also shows the wait state of a rewarded advertisement that opens its level.
// A row (ChooseLevelScreen_LevelPreviewsBlock) holds two cards and forwards their events with its row index.
//
// Preview paths: "images/previews/{n}" + "_hidden" or "_active" for a regular level, where n is the number
// after the last '_' of the scene name; "images/previews/{SceneNum}_{type}_hidden|_active" (type in lower
// case) for a level of another type. A number that is not made of digits and letters only (a scene name
// without its number, say) requests no picture: the card stays clickable with an empty picture.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/contracts/IAdPreloader.h"
#include "content/contracts/ChooseLevelScreenLevelPreviewStatuses.h"
#include "content/contracts/LevelDiff.h"
#include "content/contracts/LevelTypes.h"
#include "content/contracts/TextureLoadRequest.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/contracts/ChooseLevelScreenLevelPreviewClickAction.h"

namespace engine {
class Button;
class FieldVisitor;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace engine

namespace quillmoor::modules::tweens {
class SequenceTween;
}

namespace quillmoor::ui {

class CirclePreloader;
class SliderFillImageControl2;

using PreviewStatus = ChooseLevelScreenLevelPreviewStatuses;
using ClickAction = ChooseLevelScreenLevelPreviewClickAction;

// The value record that describes one card of a level of another type.
struct ChooseLevelScreen_LevelsPreviewData {
    int LevelNum = 0;
    std::string SceneNum; // the preview number as text
    LevelTypes LevelType = LevelTypes::Regular;
    PreviewStatus Status = PreviewStatus::Locked;
    bool CompletedLevelPlayOptionsActive = false;

    ChooseLevelScreen_LevelsPreviewData() = default;
    // A scene text with '_' keeps its second '_'-separated piece ("12_x" keeps "x"), else the whole text.
    ChooseLevelScreen_LevelsPreviewData(PreviewStatus status, LevelTypes type, int levelNum,
                                        std::string_view sceneText, bool playOptions);
};

// Shared helpers of the cards and the level-complete preview.
namespace previews {
constexpr const char* kSceneNamePrefix = "name_level_";
// The number after the last '_' of a scene name, leading zeros dropped ("name_level_007" gives "7"); empty
// when there is none.
std::string RegularPreviewNumber(std::string_view sceneName);
// Digits and letters only, not empty: may go into a preview path.
bool IsSafePreviewNumber(std::string_view number);
// "images/previews/7_active", "images/previews/12_rare_hidden"; empty when the number is not safe.
std::string RegularPath(std::string_view number, bool active);
std::string AdditionalPath(std::string_view sceneNum, LevelTypes type, bool active);
// p x 100 rounded to the nearest integer, halves to the even neighbour (0.125 gives 12, 0.375 gives 38).
int ProgressPercent(float p);
// The scene name without "name_level_".
std::string SceneNumberText(std::string_view sceneName);
} // namespace previews

struct BorderColors {
    engine::Color LockedColor = engine::Color::White();
    engine::Color PlayColor = engine::Color::White();
    void VisitFields(engine::FieldVisitor& v);
};

class ChooseLevelScreenLevelPreview : public engine::Component, public ads::IAdPreloader {
public:
    static constexpr const char* kActiveAnimKey = "savedata_preview_active_anim_showed_{0}";
    static constexpr const char* kCompleteAnimKey = "savedata_preview_complete_anim_showed_{0}";
    static constexpr const char* kAdditionalCompleteAnimKey =
        "savedata_preview_additional_complete_anim_showed_{0}_{1}";
    static constexpr float kLockedPictureAlpha = 0.3f;

    // [Template fields]
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Button> btnView;
    engine::Handle<engine::Button> btnPlay;
    engine::Handle<engine::Button> btnCancel;
    engine::Handle<engine::GameObject> optionsPanel;
    engine::Handle<engine::Image> previewImg;
    engine::Handle<engine::Image> lastPreviewImg;
    engine::Handle<engine::Text> levelNumText;
    engine::Handle<engine::GameObject> LevelNumPanel; // carries a canvas group
    engine::Handle<engine::GameObject> lockIcon;
    engine::Handle<engine::Image> bordersFrameImg;
    engine::Handle<SliderFillImageControl2> progressIcon;
    engine::Handle<engine::GameObject> AdsIcon;
    engine::Handle<engine::GameObject> CrownIcon;
    engine::Handle<engine::GameObject> RarePanel;
    engine::Handle<engine::GameObject> VipPanel;
    engine::Handle<engine::GameObject> FinishCheck;
    engine::Handle<CirclePreloader> m_AdPreloader;
    BorderColors borderColors;
    engine::Color m_LockedLevelNumColor = engine::Color::White();
    engine::Handle<modules::tweens::SequenceTween> m_UnlockLevelSeq;
    engine::Handle<modules::tweens::SequenceTween> m_CompleteLevelSeq;
    engine::Handle<modules::tweens::SequenceTween> m_shineAnimator;

    engine::Event<ChooseLevelScreenLevelPreview*, int, LevelTypes, ClickAction> OnClickEvent;
    engine::Event<> OnPointerDownEvent;

    // [Drawing]
    void InitRegular(const LevelDiffPtr& diff, PreviewStatus status, bool completedLevelPlayOptionsActive);
    void InitAdditional(const ChooseLevelScreen_LevelsPreviewData& data);
    // Re-applies a status without reloading the pictures.
    void InitStatusAdditional(const ChooseLevelScreen_LevelsPreviewData& data);

    // [One-time animations]
    void SetActivedAnim();
    void SetCompletedAnimDone();
    // `complete` is always called, at once when nothing is pending.
    void StartActiveAnim(std::function<void()> complete);
    void StartCompletedAnim(std::function<void()> complete);
    void StartUnlockPopupAnimation();
    void ShineActivate();
    bool NeedStartActiveAnim() const { return m_needStartActiveAnim; }
    bool NeedStartCompletedAnim() const { return m_needStartCompletedAnim; }

    // [Clicks] Closes the options panel when the pointer is outside the card.
    void CheckClick();
    void OnClick();
    void OnViewClick();
    void OnPlayClick();
    void OnCancelClick();

    // [State]
    std::shared_ptr<engine::Sprite> UsedSprite() const;
    std::shared_ptr<engine::Sprite> SpriteForExitLevelPopup() const;
    LevelTypes GetLevelType() const { return m_levelType; }
    PreviewStatus GetStatus() const { return m_currentStatus; }
    int CurrentLevel() const { return m_currentLevel; }
    // The status the card is drawn in (differs from the status while a one-time animation is pending).
    PreviewStatus DrawnStatus() const { return m_drawnStatus; }
    // The pending picture requests (tests): the main picture's and the overlay's; null when none.
    const content::TextureLoadRequestPtr& MainRequest() const { return m_loadReq; }
    const content::TextureLoadRequestPtr& OverlayRequest() const { return m_loadReqLastPreview; }
    void OnLoadProgressUpdated(float p);
    int ShownPercent() const { return m_shownPercent; }

    // [IAdPreloader]
    engine::Event<ads::IAdPreloader*>& OnDestroyedEvent() override { return m_onDestroyed; }
    void Lock() override;
    void Unlock() override;
    void HideUI() override {}
    void ShowUI() override {}
    void ShowPreloader() override;
    void HidePreloader() override;
    bool IsNull() const override { return m_destroyed; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Reset(PreviewStatus status, LevelTypes type, int level, bool flag);
    void DropRequests();
    content::TextureLoadRequestPtr Request(const std::string& path, bool overlay);
    void OnSpriteLoaded(const std::shared_ptr<engine::Sprite>& sprite);
    void OnSpriteLoadedForLastPreview(const std::shared_ptr<engine::Sprite>& sprite);
    void DrawAdditional(const ChooseLevelScreen_LevelsPreviewData& data);
    void RestoreAfterOptions();
    bool IsCompleteAnimShown() const;

    int m_currentLevel = -1;
    bool m_completedLevelPlayOptionsActive = false;
    PreviewStatus m_currentStatus = PreviewStatus::Locked;
    PreviewStatus m_drawnStatus = PreviewStatus::Locked;
    LevelTypes m_levelType = LevelTypes::Regular;
    content::TextureLoadRequestPtr m_loadReq;
    content::TextureLoadRequestPtr m_loadReqLastPreview;
    bool m_needStartActiveAnim = false;
    bool m_needStartCompletedAnim = false;
    bool m_destroyed = false;
    int m_shownPercent = 0;
    engine::Handle<engine::RectTransform> m_rect;
    engine::Event<ads::IAdPreloader*> m_onDestroyed;
};

class ChooseLevelScreen_LevelPreviewsBlock : public engine::Component {
public:
    // [Template fields]
    engine::Handle<engine::GameObject> emptyTextGO;
    engine::Handle<ChooseLevelScreenLevelPreview> previewLeft;
    engine::Handle<ChooseLevelScreenLevelPreview> previewRight;

    engine::Event<ChooseLevelScreenLevelPreview*, int, int, LevelTypes, ClickAction> OnPreviewClickedEvent;
    engine::Event<> OnPreviewPointerDownEvent;

    int CurrentIndex() const { return m_currentIndex; }

    void InitEmpty(int index);
    void InitRegular(int index, const LevelDiffPtr& left, PreviewStatus leftStatus, bool leftFlag,
                     const LevelDiffPtr& right, PreviewStatus rightStatus, bool rightFlag);
    void InitAdditional(int index, const ChooseLevelScreen_LevelsPreviewData& left,
                        const ChooseLevelScreen_LevelsPreviewData* right);
    void InitStatusAdditional(const ChooseLevelScreen_LevelsPreviewData& left,
                              const ChooseLevelScreen_LevelsPreviewData* right);
    void SetActivedAnim();
    void SetCompletedAnim();
    // `complete` once, after both shown cards reported.
    void StartActiveAnim(std::function<void()> complete);
    void StartCompleteAnim(std::function<void()> complete);
    void CheckClick();
    void TryActivateRegularShine(ChooseLevelScreenLevelPreview* card);
    void CheckRegularShine();

    void VisitFields(engine::FieldVisitor& v) override;

private:
    void Subscribe();
    void OnCardClicked(ChooseLevelScreenLevelPreview* card, int level, LevelTypes type, ClickAction action);
    void OnCardPointerDown();
    void StartBoth(bool active, std::function<void()> complete);

    int m_currentIndex = -1;
    const ChooseLevelScreenLevelPreview* m_subscribedLeft = nullptr;
    const ChooseLevelScreenLevelPreview* m_subscribedRight = nullptr;
};

} // namespace quillmoor::ui
