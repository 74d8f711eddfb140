#pragma once
// The one shared blocking popup that covers the interface while something slow happens (an advertisement is
// fetched, a level downloads, the cloud save is read, a page opens): a spinner, or a percent bar, over a
// dimmed background, and optionally a caption that an advertisement is loading. UIManager::GetPreloaderScreen
// hands out the current one or makes a new one under the preloader canvas; it destroys itself after every
// hide. It never registers for the back key, so the key reaches the screen beneath it, and it is no popup of
// the stack (it covers the popups without hiding them).
#include <functional>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/contracts/IUIManager.h"
#include "ui/toolkit/BaseScreen.h"

namespace quillmoor::ui {

class CirclePreloader;
class SliderFillImageControl2;

class PreloaderScreen : public BaseScreen, public IPreloaderScreen {
public:
    static constexpr const char* kViewTypeName = "PreloaderScreen";
    static constexpr float kDefaultIndicatorDelay = 1;

    // [Template fields]
    float indicatorShowShowDelay = kDefaultIndicatorDelay; // seconds before the spinner or bar shows
    engine::Handle<CirclePreloader> preloader;
    engine::Handle<SliderFillImageControl2> progressSlider;
    engine::Handle<engine::GameObject> m_AdLoadingTextGO;

    engine::Event<> OnDestroyEvent;

    // Spinner mode: the popup's show animation, then (after `delay`) the spinner; `hideAfterSecs` above -1
    // hides it by itself that long after the spinner started. `complete` when the show animation ends.
    void Show(float delay, float hideAfterSecs, std::function<void()> complete);
    // Show(0, -1, complete) with the advertisement caption.
    void ShowAd(std::function<void()> complete);
    // Percent mode: the bar from 0 in place of the spinner.
    void ShowProgress(float delay, float hideAfterSecs) override;
    void SetProgressValue(int percent) override;
    // Its object's slot and generation: never shared with a later preloader.
    uint64_t InstanceId() const override;
    // Shown: the spinner fades out (0.2 s), then the popup hides, `complete` runs and the popup is destroyed.
    // Not shown: `complete` and the destruction at once.
    void Hide(std::function<void()> complete) override;
    // Without animation and without a callback; destroyed.
    void HideImmediate();

    bool IsShown() const;
    int ProgressValue() const { return m_percent; }
    float HideAfterSecs() const { return m_hideAfterSec; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void setScreenType() override;
    void ScreenHided() override {}
    void Awake() override;
    void OnDestroy() override;

private:
    enum class Mode { Spinner, Progress };
    static engine::Routine ShowIndicator(engine::Handle<PreloaderScreen> self, Mode mode);
    static engine::Routine HideRoutine(engine::Handle<PreloaderScreen> self);
    void StopRoutines();
    void DestroySelf();

    float m_hideAfterSec = -1;
    int m_percent = 0;
    bool m_hiding = false;
    std::vector<std::function<void()>> m_hideCallbacks; // every Hide caller while the hide runs
};

} // namespace quillmoor::ui
