#include "features/crosspromo/CrossPromoManager.h"

namespace quillmoor::modules::crosspromo {

engine::Task<void> CrossPromoManager::Init(engine::CancellationToken /*cancelToken*/) {
    co_return;
}

} // namespace quillmoor::modules::crosspromo
