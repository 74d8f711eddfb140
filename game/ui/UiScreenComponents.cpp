/*
 * Fills the engine's component registry with the pairs of name and C++ type that let a scene or
 * view template ask for a component by its name. One function does it all: it first runs the
 * engine's and the toolkit's own registration, then adds the game's screens, cards, tabs and small
 * helpers. It keeps no state or guard of its own, so each call goes through the whole list again.
 */
#include "ui/UiScreenComponents.h"

#include "engine/core/Template.h"
#include "engine/ui/UiComponents.h"
#include "ui/ATTContextScreen.h"
#include "ui/ChooseLevelScreenV2.h"
#include "ui/ConsentCanvas.h"
#include "ui/FadeFX.h"
#include "ui/GlobalBackground.h"
#include "ui/InfoPopupScreen.h"
#include "ui/LevelPreviewCards.h"
#include "ui/MainCanvas.h"
#include "ui/NeedLoadLevelScreen.h"
#include "ui/NewLevelsSectionUnlockedScreen.h"
#include "ui/NextLevelScreens.h"
#include "ui/NoInternetPanelView.h"
#include "ui/OptionsScreen.h"
#include "ui/PreloaderScreen.h"
#include "ui/RateScreen.h"
#include "ui/SavesRestoreConfirmPopupView.h"
#include "ui/SavesScreenView.h"
#include "ui/ScrollDecorations.h"
#include "ui/SectionTabs.h"
#include "ui/SettingsPanel.h"
#include "ui/UIManager.h"
#include "ui/toolkit/ToolkitComponents.h"

// Call this before loading a scene or template that names one of these components, because the
// name must already be in the registry when it is looked up.
void RegisterUiScreenComponents() {
    using engine::ComponentRegistry;
    using namespace quillmoor::ui;
    // These two calls cover the components that belong to the layers below the screens, so a
    // caller of this function needs no separate registration for them.
    engine::RegisterUiComponents();
    RegisterToolkitComponents();
    // The string is the key that stored data uses. Renaming the class leaves that data working as
    // long as the string stays the same, while changing the string cuts off every template that
    // still holds the old one.
    ComponentRegistry::Register<ConsentCanvas>("ConsentCanvas");
    ComponentRegistry::Register<NoInternetPanelView>("NoInternetPanelView");
    ComponentRegistry::Register<SavesScreenView>("SavesScreenView");
    ComponentRegistry::Register<SavesRestoreConfirmPopupView>("SavesRestoreConfirmPopupView");
    // Without this entry the main scene could not create its UI root, and UIManager's static
    // operations would answer as they do with no root.
    ComponentRegistry::Register<UIManager>("UIManager");
    // Here the key is the class's own constant, so code that uses the constant and this entry
    // cannot drift apart; templates still have to match its value.
    ComponentRegistry::Register<ATTContextScreen>(ATTContextScreen::kViewTypeName);
    ComponentRegistry::Register<GlobalBackground>("GlobalBackground");
    ComponentRegistry::Register<MainCanvas>("MainCanvas");
    ComponentRegistry::Register<PreloaderScreen>(PreloaderScreen::kViewTypeName);
    ComponentRegistry::Register<NeedLoadLevelScreen>(NeedLoadLevelScreen::kViewTypeName);
    ComponentRegistry::Register<InfoPopupScreen>(InfoPopupScreen::kViewTypeName);
    ComponentRegistry::Register<NewLevelsSectionUnlockedScreen>(
        NewLevelsSectionUnlockedScreen::kViewTypeName);
    // The level library, its cards and tabs.
    ComponentRegistry::Register<ChooseLevelScreenV2>("ChooseLevelScreenV2");
    ComponentRegistry::Register<ChooseLevelScreenLevelPreview>("ChooseLevelScreenLevelPreview");
    ComponentRegistry::Register<ChooseLevelScreen_LevelPreviewsBlock>("ChooseLevelScreen_LevelPreviewsBlock");
    ComponentRegistry::Register<ToggleGroupAdvanced>("ToggleGroupAdvanced");
    ComponentRegistry::Register<ChooseLevelScreenV2_LevelToggle>("ChooseLevelScreenV2_LevelToggle");
    ComponentRegistry::Register<ChooseLevelScreenV2_LevelsSectionPanel>(
        "ChooseLevelScreenV2_LevelsSectionPanel");
    ComponentRegistry::Register<SectionMainMovedFxUIDependOnToggles>("SectionMainMovedFxUIDependOnToggles");
    ComponentRegistry::Register<SectionMainDCSelectorBottomPanel>("SectionMainDCSelectorBottomPanel");
    // The level-complete screens.
    ComponentRegistry::Register<NextLevelScreen>(NextLevelScreen::kViewTypeName);
    // Both versions are registered because UIManager::ShowNextLevelState chooses between them at
    // run time.
    ComponentRegistry::Register<NextLevelScreenV2>(NextLevelScreenV2::kViewTypeName);
    ComponentRegistry::Register<NextLevelScreenInfoBtn>("NextLevelScreenInfoBtn");
    ComponentRegistry::Register<NextLevelScreenV2NextBtn>("NextLevelScreenV2NextBtn");
    ComponentRegistry::Register<NextLevelScreenPreviewLevel>("NextLevelScreenPreviewLevel");
    ComponentRegistry::Register<NextLevelScreenV2ShowPreviewController>(
        "NextLevelScreenV2ShowPreviewController");
    ComponentRegistry::Register<FadeFX>("FadeFX");
    ComponentRegistry::Register<RateScreen>(RateScreen::kViewTypeName);
    ComponentRegistry::Register<OptionsScreen>(OptionsScreen::kViewTypeName);
    ComponentRegistry::Register<SettingsPanel>("SettingsPanel");
    ComponentRegistry::Register<ChooseLevelScreenV2_BGTopFader>("ChooseLevelScreenV2_BGTopFader");
    ComponentRegistry::Register<ChooseLevelScreenShadowActivator>("ChooseLevelScreenShadowActivator");
    ComponentRegistry::Register<ChooseLevelScreenScrollbarSizeUpdater>(
        "ChooseLevelScreenScrollbarSizeUpdater");
    ComponentRegistry::Register<DailyQuests_BottomOffsetChanger>("DailyQuests_BottomOffsetChanger");
    ComponentRegistry::Register<SettingsBtn>("SettingsBtn");
    ComponentRegistry::Register<SettingsSlidePanel>("SettingsSlidePanel");
    ComponentRegistry::Register<SettingsDebugPanel>("SettingsDebugPanel");
    ComponentRegistry::Register<RateGameScreen_StarsController>("RateGameScreen_StarsController");
}
