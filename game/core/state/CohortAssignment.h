#pragma once
// The user's A/B cohort: a cohort type and one selected parameter group, drawn at random when the
// application or configuration version changes or the configuration manager asks for a new draw, stored
// through Saves and kept across launches. Every removed and added group is reported to analytics. The group
// table ("ADStartShowOnLevelParams_group:A/SavesDisabled_group:C") travels with every analytics event.
// It belongs to the global game state, which forwards its cohort members here.
#include <string>
#include <utility>
#include <vector>

#include "core/state/CohortTypes.h"

class GameConfig;

class CohortAssignment {
public:
    static constexpr const char* kCohortTypeKey = "quillmoor_briskloom_cohortmain_type";
    static constexpr const char* kSelectedGroupKey = "quillmoor_briskloom_cohortmain_selectedgroup";
    static constexpr const char* kAvailableGroupsKey = "quillmoor_tessel2_cohortmain_availablegroups";

    // Rebuilds the table from what is stored; with `reRoll`, first reports the old groups as removed, draws
    // anew from `config` and reports the new groups as added. Then takes the stored type and group.
    static void InitializeCohort(bool reRoll, const GameConfig& config);
    static void CheckAvailableCohortGroups();
    static const std::string& AvailableCohortGroupString();
    static CohortTypes CurrentCohortType();
    // (group number, cohort number) in the order the groups were first added.
    static const std::vector<std::pair<int, int>>& AvailableCohortGroups();
    // "SavesDisabled_group:C"; a value without a name is written as its number.
    static std::string EntryName(int group, int cohort);

    static void ResetForTests();
};
