#pragma once
// What the new-section popup reads of the level catalogue: how many regular levels are completed, and each
// section's opening rule (unlock_on_level, active) from the levels types set.
//
// STAND-IN until the level status store and the levels types set reach the screens: the default source
// reads the stored statuses of the regular levels ("savedata_levels_status_0", Completed = 0) from the saves
// store and the rules from the shipped levels types document. Tests install a fixture.
#include <optional>

#include "content/contracts/LevelTypes.h"

namespace quillmoor::ui {

class INewSectionSource {
public:
    struct SectionRule {
        int unlock_on_level = 0; // completed regular levels that open the section; 0: never this way
        int active = 0;          // 1: the section is active
    };

    virtual ~INewSectionSource() = default;
    virtual int CompletedRegularLevelsCount() = 0;
    // None when the levels types set has no entry for the type.
    virtual std::optional<SectionRule> GetLevelSets(LevelTypes type) = 0;

    // The installed source, else the stored one. Main thread only.
    static INewSectionSource& Current();
    // Not owned; null goes back to the stored one.
    static void SetCurrent(INewSectionSource* source);
};

class StoredNewSectionSource final : public INewSectionSource {
public:
    static constexpr const char* kLevelsTypesPath = "platforms/android/levelstypes/levels_types";
    int CompletedRegularLevelsCount() override;
    std::optional<SectionRule> GetLevelSets(LevelTypes type) override;
};

} // namespace quillmoor::ui
