/*
 * Assigns the user to a cohort and a parameter group, and keeps the result in the saves.
 * InitializeCohort either reads the stored assignment back or draws a new one, reporting the old
 * entries as removed and the new ones as added. The table and its text are file-wide state rebuilt
 * from the saves by CheckAvailableCohortGroups, so the getters give empty results until that has
 * run.
 */
#include "core/state/CohortAssignment.h"

#include <algorithm>

#include "core/saves/Saves.h"
#include "core/state/GameConfig.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "services/contracts/AppCoreEvents.h"

namespace {

// A draw of 1..100 at or below the configured percentage joins a cohort.
constexpr int kPercentDrawMax = 100;
// Group numbers in the stored list fit in a byte.
constexpr int kMaxGroupNumber = 255;
constexpr int kNoCohortStored = -1;
constexpr int kNoGroupStored = -1;

CohortTypes s_mCurCohortType = CohortTypes::A;
std::vector<std::pair<int, int>> s_availableCohortGroups;
std::string s_mAvailableCohortGroupsStr;

// Overwrites the group's cohort, or appends the group when the table lacks it, so a group appears
// at most once.
void SetEntry(int group, int cohort) {
    for (auto& entry : s_availableCohortGroups) {
        if (entry.first == group) {
            entry.second = cohort;
            return;
        }
    }
    s_availableCohortGroups.emplace_back(group, cohort);
}

void ClearTable() {
    s_availableCohortGroups.clear();
    s_mAvailableCohortGroupsStr.clear();
}

// Writes the format that CheckAvailableCohortGroups parses: groups 1, 2 and 3 become "1;2;3".
std::string GroupsText(const std::vector<GameConfig::ParamGroupTypes>& groups) {
    std::string text;
    for (GameConfig::ParamGroupTypes g : groups) {
        if (!text.empty()) {
            text += ";";
        }
        text += engine::ToText(static_cast<int>(g));
    }
    return text;
}

} // namespace

void CohortAssignment::InitializeCohort(bool reRoll, const GameConfig& config) {
    ClearTable();
    // The old entries must be loaded before the keys are deleted, since a re-roll reports them as
    // removed by name.
    CheckAvailableCohortGroups();
    if (reRoll) {
        Saves::DeleteKey(kCohortTypeKey);
        Saves::DeleteKey(kAvailableGroupsKey);
        Saves::SetInt(kSelectedGroupKey, 0);
        Saves::Save();
        for (const auto& [group, cohort] : s_availableCohortGroups) {
            std::string name = EntryName(group, cohort);
            AppCoreEvents::Current().AbGroupMain(ABGroupActionTypes::Remove, name);
            engine::Log::Info("[COHORT] Main removed; last name:" + name);
        }
        ClearTable();

        int draw = engine::Random::Range(1, kPercentDrawMax + 1);
        int percentage = config.CohortAllTypes_UsersPercentage;
        // With a percentage of 30, draws 1 to 30 join a cohort and 31 to 100 do not; with 0 no
        // draw joins.
        if (draw <= percentage) {
            int type = engine::Random::Range(0, std::max(config.CohortMainParamsCount, 0));
            Saves::SetInt(kCohortTypeKey, type);
            std::vector<GameConfig::ParamGroupTypes> groups = config.GetAvailableParamGroups();
            auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(groups.size())));
            Saves::SetInt(kSelectedGroupKey, static_cast<int>(groups[pick]));
            Saves::SetString(kAvailableGroupsKey, GroupsText(groups));
            Saves::Save();
        } else if (percentage >= 1) {
            // A user who missed the draw still gets the group list, but no cohort key, so each
            // group reads back as cohort A.
            Saves::SetString(kAvailableGroupsKey, GroupsText(config.GetAvailableParamGroups()));
            Saves::Save();
        }

        // Reads back what was just saved, so the reported names match those a later start will
        // load.
        CheckAvailableCohortGroups();
        for (const auto& [group, cohort] : s_availableCohortGroups) {
            std::string name = EntryName(group, cohort);
            AppCoreEvents::Current().AbGroupMain(ABGroupActionTypes::Add, name);
            engine::Log::Info("[COHORT] Main Added; new name:" + name);
        }
    }
    // Runs with or without a re-roll; a user with no stored cohort gets A, and group 0 when no
    // group is stored.
    s_mCurCohortType =
        static_cast<CohortTypes>(Saves::GetInt(kCohortTypeKey, static_cast<int>(CohortTypes::A)));
    GameConfig::SetParamsGroupForCohort(
        static_cast<GameConfig::ParamGroupTypes>(Saves::GetInt(kSelectedGroupKey, 0)));
}

void CohortAssignment::CheckAvailableCohortGroups() {
    ClearTable();
    std::string list = Saves::GetString(kAvailableGroupsKey, "");
    int selectedGroup = Saves::GetInt(kSelectedGroupKey, kNoGroupStored);
    if (list.empty()) {
        return;
    }
    for (const std::string& part : engine::Split(list, ';')) {
        int group = 0;
        // A bad part is skipped alone: "1;x;300;2" still yields groups 1 and 2.
        if (!engine::ParseInt(part, group) || group < 0 || group > kMaxGroupNumber) {
            engine::Log::Warning("[CohortAssignment::CheckAvailableCohortGroups] stored group \"" + part +
                                 "\" is not a group number; skipped");
            continue;
        }
        bool known = std::any_of(s_availableCohortGroups.begin(), s_availableCohortGroups.end(),
                                 [group](const auto& e) { return e.first == group; });
        if (!known) {
            s_availableCohortGroups.emplace_back(group, static_cast<int>(CohortTypes::A));
        }
    }
    if (s_availableCohortGroups.empty()) {
        return;
    }
    int cohort = Saves::GetInt(kCohortTypeKey, kNoCohortStored);
    // Only the selected group takes the stored cohort. With the list "1;2;3", group 2 selected and
    // cohort 1 stored, group 2 gets cohort 1 while 1 and 3 stay at A.
    if (cohort >= 0) {
        SetEntry(selectedGroup, cohort);
    }
    for (const auto& [group, entryCohort] : s_availableCohortGroups) {
        if (!s_mAvailableCohortGroupsStr.empty()) {
            s_mAvailableCohortGroupsStr += "/";
        }
        s_mAvailableCohortGroupsStr += EntryName(group, entryCohort);
    }
}

const std::string& CohortAssignment::AvailableCohortGroupString() {
    return s_mAvailableCohortGroupsStr;
}

CohortTypes CohortAssignment::CurrentCohortType() {
    return s_mCurCohortType;
}

const std::vector<std::pair<int, int>>& CohortAssignment::AvailableCohortGroups() {
    // The reference is to the live table, which the next InitializeCohort clears and refills; copy
    // it to keep the entries.
    return s_availableCohortGroups;
}

std::string CohortAssignment::EntryName(int group, int cohort) {
    return ToString(static_cast<GameConfig::ParamGroupTypes>(group)) + ":" +
           ToString(static_cast<CohortTypes>(cohort));
}

void CohortAssignment::ResetForTests() {
    // Resets only the memory side; the saved keys and the group handed to GameConfig stay as they
    // are.
    s_mCurCohortType = CohortTypes::A;
    ClearTable();
}
