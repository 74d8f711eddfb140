#pragma once
// The interstitial schedule by play time since install: cooldown steps that the ads manager reads, built
// from the game configuration when the global game state initialises.
#include <utility>
#include <vector>

#include "ads/contracts/IntervalInterstitialByPlayTimeData.h"

namespace quillmoor::scripts::features::IntervalInterstitialByPlayTime {

class IntervalInterstitialsByPlayTimeData {
public:
    IntervalInterstitialsByPlayTimeData(int cooldownMax, std::vector<IntervalInterstitialByPlayTimeData> data)
        : m_cooldownMax(cooldownMax), m_intervalInterstitialsByPlayTimeData(std::move(data)) {}
    int GetMaxCooldown() const { return m_cooldownMax; }
    const std::vector<IntervalInterstitialByPlayTimeData>& GetData() const {
        return m_intervalInterstitialsByPlayTimeData;
    }

private:
    int m_cooldownMax;
    std::vector<IntervalInterstitialByPlayTimeData> m_intervalInterstitialsByPlayTimeData;
};

} // namespace quillmoor::scripts::features::IntervalInterstitialByPlayTime
