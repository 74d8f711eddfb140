/*
 * Runs the consent steps one after another and records progress in two static flags. Init clears
 * both, awaits the GDPR notice, the consent platform and the tracking step in that order, and
 * checks the token after each, so a cancelled start does not report a finished flow. A flow set
 * for tests replaces all three steps. The privacy-options calls pass straight to
 * UserCentricsCMPManager.
 */
#include "services/ConsentFlowManager.h"

#include <memory>

#include "engine/base/Log.h"
#include "services/GDPRManager.h"
#include "services/UserCentricsCMPManager.h"

namespace quillmoor::services {

namespace {
ConsentFlowManager::Flow& TestFlow() {
    static ConsentFlowManager::Flow flow;
    return flow;
}
} // namespace

engine::Task<void> ConsentFlowManager::Init(engine::CancellationToken token) {
    s_gdprAccepted = false;
    s_flowFinished = false;
    // This copy lives through the await, so replacing the stored flow does not destroy the one
    // that is running. An empty flow tests false and falls through to the real steps.
    if (ConsentFlowManager::Flow flow = TestFlow()) {
        engine::Task<void> custom = flow(token);
        co_await custom;
        if (token.IsCancellationRequested()) {
            co_return;
        }
        s_gdprAccepted = true;
        s_flowFinished = true;
        co_return;
    }
    {
        engine::Task<void> gdpr = TryGDPR(token);
        co_await gdpr;
    }
    if (token.IsCancellationRequested()) {
        co_return;
    }
    {
        engine::Task<void> cmp = TryUserCentricCMP(token);
        co_await cmp;
    }
    if (token.IsCancellationRequested()) {
        co_return;
    }
    {
        engine::Task<void> att = TryATT(token);
        co_await att;
    }
    if (!token.IsCancellationRequested()) {
        s_flowFinished = true;
    }
}

engine::Task<void> ConsentFlowManager::TryGDPR(engine::CancellationToken token) {
    // Shared with the callback, which can then still write to it after cancellation has ended this
    // coroutine.
    auto hidden = std::make_shared<bool>(false);
    GDPRManager::ShowGDPR([hidden] { *hidden = true; });
    while (!*hidden) {
        auto frame = engine::NextFrame();
        co_await frame;
        // Tested before the loop reads the flag again, so a notice accepted in the same frame as a
        // cancellation does not set s_gdprAccepted.
        if (token.IsCancellationRequested()) {
            co_return;
        }
    }
    s_gdprAccepted = true;
    engine::Log::Info("[ConsentFlowManager] gdpr show done");
}

engine::Task<void> ConsentFlowManager::TryUserCentricCMP(engine::CancellationToken token) {
    engine::Task<void> cmp = UserCentricsCMPManager::Initialize(token);
    co_await cmp;
    engine::Log::Info("[ConsentFlowManager] UserCentricsCMPManager check done;");
}

engine::Task<void> ConsentFlowManager::TryATT(engine::CancellationToken /*token*/) {
    co_return; // this platform asks no tracking permission
}

bool ConsentFlowManager::CanShowUsercentricCMPPrivacyOptionsForm() {
    return UserCentricsCMPManager::CanShowPrivacyOptionsForm();
}

engine::Task<void> ConsentFlowManager::ShowUserCentricCMPPrivacyOptionsForm(engine::CancellationToken token) {
    engine::Task<void> show = UserCentricsCMPManager::ShowCMPFromSettings(token);
    co_await show;
}

bool ConsentFlowManager::ForceSetFirebaseConsents() {
    return UserCentricsCMPManager::ForceSetFirebaseConsents();
}

void ConsentFlowManager::SetFlowForTests(Flow flow) {
    TestFlow() = std::move(flow);
}

void ConsentFlowManager::ResetForTests() {
    TestFlow() = nullptr;
    s_gdprAccepted = false;
    s_flowFinished = false;
    UserCentricsCMPManager::ResetForTests();
}

} // namespace quillmoor::services
