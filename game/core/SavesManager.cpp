/*
 * Writes a start and an end log line and awaits nothing; the token is ignored.
 */
#include "core/SavesManager.h"

#include "engine/base/Log.h"

engine::Task<void> SavesManager::Init(engine::CancellationToken /*token*/) {
    engine::Log::Info("[SavesManager::Init] start ");
    engine::Log::Info("[SavesManager::Init] end ");
    co_return;
}
