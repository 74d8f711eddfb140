#pragma once
// The hint button of the gameplay HUD. BoosterBaseBtn is what every booster button has: the count badge
// (shown while the count is above 0), the ads badge (shown at 0, popping in when the last one is spent), a
// lock counter (interactable only while no lock is outstanding) and the images tinted with the button's
// state. BoosterHintBtn follows GlobalGameData's hint count, shows the plus badge in place of the ads badge
// under the hint-offer logics other than Standard and Standard_AdsX3, pulses on request, and is the wait
// indicator of a rewarded-ad attempt (IAdPreloader): Lock and Unlock set the interactable flag directly,
// leaving the lock counter alone.
//
// The images take the button's normal colour, or their theme changer's colour of the current theme, and the
// disabled colour while locked.
//
// Template fields: "btn", "adsPanel", "counterPanel", "counterText", "ImagesReactToInteractableChanges";
// the hint button adds "idleTrForStupidAnim", "plusPanel", "m_AdPreloader".
#include <vector>

#include "ads/contracts/IAdPreloader.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine
namespace quillmoor::ui {
class CirclePreloader;
}

namespace quillmoor::gameplay {

class BoosterBtnAdsPanel;

class BoosterBaseBtn : public engine::Component {
public:
    // [Template fields]
    engine::Button* btn = nullptr;
    BoosterBtnAdsPanel* adsPanel = nullptr;
    engine::GameObject* counterPanel = nullptr;
    engine::Text* counterText = nullptr;
    std::vector<engine::Image*> ImagesReactToInteractableChanges;

    // The button's click (the HUD relays it).
    engine::Event<>& OnClick() { return m_onClick; }
    // Enable releases one lock (never below 0), disable adds one; then the lock is applied.
    void EnableBtn(bool enable);
    int LockCounter() const { return lockCounter; }
    int CurCounter() const { return mCurCounter; }
    bool Interactable() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    // The count display: text, badges, the ads badge's pop-in when the count falls to 0.
    void onCountChanged(int n);

private:
    void ApplyLock();

    int lockCounter = 0;
    int mCurCounter = 0;
    engine::Event<> m_onClick;
};

class BoosterHintBtn final : public BoosterBaseBtn, public ads::IAdPreloader {
public:
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseHalfSeconds = 0.15f;

    // [Template fields]
    engine::RectTransform* idleTrForStupidAnim = nullptr;
    engine::GameObject* plusPanel = nullptr;
    ui::CirclePreloader* m_AdPreloader = nullptr;

    // The pulse, only while interactable.
    void IdleAnim();
    bool IsPulsing() const { return seq.IsActive(); }

    // [IAdPreloader]
    engine::Event<IAdPreloader*>& OnDestroyedEvent() override { return m_onDestroyed; }
    void Lock() override;
    void HideUI() override {}
    void ShowPreloader() override;
    void HidePreloader() override;
    void ShowUI() override {}
    void Unlock() override;
    bool IsNull() const override { return m_destroyed; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnCountChanged(int n);
    void StopPulse();

    engine::Sequence seq;
    engine::Event<IAdPreloader*> m_onDestroyed;
    bool m_destroyed = false;
};

// Holds nothing and does nothing: a marker some scenes carry.
class BoosterActionManager final : public engine::Component {};

} // namespace quillmoor::gameplay
