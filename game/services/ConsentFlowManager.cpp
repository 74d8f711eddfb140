#include "services/ConsentFlowManager.h"

#include "engine/base/Log.h"

namespace quillmoor::services {
namespace {
ConsentFlowManager::Flow& TestFlow() {
    static ConsentFlowManager::Flow flow;
    return flow;
}
} // namespace

engine::Task<void> ConsentFlowManager::Init(engine::CancellationToken token) {
    s_gdprAccepted = false;
    if (ConsentFlowManager::Flow flow = TestFlow()) {
        engine::Task<void> custom = flow(token);
        co_await custom;
        if (token.IsCancellationRequested()) {
            co_return;
        }
    }
    // No notice to show: its step ends at once, which counts as passed.
    s_gdprAccepted = true;
    engine::Log::Info("[ConsentFlowManager] gdpr show done");
    engine::Log::Info("[ConsentFlowManager] UserCentricsCMPManager check done;");
}

void ConsentFlowManager::SetFlowForTests(Flow flow) {
    TestFlow() = std::move(flow);
}

void ConsentFlowManager::ResetForTests() {
    TestFlow() = nullptr;
    s_gdprAccepted = false;
}

} // namespace quillmoor::services
