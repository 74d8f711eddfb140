/*
 * Starts the analytics suite and tells the rest of the game whether it can be used. InitService
 * runs StartSuite, which waits for the dependency check, applies the consents and then calls
 * Finish. Finish records the result on the instance and answers the questions that
 * CheckCanUseFirebase had queued. Those questions live outside the instance, so they can be asked
 * before one exists.
 */
#include "services/FirebaseInitializer.h"

#include <memory>
#include <optional>

#include "engine/base/Log.h"
#include "platform/AnalyticsSuite.h"
#include "services/ConsentFlowManager.h"
#include "services/ServicesSettings.h"
#include "services/UserCentricsCMPManager.h"

namespace quillmoor::services {

namespace {
engine::Handle<FirebaseInitializer> s_instance;
std::vector<std::function<void(bool)>> s_questions; // asked before the start finished
} // namespace

FirebaseInitializer* FirebaseInitializer::Instance() {
    return s_instance.Get();
}

void FirebaseInitializer::Awake() {
    s_instance = this;
}

void FirebaseInitializer::OnDestroy() {
    // Only the registered instance clears the handle, so destroying an older one does not
    // unregister its replacement.
    if (s_instance.Get() == this) {
        s_instance.Reset();
    }
}

void FirebaseInitializer::CheckCanUseFirebase(std::function<void(bool)> callback) {
    // Empty callbacks are refused here, which lets Finish call each queued question without a
    // test.
    if (!callback) {
        return;
    }
    FirebaseInitializer* self = Instance();
    if (self && self->mInited) {
        callback(self->mCanUseFirebase);
        return;
    }
    s_questions.push_back(std::move(callback));
}

bool FirebaseInitializer::SuiteConsentGranted() {
    // The forced case is decided first, so the consent platform is not asked at all when it
    // applies.
    if (ConsentFlowManager::ForceSetFirebaseConsents()) {
        return true;
    }
    return UserCentricsCMPManager::IsServiceConsented(
        ServicesSettings::Get().analyticsSuiteConsentTemplateId);
}

engine::Task<void> FirebaseInitializer::InitService(engine::CancellationToken token) {
    // The coroutine is static and gets a handle, not this, so it can notice after each wait that
    // the component has been destroyed.
    return StartSuite(engine::Handle<FirebaseInitializer>(this), std::move(token));
}

engine::Task<void> FirebaseInitializer::StartSuite(engine::Handle<FirebaseInitializer> self,
                                                   engine::CancellationToken token) {
    if (token.IsCancellationRequested()) {
        co_return;
    }
    // An empty optional means no answer yet. Shared ownership lets the callback still write its
    // status after a cancelled start has returned.
    auto status = std::make_shared<std::optional<platform::SuiteDependencyStatus>>();
    platform::AnalyticsSuite::CheckAndFixDependencies(
        [status](platform::SuiteDependencyStatus s) { *status = s; });
    while (!status->has_value()) {
        auto frame = engine::NextFrame();
        co_await frame;
        if (token.IsCancellationRequested() || !self.IsAlive()) {
            co_return;
        }
    }
    {
        // One more frame passes even if the check answered at once, and the object may go away
        // during it, hence the repeated test below.
        auto frame = engine::NextFrame();
        co_await frame;
    }
    if (token.IsCancellationRequested() || !self.IsAlive()) {
        co_return;
    }
    const platform::SuiteDependencyStatus result = **status;
    const bool available = result == platform::SuiteDependencyStatus::Available;
    if (!available) {
        engine::Log::Info(
            std::string("[FirebaseInitializer] init failed; dependency check; dependencyStatus:") +
            platform::ToString(result));
    } else {
        engine::Log::Info(std::string("[FirebaseInitializer] init success; dependencyStatus:") +
                          platform::ToString(result));
        platform::AnalyticsSuite::SetCrashReporterUncaughtExceptionsFatal(true);
        const bool granted = SuiteConsentGranted();
        // One answer drives all four consent types as well as the collection switch, so they
        // cannot disagree with each other.
        const platform::SuiteConsentStatus consent =
            granted ? platform::SuiteConsentStatus::Granted : platform::SuiteConsentStatus::Denied;
        platform::AnalyticsSuite::SetConsent({{platform::SuiteConsentType::AdStorage, consent},
                                              {platform::SuiteConsentType::AdPersonalization, consent},
                                              {platform::SuiteConsentType::AdUserData, consent},
                                              {platform::SuiteConsentType::AnalyticsStorage, consent}});
        platform::AnalyticsSuite::SetAnalyticsCollectionEnabled(granted);
        engine::Log::Info(std::string("[FirebaseInitializer] analytics collection ") +
                          (granted ? "enabled" : "disabled: the user did not consent"));
    }
    {
        auto frame = engine::NextFrame();
        co_await frame;
    }
    // Leaving here skips Finish: the suite keeps the settings made above, but the queued questions
    // remain unanswered.
    if (token.IsCancellationRequested()) {
        co_return;
    }
    // An unavailable suite also reaches Finish, so its callers are told false and do not wait on.
    if (FirebaseInitializer* initializer = self.Get()) {
        initializer->Finish(available);
    }
}

void FirebaseInitializer::Finish(bool canUse) {
    // Both fields are set before any question is answered, so a callback that asks again gets its
    // reply at once and adds nothing to the queue.
    mInited = true;
    mCanUseFirebase = canUse;
    std::vector<std::function<void(bool)>> waiting;
    waiting.swap(s_questions);
    for (auto& question : waiting) {
        question(canUse);
    }
}

void FirebaseInitializer::ResetForTests() {
    s_questions.clear();
}

} // namespace quillmoor::services
