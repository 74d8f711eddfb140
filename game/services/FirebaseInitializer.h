#pragma once
// The analytics and crash-reporting suite's start-up, one of the ordered start-up services: the suite's
// dependency check, then, when it is available, uncaught exceptions reported as fatal, the four consents and
// the collection switch. Outside the consent platform's countries (ForceSetFirebaseConsents) the consents
// are granted and collection is on; inside them both follow the consent platform's answer for the suite's
// service, so a user who declined is not collected. Questions of CheckCanUseFirebase asked before the start
// finished are answered when it finishes.
#include <functional>
#include <vector>

#include "core/startup/IInitOrderService.h"
#include "engine/core/Component.h"

namespace quillmoor::services {

class FirebaseInitializer : public engine::Component, public IInitOrderService {
public:
    static FirebaseInitializer* Instance();
    engine::Task<void> InitService(engine::CancellationToken token) override;
    // At once with the answer once the start has finished; queued until then.
    static void CheckCanUseFirebase(std::function<void(bool)> callback);
    // Whether the suite's consents are granted now: forced outside the listed countries, else the consent
    // platform's answer for the suite's service.
    static bool SuiteConsentGranted();

    bool IsInitedFlag() const { return mInited; }
    bool CanUseFirebase() const { return mCanUseFirebase; }

    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Task<void> StartSuite(engine::Handle<FirebaseInitializer> self,
                                         engine::CancellationToken token);
    void Finish(bool canUse);

    bool mInited = false;
    bool mCanUseFirebase = false;
};

} // namespace quillmoor::services
