#include "services/CustomEventsHandlerManager.h"

namespace quillmoor::services {

engine::Task<void> CustomEventsHandlerManager::InitService(engine::CancellationToken /*token*/) {
    co_return;
}

} // namespace quillmoor::services
