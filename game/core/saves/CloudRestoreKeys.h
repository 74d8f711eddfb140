#pragma once
// Which keys of a cloud record a restore may write on this device, and which values it accepts for them: the
// keys the game writes through the saves store, hence mirrors (its fixed list, its per-feature key families
// and the features' other keys), each with the value kind it is read as and the range its writer keeps it
// in. Everything else in a record (device-local flags such as the consent answers, keys of unknown features,
// a pair of a key in another kind than its own) stays out, and the device save id stays this device's own.
// Also the keys the restore's wipe removes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SaveData;

namespace engine {
class PreferenceStore;
enum class PrefType : uint8_t;
} // namespace engine

class CloudRestoreKeys {
public:
    static constexpr const char* kDeviceSaveIdKey = "savedata_generated_device_id";
    static constexpr const char* kAchievedLevelKey = "qnuillmoor_briskloom_level";
    // Counters taken from a record stay at or below this, far above anything play reaches, so that every
    // later step up by the game stays within an int.
    static constexpr int kMaxRestoredCount = 1'000'000'000;

    // Whether a pair of this key and kind may be restored.
    static bool IsRestorable(std::string_view key, engine::PrefType kind);

    // Whether every pair a restore would write holds a value its writer could have stored (the achieved level
    // and the hints within the setters' ranges, counters not negative and bounded, switches 0 or 1, times as
    // tick counts of a representable date), and every fixed key the record holds is there in its own kind.
    // False with `error` (record text cut for the log) at the first that does not.
    static bool CheckRecord(const SaveData& record, std::string& error);

    // The achieved level a record holds: its integer level pair, when in range; none otherwise. This, not the
    // cloud file's description, is the level of a cloud save.
    static std::optional<int> AchievedLevelOf(const SaveData& record);

    // The keys of `store` that the saves store's wipe before a restore (Saves::DeleteOldData) removes,
    // without committing anything, so that the wipe and the writes of a restore land in one transaction. The
    // device save id is not among them.
    static std::vector<std::string> KeysToWipe(const engine::PreferenceStore& store);
};
