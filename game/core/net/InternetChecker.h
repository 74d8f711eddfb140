#pragma once
// Whether the device can reach the internet. From its start the component probes in a loop, each check racing
// an ICMP ping against an HTTP HEAD request, and keeps the last result; advertising, content download and the
// daily features read it or ask for an immediate check. After a failed check a warning panel slides in, at
// most once every m_showPanelIntervalSecs. One component lives for the whole process. Main thread only.
//
// Each finished check logs "[INTERNET_CHECKER] AVAILABLE:..; noNetwork:..; isTimeout:..; ping[complete:..,
// success:..]; request[complete:.., success:..]", raises OnInternetConnectionCheckedEvent, answers every
// pending immediate-check callback, and raises OnInternetAvailableEvent when it succeeded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/net/ConnectivityProbe.h"
#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/ObjectId.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

class IInternetWarningPanel;
class IInternetDependentButton;
class IInternetDependentBooster;

class InternetChecker : public engine::Component {
public:
    // The HEAD request's target unless SetRequestAddress names another (the start-up may point it at the
    // content server; tests at their loopback server).
    static constexpr const char* REQUEST_ADDRESS = "https://www.wikipedia.org/";
    static constexpr const char* kDefaultPingServer = "8.8.8.8"; // a public DNS resolver
    static constexpr const char* kNoInternetPanelKey = "key_no_internet_panel";
    // The first automatic panel show is always allowed: the last show counts as this long ago.
    static constexpr int kInitialPanelShowAgeSecs = 3000;

    // [Settings] set on the scene object
    std::string m_pingServer = kDefaultPingServer;
    float m_pingTimoutSecs = 3;       // a probe running longer counts as timed out
    int m_nextPingDelayMS = 10000;    // from the end of one check to the start of the next
    int m_showPanelIntervalSecs = 20; // least time between two automatic panel shows

    InternetChecker();
    ~InternetChecker() override;

    // [Static interface]
    // True when the component exists and its last finished check succeeded.
    static bool InternetAvailable();
    static inline engine::Event<bool> OnInternetConnectionCheckedEvent;
    static inline engine::Event<> OnInternetAvailableEvent;
    // Starts a fresh check now (a running check or wait is dropped); `callback` (may be empty) gets its
    // result. Every requester still waiting is answered by the next finished check; without a checker, false
    // at once.
    static void CheckInternetConnectionImmediate(std::function<void(bool)> callback);
    // Shows the warning panel without the spacing (not while it is showing).
    static void ShowWarningPanel(const std::string& warningText);
    // A button interactable exactly while online; removing it makes it interactable again.
    static void RegisterButton(IInternetDependentButton* btn);
    static void UnregisterButton(IInternetDependentButton* btn);
    // A booster button disabled while offline; removing it while offline enables it again.
    static void RegisterBoosterButton(IInternetDependentBooster* btn);
    static void UnregisterBoosterButton(IInternetDependentBooster* btn);
    static InternetChecker* Instance() { return s_instance; }

    // [Platform and view hooks]
    static void SetRequestAddress(std::string url); // empty: REQUEST_ADDRESS
    // The ping target in place of the scene's m_pingServer (empty: the scene's).
    static void SetPingServer(std::string host);
    static const std::string& RequestAddress();
    // Whether the platform sees any network at all; without one a check fails at once, without probes. The
    // default answers true: this platform has no cheap signal for it, so the probes decide.
    static void SetNetworkReachability(std::function<bool()> reachable);
    // The ping probe (null: engine::Ping).
    static void SetPingProbeFactory(ConnectivityProbeFactory factory);
    // The scene's warning panel; none: nothing is shown.
    void SetWarningPanel(IInternetWarningPanel* panel) { m_panel = panel; }
    // Back to a fresh process's statics (tests).
    static void ResetForTests();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct CheckFlags;
    struct LoopContext;

    static engine::Task<void> ProbeLoop(std::shared_ptr<LoopContext> context,
                                        engine::CancellationToken token);
    void StartLoop();
    void ReleaseProbes();
    // Steps 6 to 9 of a check: log, events, callbacks, buttons, panel.
    void FinishCheck(const CheckFlags& flags, bool result, bool previous);
    void UpdateButtons(bool online);
    void ShowPanel(const std::string& text, bool spaced);

    static inline InternetChecker* s_instance = nullptr;

    bool m_internetAvailable = false;
    std::vector<std::function<void(bool)>> m_checkInternetImmediateCallbacks;
    struct Registered {
        void* control;
        engine::ObjectId lifetime; // of a component, so that a destroyed one is skipped
    };
    std::vector<Registered> m_btns;
    std::vector<Registered> m_boosterBtns;
    IInternetWarningPanel* m_panel = nullptr;
    engine::DateTime m_lastPanelShowTime;
    std::unique_ptr<engine::CancellationTokenSource> m_cts;
    std::shared_ptr<LoopContext> m_loop;
    std::unique_ptr<IConnectivityProbe> m_ping;
    std::unique_ptr<IConnectivityProbe> m_request;
};
