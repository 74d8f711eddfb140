/*
 * Passes each marketing event to a set of provider components through one registered manager.
 * Awake registers the manager, and InitService runs init, which builds and starts the providers.
 * After that, a static LOG_EVENT call goes through ForEach, which looks up the manager and hands
 * each provider in turn to a small lambda. Revenue takes the same path, after its amount has been
 * converted. The registration and the provider list are the shared state, and neither has a lock.
 */
#include "services/AdsTargetingAnalyticsManager.h"

#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "services/AppsflyerAnalyticsProvider.h"
#include "services/FacebookAnalyticsProvider.h"
#include "services/FirebaseAnalyticsManager.h"
#include "services/ServiceStart.h"

namespace quillmoor::services {

namespace {
engine::Handle<AdsTargetingAnalyticsManager> s_instance;

// Each provider is a component on its own named child of the manager's object. The list holds
// plain pointers to them, and nothing here deletes them.
template <class P> P* MakeProvider(engine::GameObject* parent, const char* name) {
    engine::GameObject* child = engine::GameObject::Create(name, parent);
    return child->AddComponent<P>();
}
} // namespace

AdsTargetingAnalyticsManager* AdsTargetingAnalyticsManager::Instance() {
    return s_instance.Get();
}

void AdsTargetingAnalyticsManager::Awake() {
    if (AdsTargetingAnalyticsManager* current = Instance(); current && current != this) {
        engine::Object::Destroy(GetGameObject());
        // Returning here keeps a duplicate from replacing the registered manager or marking its
        // own object to persist.
        return;
    }
    s_instance = this;
    GetGameObject()->DontDestroyOnLoad();
}

void AdsTargetingAnalyticsManager::OnDestroy() {
    // A rejected duplicate also passes through here when destroyed. Without this test it would
    // clear the first manager's registration, and later events would reach no provider.
    if (s_instance.Get() == this) {
        s_instance.Reset();
    }
}

engine::Task<void> AdsTargetingAnalyticsManager::InitService(engine::CancellationToken token) {
    return RunStartRoutine(
        this, [this](std::function<void()> complete) { return init(std::move(complete)); }, std::move(token));
}

// Must run once per manager: it appends without clearing, so a second run would leave six entries
// and send every event twice. There is no suspension point; the closing co_return is what makes it
// a coroutine.
engine::Routine AdsTargetingAnalyticsManager::init(std::function<void()> complete) {
    engine::GameObject* self = GetGameObject();
    providersList.push_back(MakeProvider<FacebookAnalyticsProvider>(self, "FacebookAnalyticsProvider"));
    providersList.push_back(MakeProvider<FirebaseAnalyticsManager>(self, "FirebaseAnalyticsProvider"));
    providersList.push_back(MakeProvider<AppsflyerAnalyticsProvider>(self, "AppsflyerAnalyticsProvider"));
    for (IAnlyticsProvider* provider : providersList) {
        provider->Init();
    }
    // Set before the callback, so code run by complete already sees IsInited() as true.
    inited = true;
    if (complete) {
        complete();
    }
    co_return;
}

// Checks only for a manager, not the inited flag; before init the list is empty and the loop does
// nothing.
template <class F> void AdsTargetingAnalyticsManager::ForEach(F&& f) {
    AdsTargetingAnalyticsManager* manager = Instance();
    if (!manager) {
        return;
    }
    for (IAnlyticsProvider* provider : manager->providersList) {
        f(*provider);
    }
}

// The milestone calls do no counting and keep no record of what was sent, so the caller decides
// when one is due and a repeated call is forwarded again.
void AdsTargetingAnalyticsManager::LOG_EVENT_TUTORIAL_END() {
    ForEach([](IAnlyticsProvider& p) { p.LOG_EVENT_TUTORIAL_END(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_1() {
    ForEach([](IAnlyticsProvider& p) { p.LOG_EVENT_ADS_VIEWS_COUNT_1(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_5() {
    ForEach([](IAnlyticsProvider& p) { p.LOG_EVENT_ADS_VIEWS_COUNT_5(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_10() {
    ForEach([](IAnlyticsProvider& p) { p.LOG_EVENT_ADS_VIEWS_COUNT_10(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_20() {
    ForEach([](IAnlyticsProvider& p) { p.LOG_EVENT_ADS_VIEWS_COUNT_20(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_40() {
    ForEach([](IAnlyticsProvider& p) { p.LOG_EVENT_ADS_VIEWS_COUNT_40(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEW(int cnt) {
    ForEach([cnt](IAnlyticsProvider& p) { p.LOG_EVENT_ADS_VIEW(cnt); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_LEVEL_COMPLETED_5() {
    ForEach([](IAnlyticsProvider& p) { p.LOG_EVENT_LEVEL_COMPLETED_5(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_LEVEL_COMPLETED_10() {
    ForEach([](IAnlyticsProvider& p) { p.LOG_EVENT_LEVEL_COMPLETED_10(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_LEVEL_COMPLETED_20() {
    ForEach([](IAnlyticsProvider& p) { p.LOG_EVENT_LEVEL_COMPLETED_20(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_LEVEL_COMPLETED_40() {
    ForEach([](IAnlyticsProvider& p) { p.LOG_EVENT_LEVEL_COMPLETED_40(); });
}

void AdsTargetingAnalyticsManager::LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                                                        const std::string& adUnitIdentifier,
                                                        const std::string& networkName,
                                                        const std::string& countryCode,
                                                        const std::string& adFormat, ads::AdTypes adType) {
    const double normalised = NormaliseRevenue(networkName, revenue);
    // Capturing by reference is sound because ForEach runs the lambda before it returns and does
    // not store it.
    ForEach([&](IAnlyticsProvider& p) {
        p.LOG_EVENT_AD_REVENUE(normalised, currencyCode, adUnitIdentifier, networkName, countryCode, adFormat,
                               adType);
    });
}

double AdsTargetingAnalyticsManager::NormaliseRevenue(const std::string& networkName, double revenue) {
    const std::string name = engine::ToLower(engine::Trim(networkName));
    // The name is already lower-case, so the literal must stay lower-case too. " AdMob " with
    // 2500000 gives 2.5, while another network's 0.02 passes unchanged. Pass the raw amount, since
    // a second pass would divide again.
    return name.find("admob") != std::string::npos ? revenue / kMicroUnitsPerUnit : revenue;
}

} // namespace quillmoor::services
