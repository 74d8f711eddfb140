/*
 * Binds the gameplay component classes to the string names under which the engine's component
 * registry knows them. It is a single function of independent registrations that keeps no state of
 * its own.
 */
#include "gameplay/GameplayComponents.h"

#include "engine/core/Template.h"
#include "gameplay/BoosterBtnAdsPanel.h"
#include "gameplay/BoosterHintBtn.h"
#include "gameplay/FlyingObjects.h"
#include "gameplay/GameFrameUI.h"
#include "gameplay/GameItem.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/GamePlayProgressPanel.h"
#include "gameplay/GamePlayUI.h"
#include "gameplay/GameSceneManager.h"
#include "gameplay/HudWidgets.h"
#include "gameplay/ItemsListPanelUI.h"
#include "gameplay/ItemsListPanelUIElement.h"
#include "gameplay/ItemsListSlotsGraphic.h"
#include "gameplay/SpriteRendererCircleMaskFx.h"
#include "gameplay/SpriteRendererDissolveAndLinearDodgeFx.h"
#include "gameplay/SpriteRendererDissolveFx.h"
#include "gameplay/SpriteRendererDissolveFxModified.h"
#include "gameplay/TutorialManager.h"

// Has to run before a template using one of these names is instantiated, since the registry learns
// the names here. The function sits in the global namespace, and its using declarations stay
// inside the body so they do not leak into the rest of the file.
void RegisterGameplayComponents() {
    using engine::ComponentRegistry;
    using namespace quillmoor::gameplay;
    // Each string repeats its class name but is an independent key: renaming a class does not
    // change it, while editing the string breaks templates that refer to the old name. A new
    // component needs both its header above and a line here.
    ComponentRegistry::Register<GameSceneManager>("GameSceneManager");
    ComponentRegistry::Register<GameItem>("GameItem");
    ComponentRegistry::Register<SpriteRendererCircleMaskFx>("SpriteRendererCircleMaskFx");
    ComponentRegistry::Register<SpriteRendererDissolveAndLinearDodgeFx>(
        "SpriteRendererDissolveAndLinearDodgeFx");
    ComponentRegistry::Register<SpriteRendererDissolveFx>("SpriteRendererDissolveFx");
    ComponentRegistry::Register<SpriteRendererDissolveFxModified>("SpriteRendererDissolveFxModified");
    ComponentRegistry::Register<ItemsListPanelUI>("ItemsListPanelUI");
    ComponentRegistry::Register<ItemsListPanelUIElement>("ItemsListPanelUIElement");
    ComponentRegistry::Register<ItemsListSlotsGraphic>("ItemsListSlotsGraphic");
    ComponentRegistry::Register<GamePlayController>("GamePlayController");
    ComponentRegistry::Register<GamePlayUI>("GamePlayUI");
    // The two concrete frames are registered, not GameFrameUIAbstract, the type through which
    // GamePlayUI holds them; an abstract class cannot be instantiated.
    ComponentRegistry::Register<GamePlayFrameUI>("GamePlayFrameUI");
    ComponentRegistry::Register<GameFinishFrameUI>("GameFinishFrameUI");
    ComponentRegistry::Register<GamePlayProgressPanel>("GamePlayProgressPanel");
    ComponentRegistry::Register<ItemsCounterUI>("ItemsCounterUI");
    ComponentRegistry::Register<CameraSizeAnimator>("CameraSizeAnimator");
    ComponentRegistry::Register<FinishBlickAnim>("FinishBlickAnim");
    ComponentRegistry::Register<BoosterHintBtn>("BoosterHintBtn");
    ComponentRegistry::Register<BoosterBtnAdsPanel>("BoosterBtnAdsPanel");
    ComponentRegistry::Register<BoosterActionManager>("BoosterActionManager");
    ComponentRegistry::Register<TutorialManager>("TutorialManager");
    ComponentRegistry::Register<TutorArrow>("TutorArrow");
    ComponentRegistry::Register<TutorLevel1Controller>("TutorLevel1Controller");
    ComponentRegistry::Register<FlyingObjectsEmitter>("FlyingObjectsEmitter");
    ComponentRegistry::Register<FlyingObject>("FlyingObject");
}
