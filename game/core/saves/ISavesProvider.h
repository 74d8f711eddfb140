#pragma once
// A cloud provider behind the saves store: it keeps a cloud record that every write and delete through the
// store updates, and uploads it on each save. A provider that is not signed in ignores sets and deletes and
// answers every save with false.
#include <functional>
#include <string>
#include <vector>

#include "core/saves/SaveInfo.h"
#include "engine/core/Task.h"

class ISavesProvider {
public:
    virtual ~ISavesProvider() = default;
    // Signs in and prepares the cloud record.
    virtual engine::Task<void> Init(engine::CancellationToken token) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    // Uploads the cloud record; returns at once, `completion` (may be empty) gets true on success.
    virtual void Save(engine::CancellationToken token, std::function<void(bool)> completion) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Replaces the device's values by those of a cloud save.
    virtual engine::Task<bool> Restore(engine::CancellationToken token, SaveInfo saveInfo) = 0;
    virtual engine::Task<std::vector<SaveInfo>> GetSaves(engine::CancellationToken token) = 0;
};
