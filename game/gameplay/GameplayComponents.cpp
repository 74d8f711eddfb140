#include "gameplay/GameplayComponents.h"

#include "engine/core/Template.h"
#include "gameplay/GameItem.h"
#include "gameplay/GameSceneManager.h"
#include "gameplay/ItemsListPanelUI.h"
#include "gameplay/ItemsListPanelUIElement.h"
#include "gameplay/ItemsListSlotsGraphic.h"
#include "gameplay/SpriteRendererCircleMaskFx.h"
#include "gameplay/SpriteRendererDissolveAndLinearDodgeFx.h"
#include "gameplay/SpriteRendererDissolveFx.h"
#include "gameplay/SpriteRendererDissolveFxModified.h"

void RegisterGameplayComponents() {
    using engine::ComponentRegistry;
    using namespace quillmoor::gameplay;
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
}
