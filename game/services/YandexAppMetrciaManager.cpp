#include "services/YandexAppMetrciaManager.h"

namespace quillmoor::services {

engine::Task<void> YandexAppMetrciaManager::InitService(engine::CancellationToken /*token*/) {
    co_return;
}

void YandexAppMetrciaManager::SendEvent(const std::string& /*eventName*/,
                                        const nlohmann::ordered_json& /*parameters*/,
                                        const nlohmann::ordered_json& /*additionalParameters*/) {
    ++m_received;
}

} // namespace quillmoor::services
