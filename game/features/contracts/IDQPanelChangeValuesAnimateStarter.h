#pragma once
// Handed by the level-complete panel so that its daily-quests panel animates its new counters; afterwards
// the panel's main button becomes interactable.
namespace quillmoor::modules::dq {

class IDQPanelChangeValuesAnimateStarter {
public:
    virtual ~IDQPanelChangeValuesAnimateStarter() = default;
    virtual void StartDQPanelChangeAnimation() = 0;
};

} // namespace quillmoor::modules::dq
