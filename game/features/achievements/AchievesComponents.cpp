/*
 * Ties each achievements component class to the name that view templates use for it. The strings
 * are therefore part of the template format: renaming a class leaves templates working as long as
 * its string stays the same, and a new component that a template names needs a line here, run
 * before such a template is loaded.
 */
#include "features/achievements/AchievesComponents.h"

#include "engine/core/Template.h"
#include "features/achievements/AchievesAnimations.h"
#include "features/achievements/AchievesRewardFlow.h"
#include "features/achievements/AchievesScreen.h"

void RegisterAchievesComponents() {
    using engine::ComponentRegistry;
    using namespace quillmoor::modules::achieves;
    ComponentRegistry::Register<AchievesScreen>("AchievesScreen");
    ComponentRegistry::Register<AchievesScreen_element>("AchievesScreen_element");
    ComponentRegistry::Register<AchieveScreenMainProgressPanel>("AchieveScreenMainProgressPanel");
    ComponentRegistry::Register<AchievesScreenNewAchievesAnimator>("AchievesScreenNewAchievesAnimator");
    ComponentRegistry::Register<AchieveMenuIcon>("AchieveMenuIcon");
    ComponentRegistry::Register<AchieveMenuIcon_NewAchieveAnimator>("AchieveMenuIcon_NewAchieveAnimator");
    ComponentRegistry::Register<AchieveMenuIcon_NewAchieveAnimator_Particle>(
        "AchieveMenuIcon_NewAchieveAnimator_Particle");
    ComponentRegistry::Register<AchievesRewardView>("AchievesRewardView");
    ComponentRegistry::Register<HintCountPanel>("HintCountPanel");
}
