#pragma once
// The packaged achievements configuration: which kinds exist, in which order the model and the screen list
// them, and each kind's stages (sizes and hint rewards). Loaded on first use and cached for the process; a
// failed load caches nothing, so the next call tries again.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/contracts/AchieveTypes.h"

namespace quillmoor::modules::achieves {

inline constexpr int kMaxStages = 5;

class AchievesConfig {
public:
    static constexpr const char* kResourcePath = "achieves/achievesconfig";

    struct Achieve {
        int AchieveTypeEnum = 0;
        std::string AchieveType; // the kind's name, for readers of the file only
        std::string LocaDescrKey;
        int StagesCount = 0;
        std::array<int, kMaxStages> StageCount{};      // StageCount1 ... StageCount5
        std::array<int, kMaxStages> RewardHintStage{}; // RewardHintStage1 ... RewardHintStage5
        AchieveTypes Type() const { return static_cast<AchieveTypes>(AchieveTypeEnum); }
    };

    std::vector<Achieve> Achievements;

    // The cached configuration, loading the resource when none is cached; null when it cannot be loaded.
    static std::shared_ptr<const AchievesConfig> GetConfig();
    static bool TryLoadConfig();
    // Null (logged) when the text is not a configuration.
    static std::shared_ptr<const AchievesConfig> CreateFromJSON(std::string_view text);

    static void ResetForTests();
};

} // namespace quillmoor::modules::achieves
