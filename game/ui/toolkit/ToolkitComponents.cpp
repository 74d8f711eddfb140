/*
 * Ties the toolkit's component classes to the names under which the engine's ComponentRegistry
 * knows them. One function makes all the registrations in a fixed run of calls, with no condition
 * and no result. A new toolkit component needs its header included above and a line of its own in
 * that function.
 */
#include "ui/toolkit/ToolkitComponents.h"

#include "engine/core/Template.h"
#include "ui/toolkit/BtnBlickAnimSync.h"
#include "ui/toolkit/ButtonWidgets.h"
#include "ui/toolkit/CarouselScrollView.h"
#include "ui/toolkit/CarouselScrollViewHorizontalAdvanced.h"
#include "ui/toolkit/CirclePreloader.h"
#include "ui/toolkit/LayoutHelpers.h"
#include "ui/toolkit/LocaTextElement.h"
#include "ui/toolkit/ScrollWidgets.h"
#include "ui/toolkit/SequenceTween.h"
#include "ui/toolkit/SliderWidgets.h"
#include "ui/toolkit/SmallWidgets.h"
#include "ui/toolkit/ThemeChanger.h"
#include "ui/toolkit/ViewSpawner.h"

// Stands in the global namespace, outside quillmoor::ui, so the using lines inside bring in the
// names and keep them local to this body.
void RegisterToolkitComponents() {
    using engine::ComponentRegistry;
    using namespace quillmoor::ui;
    using quillmoor::modules::tweens::BtnBlickAnimSync;
    using quillmoor::modules::tweens::SequenceTween;
    // The compiler does not check the string against the type. Renaming a class therefore leaves
    // its registered name as it was, and a copied line with only one half edited still builds.
    ComponentRegistry::Register<LocaTextElement>("LocaTextElement");
    ComponentRegistry::Register<ViewSpawner>("ViewSpawner");
    // This class and the next come from quillmoor::modules::tweens, but the name carries no
    // namespace. Classes of the same name in two namespaces would thus claim the same string.
    ComponentRegistry::Register<SequenceTween>("SequenceTween");
    ComponentRegistry::Register<BtnBlickAnimSync>("BtnBlickAnimSync");
    ComponentRegistry::Register<CirclePreloader>("CirclePreloader");
    ComponentRegistry::Register<ButtonAnim>("ButtonAnim");
    ComponentRegistry::Register<ButtonAnimLinkedGroup>("ButtonAnimLinkedGroup");
    ComponentRegistry::Register<ButtonHandleClick>("ButtonHandleClick");
    ComponentRegistry::Register<PointerDownElement>("PointerDownElement");
    ComponentRegistry::Register<SoundClickOnBtn>("SoundClickOnBtn");
    ComponentRegistry::Register<NoInternetBtnHelper>("NoInternetBtnHelper");
    ComponentRegistry::Register<OnFailRestartBtn>("OnFailRestartBtn");
    ComponentRegistry::Register<ToggleBtn>("ToggleBtn");
    // The trailing 2 matters: this one also writes the percent text and can animate, while the
    // name without it gives the variant that only switches the fill's drawing mode.
    ComponentRegistry::Register<SliderFillImageControl2>("SliderFillImageControl2");
    ComponentRegistry::Register<SliderFillImageControl>("SliderFillImageControl");
    ComponentRegistry::Register<AnimatedProgressBar>("AnimatedProgressBar");
    ComponentRegistry::Register<ManualBottomOffset>("ManualBottomOffset");
    ComponentRegistry::Register<ManualScaler>("ManualScaler");
    ComponentRegistry::Register<ResizeBetweenElems>("ResizeBetweenElems");
    ComponentRegistry::Register<SizeFitter>("SizeFitter");
    ComponentRegistry::Register<SceneShifter>("SceneShifter");
    ComponentRegistry::Register<MultiTouchCheckerCanvasGroup>("MultiTouchCheckerCanvasGroup");
    ComponentRegistry::Register<ThemeChanger>("ThemeChanger");
    ComponentRegistry::Register<CarouselScrollViewElement>("CarouselScrollViewElement");
    ComponentRegistry::Register<CarouselScrollViewHorizontalAdvanced>("CarouselScrollViewHorizontalAdvanced");
    ComponentRegistry::Register<ImagePreloader>("ImagePreloader");
    // RotatedElement, ScaleTweenAnim, HintPanel and LevelText declare no VisitFields of their own,
    // so they bring no template fields beyond those of the base class.
    ComponentRegistry::Register<RotatedElement>("RotatedElement");
    ComponentRegistry::Register<ScaleTweenAnim>("ScaleTweenAnim");
    ComponentRegistry::Register<FinalCheckMark>("FinalCheckMark");
    ComponentRegistry::Register<IncrementAnim>("IncrementAnim");
    ComponentRegistry::Register<HintPanel>("HintPanel");
    ComponentRegistry::Register<GlowText>("GlowText");
    ComponentRegistry::Register<LevelText>("LevelText");
    ComponentRegistry::Register<UIScrollRect2>("UIScrollRect2");
    ComponentRegistry::Register<ScrollRectDependOnParentScrollRect>("ScrollRectDependOnParentScrollRect");
    ComponentRegistry::Register<ScrollBarHideOnIdle>("ScrollBarHideOnIdle");
    ComponentRegistry::Register<ScrollbarAdvanced>("ScrollbarAdvanced");
    ComponentRegistry::Register<AdvancedScrollRect>("AdvancedScrollRect");
    // Three other names here begin with this one; each is a separate entry with its own type.
    ComponentRegistry::Register<CarouselScrollView>("CarouselScrollView");
    ComponentRegistry::Register<CarouselScrollViewDependOnParentScrollRect>(
        "CarouselScrollViewDependOnParentScrollRect");
}
