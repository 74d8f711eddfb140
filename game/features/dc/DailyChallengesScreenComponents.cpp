/*
 * Binds the daily-challenges component types to string names in the engine's component registry.
 * It is one straight run of calls that keeps no state of its own, and the names become known only
 * once the function has been called.
 */
#include "features/dc/DailyChallengesScreenComponents.h"

#include "engine/core/Template.h"
#include "features/dc/DailyChallengesAnims.h"
#include "features/dc/DailyChallengesCalendar.h"
#include "features/dc/DailyChallengesHelpScreen.h"
#include "features/dc/DailyChallengesMonthPage.h"
#include "features/dc/DailyChallengesMonthProgress.h"
#include "features/dc/DailyChallengesScreen.h"

void RegisterDailyChallengesScreenComponents() {
    using engine::ComponentRegistry;
    using namespace quillmoor::modules::dc;
    // Each string equals its type's unqualified class name, without the namespace. The two are
    // separate texts, so renaming a class leaves its registered name as it was until the string is
    // edited too. A new component needs its header among the includes above and a call of its own
    // here.
    ComponentRegistry::Register<DailyChallengesScreen>("DailyChallengesScreen");
    ComponentRegistry::Register<DailyChallengesScreen_ChallengeElem>("DailyChallengesScreen_ChallengeElem");
    ComponentRegistry::Register<DailyChallengesScreen_ContentPreloader>(
        "DailyChallengesScreen_ContentPreloader");
    ComponentRegistry::Register<DailyChallengesScreen_Calendar>("DailyChallengesScreen_Calendar");
    ComponentRegistry::Register<DailyChallenges_CalendarDay>("DailyChallenges_CalendarDay");
    ComponentRegistry::Register<DailyChallengesScreen_MonthProgressPanel>(
        "DailyChallengesScreen_MonthProgressPanel");
    ComponentRegistry::Register<DCChestRewardAnim>("DCChestRewardAnim");
    ComponentRegistry::Register<DCChestRewardAnimHintCounterPanel>("DCChestRewardAnimHintCounterPanel");
    ComponentRegistry::Register<DCChestRewardAnimRotatedRays>("DCChestRewardAnimRotatedRays");
    ComponentRegistry::Register<DailyChallengesScreen_MedalAnim>("DailyChallengesScreen_MedalAnim");
    ComponentRegistry::Register<DailyChallengesScreen_ParticlesAnim>("DailyChallengesScreen_ParticlesAnim");
    ComponentRegistry::Register<DailyChallenges_HelpScreenView>("DailyChallenges_HelpScreenView");
}
