/*
 * Implements the two milestone senders, one for the analytics suite and one for the attribution
 * SDK. Each Init reports completion once its service has answered, and OnMilestone filters by kind
 * and drops, rather than queues, what arrives before the service is ready.
 */
#include "engine/base/Log.h"
#include "platform/AnalyticsSuite.h"
#include "platform/AttributionSdk.h"
#include "services/AppsflyerController.h"
#include "services/FirebaseInitializer.h"
#include "services/ICustomEventSender.h"

namespace quillmoor::services {

// [Analytics suite]

void CustomEventSender_Firebase::Init(std::function<void()> complete) {
    // The answer may come after this sender is destroyed, so the lambda holds its own share of the
    // flag and reads it before touching a member.
    std::shared_ptr<bool> alive = mAlive;
    FirebaseInitializer::CheckCanUseFirebase([this, alive, complete = std::move(complete)](bool canUse) {
        if (!*alive) {
            return;
        }
        mIsInited = canUse;
        // Completion is reported even when canUse is false, because CustomEventsHandlerManager
        // waits for all its senders before it subscribes.
        if (complete) {
            complete();
        }
    });
}

void CustomEventSender_Firebase::OnMilestone(Kind kind, const char* name) {
    if (kind != Kind::CompleteLevel) {
        return;
    }
    engine::Log::Info(std::string("[CustomEventSender_Firebase::SendEvent] ") + name);
    if (mIsInited) {
        platform::AnalyticsSuite::LogEvent(name);
    }
}

// [Attribution]

CustomEventSender_Appsflyer::~CustomEventSender_Appsflyer() {
    // The static event outlives this sender, and the registered lambda holds a raw this.
    if (mListener != 0) {
        AppsflyerController::OnInitEvent.Remove(mListener);
    }
}

void CustomEventSender_Appsflyer::Init(std::function<void()> complete) {
    if (AppsflyerController::IsInited()) {
        mIsInited = true;
        if (complete) {
            complete();
        }
        return;
    }
    mInitCompleteCallback = std::move(complete);
    // A repeated Init replaces the waiting callback but adds no second subscription.
    if (mListener == 0) {
        mListener = AppsflyerController::OnInitEvent.Add([this](bool result) { OnInit(result); });
    }
}

void CustomEventSender_Appsflyer::OnInit(bool result) {
    AppsflyerController::OnInitEvent.Remove(mListener);
    mListener = 0;
    mIsInited = result;
    // Taken out of the member before the call, so it runs once.
    if (auto complete = std::exchange(mInitCompleteCallback, nullptr)) {
        complete();
    }
}

void CustomEventSender_Appsflyer::OnMilestone(Kind kind, const char* name) {
    if ((kind != Kind::CompleteLevel && kind != Kind::Playtime) || !mIsInited) {
        return;
    }
    platform::AttributionSdk::SendEvent(name, {});
}

} // namespace quillmoor::services
