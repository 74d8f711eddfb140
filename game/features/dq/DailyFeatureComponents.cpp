/*
 * Registers the daily-challenge and daily-quest components with the engine's registry, pairing
 * each class with a text name.
 */
#include "features/dq/DailyFeatureComponents.h"

#include "engine/core/Template.h"
#include "features/dc/DailyChallengesInChooseLevel.h"
#include "features/dq/DailyQuestsUIPanel.h"

// Each name repeats its class name without the namespace. The compiler does not compare the two,
// so renaming a class leaves its registered name as it was, and a mistyped name still builds.
void RegisterDailyFeatureComponents() {
    using engine::ComponentRegistry;
    using namespace quillmoor::modules;
    ComponentRegistry::Register<dc::DailyChallenges_InChooseLevelPanel>("DailyChallenges_InChooseLevelPanel");
    ComponentRegistry::Register<dc::ToggleDC>("ToggleDC");
    ComponentRegistry::Register<dc::DailyChallenges_SizeChanger>("DailyChallenges_SizeChanger");
    ComponentRegistry::Register<dc::DailyChallenges_BottomOffsetChanger>(
        "DailyChallenges_BottomOffsetChanger");
    ComponentRegistry::Register<dq::DailyQuestsUIPanel>("DailyQuestsUIPanel");
    ComponentRegistry::Register<dq::DailyQuests_HeightAddon>("DailyQuests_HeightAddon");
    ComponentRegistry::Register<dq::DailyQuests_TopOffsetChanger>("DailyQuests_TopOffsetChanger");
    ComponentRegistry::Register<dq::DailyQuestsFinishScreenRays>("DailyQuestsFinishScreenRays");
}
