#pragma once
// The attribution SDK's start-up and its revenue logging. One of the ordered start-up services: it starts
// the SDK with the developer key (a settings secret, never logged) and the application id, starts the SDK's
// ad-revenue module, sends the install event on the install session, then reports itself initialised. The
// first controller created stays in charge for the process; a later one removes itself.
#include "core/startup/IInitOrderService.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "platform/AttributionSdk.h"

namespace quillmoor::services {

class AppsflyerController : public engine::Component,
                            public IInitOrderService,
                            public platform::IAttributionConversionListener {
public:
    static AppsflyerController* Instance();
    static bool IsInited() { return s_isInited; }
    // Raised once, with true, when the SDK has been started.
    static inline engine::Event<bool> OnInitEvent;

    engine::Task<void> InitService(engine::CancellationToken token) override;

    // One impression's revenue, already in currency units (the ads-targeting manager normalises it once for
    // all three services), with "af_quantity" 1, the ad unit id and the country as extra parameters.
    static void LogAdRevenue(const std::string& mediationNetworkName, double revenue,
                             const std::string& currency, const std::string& adUnitIdentifier,
                             const std::string& location);

    bool IsInstallSession() const { return mIsInstallSession; }

    void onConversionDataSuccess(const std::string& data) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& data) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine StartRoutine(std::function<void()> complete);

    bool mIsInstallSession = false;
    static inline bool s_isInited = false;
};

} // namespace quillmoor::services
