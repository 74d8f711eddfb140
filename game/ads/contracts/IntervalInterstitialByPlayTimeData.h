#pragma once
// One step of the interstitial schedule by play time: from `playTime` hours after install, `cooldown` seconds
// between interstitials.
namespace quillmoor::scripts::features::IntervalInterstitialByPlayTime {

class IntervalInterstitialByPlayTimeData {
public:
    IntervalInterstitialByPlayTimeData(int playTime, int cooldown)
        : m_playTime(playTime), m_cooldown(cooldown) {}
    int GetPlayTime() const { return m_playTime; } // hours since install
    int GetCooldown() const { return m_cooldown; } // seconds

private:
    int m_playTime;
    int m_cooldown;
};

} // namespace quillmoor::scripts::features::IntervalInterstitialByPlayTime
