/*
 * Keeps enabled shines in step through one shared static event; subscriptions last from OnEnable
 * to OnDisable, so disabled shines are left alone.
 */
#include "ui/toolkit/BtnBlickAnimSync.h"

#include "engine/core/GameObject.h"

namespace quillmoor::modules::tweens {

void BtnBlickAnimSync::OnEnable() {
    s_onEnabled.Remove(this, &BtnBlickAnimSync::Sync);
    if (m_canThrowEvent && s_onEnabled.Count() > 0) {
        s_onEnabled.Raise(this);
    }
    s_onEnabled.Add(this, &BtnBlickAnimSync::Sync);
}

void BtnBlickAnimSync::OnDisable() {
    s_onEnabled.Remove(this, &BtnBlickAnimSync::Sync);
}

void BtnBlickAnimSync::OnDestroy() {
    s_onEnabled.Remove(this, &BtnBlickAnimSync::Sync);
}

void BtnBlickAnimSync::Sync(BtnBlickAnimSync* target) {
    if (target == this) {
        return;
    }
    // SetActive(true) runs OnEnable again inside this call; with the flag cleared it resubscribes
    // without raising the event.
    m_canThrowEvent = false;
    ++m_restarts;
    GetGameObject()->SetActive(false);
    GetGameObject()->SetActive(true);
    m_canThrowEvent = true;
}

} // namespace quillmoor::modules::tweens
