#pragma once
// The badge a booster button shows when no booster is left (an advertisement offers one). Its pop-in:
// scale 0 to 1 over 0.3 s, out-back.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace quillmoor::gameplay {

class BoosterBtnAdsPanel final : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.3f;

    void ShowAnim();
    bool IsAnimating() const { return mSeq.IsActive(); }

protected:
    void OnDisable() override { mSeq.Kill(); }
    void OnDestroy() override { mSeq.Kill(); }

private:
    engine::Tween mSeq;
};

} // namespace quillmoor::gameplay
