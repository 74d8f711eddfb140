#pragma once
// Today's daily-quest secret level as the daily-challenge play flow starts it when the player picks it on the
// level-complete screen of a challenge day. The daily quests sit above the daily challenges, so the flow
// reaches them through this interface, which the start-up wiring installs.
#include <functional>

namespace quillmoor::modules::dq {

class IDailyQuestsPlay {
public:
    virtual ~IDailyQuestsPlay() = default;
    // Plays today's secret level; `complete` exactly once when its flow has ended (the fader left shown).
    virtual void Play(std::function<void()> complete) = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(IDailyQuestsPlay* play) { s_installed = play; }
    static IDailyQuestsPlay* Current() { return s_installed; }

private:
    static inline IDailyQuestsPlay* s_installed = nullptr;
};

} // namespace quillmoor::modules::dq
