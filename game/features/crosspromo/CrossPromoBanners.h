#pragma once
// The cross-promotion's places on the screens, each on a screen template and looking after itself: it
// removes its own object when its switch is off and shows or hides itself as promotion turns on or off.
//   CrossPromoPauseScreenBtn     the level library's button: the list, from a configured achieved level on
//   CrossPromoSettingsBanner     the settings' banner: the list
//   CrossPromoPauseScreenBanner  a banner that slides in with one promoted game and opens its store page
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "features/crosspromo/CrossPromoGameData.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace quillmoor::modules::crosspromo {

class CrossPromoPauseScreenBtn : public engine::Component {
public:
    void OnLevelChanged(int lvl);
    void NeedActivate(bool val);
    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    uint64_t mLevelHandler = 0;
    uint64_t mPromoHandler = 0;
};

class CrossPromoSettingsBanner : public engine::Component {
public:
    void NeedActivate(bool val);
    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    uint64_t mPromoHandler = 0;
};

class CrossPromoPauseScreenBanner : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.3f;

    engine::Handle<engine::Image> m_Img;
    engine::Handle<engine::Text> m_GameNameText;
    std::vector<engine::Handle<engine::Button>> m_Btns;
    engine::Vec2 m_HidePos;
    engine::Vec2 m_ShowPos;

    virtual void StartInit();
    void ContinueInit(bool promoactive);
    void NeedActivate(bool val);
    void ShowAnim();
    void Hide();
    void OnClick();
    void EnableBtns(bool val);
    void SetDefaultPos();
    void KillSeq();

    bool NowShow() const { return mNowShow; }
    const std::string& CurPackageId() const { return mCurPackageId; }

protected:
    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::RectTransform> mRt;
    std::string mCurPackageId;
    CrossPromoGameData mCurData;
    engine::Sequence mSeq;
    bool mNowShow = false;
    uint64_t mActivateHandler = 0;
    uint64_t mContinueHandler = 0;
};

} // namespace quillmoor::modules::crosspromo
