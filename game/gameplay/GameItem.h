#pragma once
// A sprite of a level scene that takes part in play: its kind, the item it belongs to (a Game item and its
// Sketch share the name, which also names its element in the item strip) and its layer, plus the sprite's
// own animations: hiding (at once or by fading), showing through its material effect, the pulse-and-reveal
// of a found item and the circular reveal of the coloured background at the finish.
//
// The scene manager gives each item its effect when the scene is prepared for play: Game and BG items a
// circle mask, sketches a dissolve (reversed on even achieved levels). Effects remove themselves when they
// end, so a fully shown sprite is drawn with the default sprite material.
//
// Template fields: "itemType" (int, ItemTypes), "itemName", "layer".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "gameplay/IGameItemUI.h"
#include "gameplay/ITutorInGameItem.h"
#include "gameplay/ItemTypes.h"

namespace engine {
class SpriteRenderer;
}

namespace quillmoor::gameplay {

class SpriteRendererCircleMaskFx;
class SpriteRendererDissolveAndLinearDodgeFx;

class GameItem final : public engine::Component, public IGameItemUI, public ITutorInGameItem {
public:
    // [Timings, seconds]
    static constexpr float kAlphaHideSeconds = 0.2f;
    static constexpr float kDissolveShowSeconds = 1.0f;
    static constexpr float kPulseUpSeconds = 0.2f;   // the scale grows to kPulseScale
    static constexpr float kPulseDownSeconds = 0.3f; // and comes back
    static constexpr float kFadeOutSeconds = 0.45f;  // from 0.2 s: the item fades while it shrinks
    static constexpr float kRevealAt = 0.65f;        // the circle starts growing
    static constexpr float kRevealSeconds = 0.6f;    // ... for this long
    static constexpr float kFadeBackSeconds = 0.05f; // from 0.65 s: the alpha back to 1
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kFinalAlphaSeconds = 0.05f;

    ItemTypes itemType = ItemTypes::Animation;
    std::string itemName;
    int layer = -1;

    GameItem();
    ~GameItem() override;

    // [IGameItemUI]
    const std::string& ItemName() const override { return itemName; }
    int ItemLayer() const override { return layer; }
    std::shared_ptr<engine::Sprite> CurrentSprite() const override;
    engine::Vec2 CenteredScreenPos() const override;
    bool IsInGame() const override { return mIsInGame; }
    // [ITutorInGameItem]
    engine::Vec3 WorldPos() const override;
    bool IsNull() const override;

    ItemTypes CurType() const { return itemType; }
    int Layer() const { return layer; }
    bool IsFound() const { return mIsFound; }
    void SetIsFound(bool found) { mIsFound = found; }
    engine::SpriteRenderer* SRComp() const;
    SpriteRendererCircleMaskFx* CircleFx() const;
    SpriteRendererDissolveAndLinearDodgeFx* DissolveFx() const;

    // [Effects] Called once per item when the scene is prepared for play.
    void InitGameItem();
    void InitBackItem();
    void InitSketchItem();
    // GlobalGameData::AchievedLevel is odd.
    static bool LevelIsOdd();

    // [Hiding]
    void DeactivateItem();
    void DeactivateItemWithAnim(std::function<void()> complete);
    void DeactivateItemWithAnim(float duration, std::function<void()> complete);
    // Fades the sprite's alpha to 0 and hides the object; a hide asked while one runs joins it, and one asked
    // of an item already hidden or transparent completes at once.
    void DeactivateItemWithAlphaAnim(float duration, std::function<void()> complete);
    bool IsHidingWithAlpha() const { return mNowHideAlpha; }
    // Stops the running sequence.
    void Kill();

    // [Showing]
    void ShowWithDissolve(std::function<void()> complete);
    void ShowWithDissolveImmediate();
    // Visible at once with the default sprite material (items restored as found).
    void ShowNow();
    // The found-item pulse and circular reveal (about 1.25 s); `complete` once the reveal has ended.
    void ShowFindAnim(std::function<void()> complete);
    // The circular reveal of the background over `duration`; `complete` once it has ended.
    void ShowFinalAnim(float duration, std::function<void()> complete);
    void SetInGame() { mIsInGame = true; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine WaitRevealThen(std::function<void()> complete);
    void OnAlphaHideEnded();

    bool mIsFound = false;
    bool mIsInGame = false;
    bool mNowHideAlpha = false;
    bool mRevealDone = false;
    engine::Handle<SpriteRendererCircleMaskFx> mCircleFx;
    engine::Handle<SpriteRendererDissolveAndLinearDodgeFx> mDissolveFx;
    std::vector<std::function<void()>> mHideAnimCompleteCallbacks;
    mutable engine::Handle<engine::SpriteRenderer> mSR;
    mutable bool mSRFetched = false;
    engine::Sequence mSeq;
    engine::Vec3 mBaseScale{1, 1, 1};
    bool mBaseScaleKnown = false;
};

} // namespace quillmoor::gameplay
