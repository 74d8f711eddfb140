#pragma once
// Which keys of a cloud record a restore may write on this device: the keys the game writes through the saves
// store, hence mirrors (its fixed list, its per-feature key families and the features' other keys), each with
// the value kind it is read as. Everything else in a record (device-local flags such as the consent answers,
// keys of unknown features) stays out, and the device save id stays this device's own. Also the keys the
// restore's wipe removes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PreferenceStore;
enum class PrefType : uint8_t;
} // namespace engine

class CloudRestoreKeys {
public:
    static constexpr const char* kDeviceSaveIdKey = "savedata_generated_device_id";

    // Whether a pair of this key and kind may be restored.
    static bool IsRestorable(std::string_view key, engine::PrefType kind);

    // The keys of `store` that the saves store's wipe before a restore (Saves::DeleteOldData) removes,
    // without committing anything, so that the wipe and the writes of a restore land in one transaction. The
    // device save id is not among them.
    static std::vector<std::string> KeysToWipe(const engine::PreferenceStore& store);
};
