#pragma once
// Sits beside the shine animation of a button (an animation that plays by itself when its object is
// enabled) and keeps every visible shine in step: whenever one is enabled, each other enabled one restarts
// once (its object is switched off and on again, which does not set off a further round).
#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace quillmoor::modules::tweens {

class BtnBlickAnimSync : public engine::Component {
public:
    // How often this shine was restarted by another one (tests, the debug panel).
    int RestartCount() const { return m_restarts; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Sync(BtnBlickAnimSync* target);

    bool m_canThrowEvent = true;
    int m_restarts = 0;
    static inline engine::Event<BtnBlickAnimSync*> s_onEnabled;
};

} // namespace quillmoor::modules::tweens
