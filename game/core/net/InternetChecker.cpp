/*
 * Runs a coroutine that polls a ping and a HEAD request every frame until one succeeds, both end
 * or the time is up. FinishCheck stores the outcome and passes it to events, waiting callbacks,
 * registered controls and the panel; then the loop sleeps and starts over. Awake must come before
 * Start, since it creates the cancellation source the loop takes its token from. An immediate
 * check replaces the running loop: the old token is cancelled and the old context loses its owner.
 */
#include "core/net/InternetChecker.h"

#include <algorithm>
#include <exception>

#include "core/loca/LocalizationManager.h"
#include "core/net/IInternetDependentButton.h"
#include "core/net/IInternetWarningPanel.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace {

std::string s_requestAddress;
std::string s_pingServerOverride;
std::function<bool()> s_networkReachable;
ConnectivityProbeFactory s_pingFactory;

bool NetworkReachable() {
    return !s_networkReachable || s_networkReachable();
}

// Controls that are engine objects are followed by their id, so that a destroyed one is never called.
template <class T> engine::ObjectId LifetimeOf(T* control) {
    // A control that is no engine object gets an empty id, which StillThere takes as alive, so
    // such a control has to unregister before it is destroyed.
    const auto* asObject = dynamic_cast<const engine::Object*>(control);
    return asObject ? asObject->GetObjectId() : engine::ObjectId{};
}

bool StillThere(const engine::ObjectId& lifetime) {
    return !lifetime || engine::slots::Alive(lifetime);
}

} // namespace

struct InternetChecker::CheckFlags {
    bool pingDone = false;
    bool requestDone = false;
    bool pingSuccess = false;
    bool requestSuccess = false;
    bool isTimeout = false;
    bool noNetwork = false;
};

// What a probe loop shares with its component: the owner is cleared when the component goes away, so a loop
// resuming afterwards touches nothing.
struct InternetChecker::LoopContext {
    InternetChecker* owner = nullptr;
};

InternetChecker::InternetChecker()
    : m_lastPanelShowTime(engine::Clock::UtcNow().AddSeconds(-kInitialPanelShowAgeSecs)) {}

InternetChecker::~InternetChecker() {
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void InternetChecker::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_pingServer", m_pingServer);
    v.Field("m_pingTimoutSecs", m_pingTimoutSecs);
    v.Field("m_nextPingDelayMS", m_nextPingDelayMS);
    v.Field("m_showPanelIntervalSecs", m_showPanelIntervalSecs);
}

void InternetChecker::Awake() {
    s_instance = this;
    m_lastPanelShowTime = engine::Clock::UtcNow().AddSeconds(-kInitialPanelShowAgeSecs);
    m_cts = std::make_unique<engine::CancellationTokenSource>();
}

void InternetChecker::Start() {
    StartLoop();
}

void InternetChecker::OnDestroy() {
    // Cleared before the callbacks run below, so one that asks for another check is told false at
    // once and starts no loop on a dying component.
    if (s_instance == this) {
        s_instance = nullptr;
    }
    if (m_loop) {
        // Done before Cancel, so the loop finds no owner even if cancelling resumes it on the
        // spot.
        m_loop->owner = nullptr;
    }
    if (m_cts) {
        m_cts->Cancel();
    }
    ReleaseProbes();
    // Nobody else will ever answer them.
    std::vector<std::function<void(bool)>> pending = std::move(m_checkInternetImmediateCallbacks);
    m_checkInternetImmediateCallbacks.clear();
    for (auto& callback : pending) {
        callback(false);
    }
}

void InternetChecker::StartLoop() {
    // Only the newest loop may have an owner. The old context is cleared and left behind, not
    // reused, since setting its owner again would bring the old loop back to life.
    if (m_loop) {
        m_loop->owner = nullptr;
    }
    m_loop = std::make_shared<LoopContext>();
    m_loop->owner = this;
    ProbeLoop(m_loop, m_cts->Token()).Forget();
}

void InternetChecker::ReleaseProbes() {
    if (m_ping) {
        m_ping->Cancel();
        m_ping.reset();
    }
    if (m_request) {
        m_request->Cancel();
        m_request.reset();
    }
}

