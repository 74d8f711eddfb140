#pragma once
// One popup, two modes. Download (DLC): the level-content downloader's scene gate asks whether to try
// loading a missing scene bundle (Ok) or to go back (Close). Lock (Fake): the offline lock stops play after a
// number of levels while the device is offline; it has no close button and goes away only after a
// connectivity check that succeeds. UIManager keeps one NeedLoadLevelFactory, so one popup is reused until it
// is destroyed; it lives under the preloader canvas, above the other popups.
//
// Download mode answers exactly once per show: Ok at once (the popup stays; the caller hides it), Close after
// the hide animation of the close button or of any other way the popup goes (the back key, a hide), or at
// its destruction, while the answer is still due. Being covered by another popup is no answer.
//
// Lock mode never ends without a successful check: the back key acts as Ok (one check per press), and the
// lock flag "savedata_internetcheck_was_locked" lives in the saves store only (written, read and deleted
// there).
#include <functional>

#include "content/contracts/NeedLoadLevelScreenOkClickType.h"
#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "ui/contracts/ScopedPreloader.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace quillmoor::ui {

class NeedLoadLevelScreen : public BaseScreen {
public:
    static constexpr const char* kViewTypeName = "NeedLoadLevelScreen";
    static constexpr const char* SAVEDATA_WAS_LOCKED = "savedata_internetcheck_was_locked";
    static constexpr const char* kDlcTitleKey = "key_needloadlevel_title";
    static constexpr const char* kDlcDescrKey = "key_needloadlevel_descr";
    static constexpr const char* kLockTitleKey = "key_offline_lock_title";
    static constexpr const char* kLockDescrKey = "key_offline_lock_descr";

    enum class PopupTypes { DLC = 0, Fake = 1 };
    using OkClickCallback = std::function<void(NeedLoadLevelScreenOkClickType)>;

    // [Template fields]
    engine::Handle<engine::Button> okBtn;
    engine::Handle<engine::Button> closeBtn;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> descrText;
    engine::Handle<engine::GameObject> dlcIcon;  // shown in the download mode
    engine::Handle<engine::GameObject> lockIcon; // shown in the lock mode

    engine::Event<> OnDestroyEvent;

    // The offline-lock rule, evaluated at each call (it deletes a stale flag when the device is online).
    static bool CanShowFake();

    void ShowForDlc(OkClickCallback okClickCallback);
    void ShowFake(std::function<void()> onHideComplete);
    // Hides, then `complete` and the popup's destruction.
    void Hide(std::function<void()> complete);
    void ShowWindowOnly(OkClickCallback okClickCallback);
    void HideWindowOnly(std::function<void()> complete);

    PopupTypes CurPopupType() const { return m_curPopupType; }
    bool IsChecking() const { return m_checking; }
    bool IsShown() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void setScreenType() override;
    void ScreenHided() override;
    void EscapeRequest() override;
    void Awake() override;
    void OnDestroy() override;

private:
    void OnOkClick();
    void OnCloseClick();
    void OnInternetChecked(bool connected);
    void Answer(NeedLoadLevelScreenOkClickType answer);
    void SetTexts(const char* titleKey, const char* descrKey);
    void SetOkInteractable(bool interactable);
    void StopChecking();

    OkClickCallback m_okClickCallback;
    std::function<void()> m_onHideComplete;
    PopupTypes m_curPopupType = PopupTypes::DLC;
    bool m_checking = false;
    engine::EventHandlerId m_checkSubscription = 0;
    ScopedPreloader m_checkPreloader;
};

} // namespace quillmoor::ui
