/*
 * Restarts the badge's pop-in from zero size: an earlier tween is killed first, and out-back
 * overshoots full size before settling at 1.
 */
#include "gameplay/BoosterBtnAdsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace quillmoor::gameplay {

void BoosterBtnAdsPanel::ShowAnim() {
    mSeq.Kill();
    GetTransform().SetLocalScale({0, 0, 1});
    mSeq = engine::Tweens::Scale(GetTransform(), 1.0f, kShowSeconds)
               .SetEase(engine::Ease::OutBack)
               .SetLink(GetGameObject());
}

} // namespace quillmoor::gameplay