// Static and given its context by value, so the coroutine keeps the context alive after the
// component is gone. After every wait, and after FinishCheck, context->owner has to be tested
// before the component is used again.
engine::Task<void> InternetChecker::ProbeLoop(std::shared_ptr<LoopContext> context,
                                              engine::CancellationToken token) {
    while (context->owner && !token.IsCancellationRequested()) {
        InternetChecker* self = context->owner;
        const bool previous = self->m_internetAvailable;
        CheckFlags flags;
        bool result = false;
        if (!NetworkReachable()) {
            flags.noNetwork = true;
        } else {
            try {
                self->ReleaseProbes();
                const int timeoutMs = static_cast<int>(self->m_pingTimoutSecs * 1000.0f);
                const std::string& pingTarget =
                    s_pingServerOverride.empty() ? self->m_pingServer : s_pingServerOverride;
                // A content tree on this machine is reachable or not by itself; no host to ping.
                if (connectivity::IsFileUrl(RequestAddress())) {
                    // Settled as failed, the ping cannot make the check succeed, and the file
                    // lookup is settled too, so the first poll decides: true when the path exists,
                    // otherwise false with no timeout.
                    self->m_ping = connectivity::Settled(false);
                } else {
                    self->m_ping = s_pingFactory ? s_pingFactory(pingTarget, timeoutMs)
                                                 : connectivity::StartPing(pingTarget, timeoutMs);
                }
                self->m_request = connectivity::StartHeadRequest(RequestAddress(), timeoutMs);
                float elapsed = 0;
                while (true) {
                    flags.pingDone = self->m_ping && self->m_ping->IsDone();
                    flags.requestDone = self->m_request && self->m_request->IsDone();
                    flags.pingSuccess = flags.pingDone && self->m_ping->Succeeded();
                    flags.requestSuccess = flags.requestDone && self->m_request->Succeeded();
                    // One success is enough: a host that leaves pings unanswered still counts as
                    // online when the HEAD request succeeds. One failure is not, since the other
                    // probe may still answer.
                    if (flags.pingSuccess || flags.requestSuccess) {
                        result = true;
                        break;
                    }
                    if (flags.pingDone && flags.requestDone) {
                        break;
                    }
                    // Unscaled: a game paused by a time scale of 0 still learns that it went offline.
                    elapsed += engine::Time::UnscaledDeltaTime();
                    // Tested after the poll, so an answer seen in the last frame still wins. With
                    // a limit of 3 and frames of 0.5 s, the sixth poll reaches 3.0 and goes on;
                    // the seventh reaches 3.5 and ends the check.
                    if (elapsed > self->m_pingTimoutSecs) {
                        flags.isTimeout = true;
                        break;
                    }
                    co_await engine::NextFrame(token);
                    if (!context->owner) {
                        co_return;
                    }
                    self = context->owner;
                }
            } catch (const engine::OperationCanceledException&) {
                // Nothing is stored or answered here: waiting callbacks are left to the newer
                // loop's check or to OnDestroy.
                co_return; // a newer loop or the component's end took over; it touches nothing of this one
            } catch (const std::exception& e) {
                // A probe that cannot even run says nothing good of the network: offline, not the old result.
                engine::Log::Error(std::string("msg:") + e.what() + "; stack:");
                result = false;
            }
            if (!context->owner) {
                co_return;
            }
            self = context->owner;
            // Comes before FinishCheck, because a handler there may start a new check, whose
            // probes live in the same members and would be cancelled by a later release.
            self->ReleaseProbes();
        }
        self->FinishCheck(flags, result, previous);
        try {
            // A handler run by FinishCheck may have replaced this loop or ended the component;
            // without this test the delay below would read a null owner.
            if (!context->owner) {
                co_return;
            }
            co_await engine::Delay(context->owner->m_nextPingDelayMS, token,
                                   engine::DelayType::UnscaledDeltaTime);
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
    }
}

void InternetChecker::FinishCheck(const CheckFlags& flags, bool result, bool previous) {
    engine::Log::Info(engine::Format(
        "[INTERNET_CHECKER] AVAILABLE:{0}; noNetwork:{1}; isTimeout:{2}; ping[complete:{3}, success:{4}]; "
        "request[complete:{5}, success:{6}]",
        result, flags.noNetwork, flags.isTimeout, flags.pingDone, flags.pingSuccess, flags.requestDone,
        flags.requestSuccess));
    // Set before the event, so handlers that call InternetAvailable see the new result.
    m_internetAvailable = result;
    // Handlers may destroy this component or start another check: work from copies and the instance.
    const engine::ObjectId self = GetObjectId();
    OnInternetConnectionCheckedEvent.Raise(result);
    // Emptied before the calls, so a callback that asks for another check queues for that check
    // and does not change the list being walked.
    std::vector<std::function<void(bool)>> pending = std::move(m_checkInternetImmediateCallbacks);
    m_checkInternetImmediateCallbacks.clear();
    for (auto& callback : pending) {
        callback(result);
    }
    if (!engine::slots::Alive(self)) {
        return;
    }
    if (result != previous) {
        UpdateButtons(result);
    }
    if (result) {
        OnInternetAvailableEvent.Raise();
    } else {
        ShowPanel(LocalizationManager::GetLoca(kNoInternetPanelKey, false), true);
    }
}

void InternetChecker::UpdateButtons(bool online) {
    const std::vector<Registered> btns = m_btns;
    for (const Registered& r : btns) {
        if (StillThere(r.lifetime)) {
            // The void* was made from exactly this interface type in RegisterButton; a pointer
            // stored as another base would be misread here.
            static_cast<IInternetDependentButton*>(r.control)->SetInteractable(online);
        }
    }
    const std::vector<Registered> boosters = m_boosterBtns;
    for (const Registered& r : boosters) {
        if (StillThere(r.lifetime)) {
            static_cast<IInternetDependentBooster*>(r.control)->EnableBtn(online);
        }
    }
}

void InternetChecker::ShowPanel(const std::string& text, bool spaced) {
    if (!m_panel || m_panel->IsShowing()) {
        return;
    }
    const engine::DateTime now = engine::Clock::UtcNow();
    // With an interval of 20, a failure 13 seconds after the last show is skipped and one at 26 is
    // shown.
    if (spaced && (now - m_lastPanelShowTime).TotalSeconds() < m_showPanelIntervalSecs) {
        return;
    }
    // Unspaced shows count too, so a warning from ShowWarningPanel also holds back the next
    // automatic one.
    m_lastPanelShowTime = now;
    m_panel->Show(text);
}

// [Static interface]

bool InternetChecker::InternetAvailable() {
    return s_instance && s_instance->m_internetAvailable;
}

void InternetChecker::CheckInternetConnectionImmediate(std::function<void(bool)> callback) {
    InternetChecker* checker = s_instance;
    if (!checker || !checker->m_cts) {
        if (callback) {
            callback(false);
        }
        return;
    }
    if (callback) {
        // Queued before the restart, so that a check ending within StartLoop already finds it.
        checker->m_checkInternetImmediateCallbacks.push_back(std::move(callback));
    }
    checker->m_cts->Cancel();
    // ProbeLoop releases old probes only when it sees a network, so they are stopped here.
    checker->ReleaseProbes();
    // A cancelled source stays cancelled; with its token the new loop would end at once.
    checker->m_cts = std::make_unique<engine::CancellationTokenSource>();
    checker->StartLoop();
}

void InternetChecker::ShowWarningPanel(const std::string& warningText) {
    if (s_instance) {
        s_instance->ShowPanel(warningText, false);
    }
}

void InternetChecker::RegisterButton(IInternetDependentButton* btn) {
    if (!s_instance || !btn) {
        return;
    }
    auto& list = s_instance->m_btns;
    if (std::none_of(list.begin(), list.end(), [btn](const Registered& r) { return r.control == btn; })) {
        list.push_back({btn, LifetimeOf(btn)});
    }
    btn->SetInteractable(s_instance->m_internetAvailable);
}

void InternetChecker::UnregisterButton(IInternetDependentButton* btn) {
    if (!s_instance || !btn) {
        return;
    }
    auto& list = s_instance->m_btns;
    const auto removed = std::erase_if(list, [btn](const Registered& r) { return r.control == btn; });
    if (removed > 0) {
        btn->SetInteractable(true);
    }
}

void InternetChecker::RegisterBoosterButton(IInternetDependentBooster* btn) {
    if (!s_instance || !btn) {
        return;
    }
    auto& list = s_instance->m_boosterBtns;
    if (std::any_of(list.begin(), list.end(), [btn](const Registered& r) { return r.control == btn; })) {
        return;
    }
    list.push_back({btn, LifetimeOf(btn)});
    // While online the booster keeps its own state; only being offline overrides it.
    // RegisterButton, by contrast, sets the state in both cases.
    if (!s_instance->m_internetAvailable) {
        btn->EnableBtn(false);
    }
}

void InternetChecker::UnregisterBoosterButton(IInternetDependentBooster* btn) {
    if (!s_instance || !btn) {
        return;
    }
    auto& list = s_instance->m_boosterBtns;
    const auto removed = std::erase_if(list, [btn](const Registered& r) { return r.control == btn; });
    // While online there is no disabling by the checker to undo, so the booster's state is left
    // alone.
    if (removed > 0 && !s_instance->m_internetAvailable) {
        btn->EnableBtn(true);
    }
}

// [Platform and view hooks]

void InternetChecker::SetRequestAddress(std::string url) {
    s_requestAddress = std::move(url);
}

void InternetChecker::SetPingServer(std::string host) {
    s_pingServerOverride = std::move(host);
}

const std::string& InternetChecker::RequestAddress() {
    static const std::string kDefault = REQUEST_ADDRESS;
    return s_requestAddress.empty() ? kDefault : s_requestAddress;
}

void InternetChecker::SetNetworkReachability(std::function<bool()> reachable) {
    s_networkReachable = std::move(reachable);
}

void InternetChecker::SetPingProbeFactory(ConnectivityProbeFactory factory) {
    s_pingFactory = std::move(factory);
}

void InternetChecker::ResetForTests() {
    // Only statics are reset: a component still alive keeps its loop, though the static functions
    // no longer find it.
    s_instance = nullptr;
    OnInternetConnectionCheckedEvent.Clear();
    OnInternetAvailableEvent.Clear();
    s_requestAddress.clear();
    s_pingServerOverride.clear();
    s_networkReachable = nullptr;
    s_pingFactory = nullptr;
}
