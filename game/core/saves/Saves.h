#pragma once
// The key-value store for everything that follows the player to another device: settings, progress, hints,
// cohort data, feature progress. It wraps the preference store and, once a cloud provider exists, mirrors
// every write and delete into the provider's cloud record, which each save uploads. Values that stay on the
// device go to the preference store directly and never through here. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/saves/ISavesProvider.h"
#include "core/saves/SaveInfo.h"
#include "engine/core/Task.h"

class Saves {
public:
    // [Reads]
    static int GetInt(std::string_view key, int defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static bool HasKey(std::string_view key);

    // [Writes] The preference store, and the provider's record when a provider exists.
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    // The provider's record only (the start-up sync); nothing without a provider.
    static void SetCloudInt(const std::string& key, int value);
    static void SetCloudString(const std::string& key, const std::string& value);
    static void SetCloudFloat(const std::string& key, float value);

    // Flushes the preference store, then starts the provider's upload. `completion` gets the upload's result,
    // or false at once when there is no provider.
    static void Save(std::function<void(bool)> completion = {});
    // The same; kept apart because callers that only need the flush use Save.
    static void SaveCloud(std::function<void(bool)> completion = {});

    // [Device save id]
    // The cached id, read from the store when not cached yet; -1 when none was generated.
    static int GeneratedSaveID();
    // Draws a new id, stores it through the store and saves; returns it.
    static int GenerateSaveID();
    // Writes the cached id again and saves (after a restore brought another device's id).
    static void SaveGeneratedSaveId();

    // [Cloud]
    // Keeps the token for every later upload, creates the provider through the installed factory and awaits
    // its start. Without a factory there stays no provider (logged).
    static engine::Task<void> Init(engine::CancellationToken token);
    static engine::Task<std::vector<SaveInfo>> GetSaves(engine::CancellationToken token);
    static engine::Task<bool> Restore(engine::CancellationToken token, SaveInfo saveInfo);

    // Starts the start-up copy of the values stored on this device into the cloud record and returns at once;
    // `completion` runs when it ends (not when `token` is cancelled first).
    static void SynchronizeAllLocalData(engine::CancellationToken token, std::function<void()> completion);
    // Wipes the mirrored keys from the preference store before a restore; the cloud record is untouched.
    // The keys DeleteOldData wipes, in its order (the dates are the device's local dates now).
    static std::vector<std::string> OldDataKeys();
    static void DeleteOldData();

    // The fixed keys the sync copies and the wipe deletes, in order.
    static const std::vector<std::string>& StandardFormatKeys();

    using ProviderFactory = std::function<std::unique_ptr<ISavesProvider>()>;
    // How Init makes the cloud provider of this platform.
    static void SetProviderFactory(ProviderFactory factory);
    static ISavesProvider* CloudProvider();

    // Drops the provider, the factory, the token and the cached id.
    static void ResetForTests();
};
