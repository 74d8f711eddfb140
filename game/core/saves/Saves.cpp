/*
 * Serves reads from the device's preference store and sends writes both there and to a cloud
 * provider, when one exists. Init builds that provider from the registered factory, so the factory
 * has to be set first; without a provider, cloud writes do nothing and a save answers false.
 * Setters only change values; SaveCloud saves the preferences and then starts the upload.
 * SynchronizeAllLocalData copies values already on the device into the cloud record, and
 * DeleteOldData removes the device's copies, both building key names with the same helpers.
 */
#include "core/saves/Saves.h"

#include <climits>

#include "content/contracts/LevelTypes.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/io/PreferenceStore.h"
#include "features/contracts/AchieveTypes.h"
#include "features/contracts/ICrossPromoPackages.h"

namespace {

using quillmoor::modules::achieves::kAchieveTypeNames;

// The sync gives up on the cross-promotion configuration after this long and goes on without its keys, so a
// configuration that never arrives cannot keep the rest of the record from being uploaded.
constexpr double kCrossPromoConfigWaitLimitSeconds = 30.0;
// Months of daily-challenge records mirrored, counted back from the month of tomorrow's date.
constexpr int kDailyChallengeMonths = 12;

// The same text as CloudRestoreKeys::kDeviceSaveIdKey. Change both together, because the restore
// rules know the device save id by that constant.
constexpr const char* kGeneratedDeviceIdKey = "savedata_generated_device_id";

// Null until Init has run with a factory that returns a provider, so each cloud call tests it
// first.
std::unique_ptr<ISavesProvider> s_cloudProvider;
Saves::ProviderFactory s_providerFactory;
// Cached device save id; -1 means that none has been loaded or generated yet.
int s_generatedSaveID = -1;
// Set by Init and handed to each upload, so cancelling Init's token also reaches uploads started
// later.
engine::CancellationToken s_cancelToken;

engine::PreferenceStore* Prefs() {
    return engine::PreferenceStore::Current();
}

// [Key families]

std::string AchieveProgressKey(const char* name) {
    // These formats name values already stored on devices and in cloud records. Changing one
    // leaves the old values under a name that neither the sync nor the wipe looks for.
    return engine::Format("savedata_v2_{0}", name);
}
std::string AchieveRewardedKey(const char* name) {
    return engine::Format("savedata_rewarded_{0}", name);
}
std::string AchieveScreenKey(const char* name) {
    return engine::Format("savedata_achievescreen_v3_{0}", name);
}
std::string DqLastDateKey(const char* name) {
    return engine::Format("savedata_dq_last_date_save_{0}", name);
}
std::string DqCounterKey(const char* name) {
    return engine::Format("savedata_dq_counter_{0}", name);
}
std::string UnlockedRegularLevelKey(int level) {
    return engine::Format("savedata_unlocked_regular_level_{0}", level);
}
std::string GameplayDataKey(LevelTypes type) {
    // The enum's number, not its name, goes into the key, so renumbering LevelTypes would attach
    // stored data to another type. The same holds for the two families below.
    return engine::Format("savedata_gameplay_data_ver2_{0}", static_cast<int>(type));
}
std::string LevelsStatusKey(LevelTypes type) {
    return engine::Format("savedata_levels_status_{0}", static_cast<int>(type));
}
std::string NewSectionKey(LevelTypes type) {
    return engine::Format("savedata_new_section_unlocked_{0}", static_cast<int>(type));
}

// Every local date from one calendar month before tomorrow up to and including today.
std::vector<std::string> DailyQuestDayKeys() {
    // The list depends on the day of the call. On 15 March tomorrow is 16 March, so the keys run
    // from 16 February to 15 March.
    engine::DateTime tomorrow = engine::Clock::Now().Date().AddDays(1);
    std::vector<std::string> keys;
    for (engine::DateTime d = tomorrow.AddMonths(-1); d < tomorrow; d = d.AddDays(1)) {
        keys.push_back(engine::Format("savedata_dq_completed_day_{0}_{1}_{2}", d.Year(), d.Month(), d.Day()));
    }
    return keys;
}

struct DcMonthKeys {
    std::string month;
    std::vector<std::string> chests;
};

// The months before the month of tomorrow's date, oldest first, each with its chest keys.
std::vector<DcMonthKeys> DailyChallengeMonthKeys() {
    engine::DateTime tomorrow = engine::Clock::Now().Date().AddDays(1);
    // Counting back from day 1 avoids landing on a day that a shorter month lacks. On 31 January
    // 2025 tomorrow is 1 February, so the list runs from February 2024 to January 2025.
    engine::DateTime firstOfMonth = engine::DateTime::FromParts(tomorrow.Year(), tomorrow.Month(), 1);
    size_t chests = GlobalGameData::DC_ChestDaysCounts().size();
    std::vector<DcMonthKeys> months;
    for (int back = kDailyChallengeMonths; back >= 1; --back) {
        engine::DateTime m = firstOfMonth.AddMonths(-back);
        DcMonthKeys keys;
        keys.month = engine::Format("savedata_dc_month_data_{0}_{1}", m.Year(), m.Month());
        for (size_t i = 0; i < chests; ++i) {
            keys.chests.push_back(
                engine::Format("savedata_dc_reward_data_{0}_{1}_{2}", m.Year(), m.Month(), i));
        }
        months.push_back(std::move(keys));
    }
    return months;
}

// [Start-up sync]

struct SyncCopier {
    // Set once at least one value has been copied; the routine skips the upload while it is false.
    bool changes = false;

    // The preference store keeps one type per key and answers the default for another type, which tells the
    // stored type without asking for it.
    void CopyAny(const std::string& key) {
        // Tries float, int and text in turn and stops at the first answer that differs from the
        // default asked for, so a key reaches the cloud record in one kind only. A stored value
        // equal to its default (-1.0, -1 or "none") counts as absent.
        engine::PreferenceStore* p = Prefs();
        if (!p) {
            return;
        }
        float f = p->GetFloat(key, -1.0f);
        if (f != -1.0f) {
            Saves::SetCloudFloat(key, f);
            changes = true;
            return;
        }
        int i = p->GetInt(key, -1);
        if (i != -1) {
            Saves::SetCloudInt(key, i);
            changes = true;
            return;
        }
        std::string s = p->GetString(key, "none");
        if (s != "none") {
            Saves::SetCloudString(key, s);
            changes = true;
        }
    }
    void CopyInt(const std::string& key) {
        int v = Saves::GetInt(key, -1);
        if (v != -1) {
            // Only the cloud side is written, since the value has just been read from the device.
            Saves::SetCloudInt(key, v);
            changes = true;
        }
    }
    void CopyString(const std::string& key) {
        std::string v = Saves::GetString(key, "none");
        if (v != "none") {
            Saves::SetCloudString(key, v);
            changes = true;
        }
    }
};

// Shared between the routine and its callback, because the answer can arrive after the routine has
// timed out or been cancelled and its frame is gone. The flag is separate from the ids because an
// answer may carry no list.
struct CrossPromoAnswer {
    bool answered = false;
    std::optional<std::vector<std::string>> packageIds;
};

struct CloudSaveResult {
    bool done = false;
    bool success = false;
};

// Token and completion are taken by value so that the coroutine owns them across its waits.
// Cancellation during a wait ends the routine without calling completion; the other exits call it,
// even when an upload failed.
engine::Task<void> SynchronizeRoutine(engine::CancellationToken token, std::function<void()> completion) {
    SyncCopier copy;

    for (const std::string& key : Saves::StandardFormatKeys()) {
        copy.CopyAny(key);
    }

    for (const char* name : kAchieveTypeNames) {
        copy.CopyInt(AchieveProgressKey(name));
        copy.CopyInt(AchieveRewardedKey(name));
        copy.CopyString(AchieveScreenKey(name));
        copy.CopyString(DqLastDateKey(name));
        copy.CopyInt(DqCounterKey(name));
    }

    ICrossPromoPackages* crossPromo = ICrossPromoPackages::Current();
    if (GlobalGameData::CrossPromo_Active() && crossPromo) {
        auto answer = std::make_shared<CrossPromoAnswer>();
        crossPromo->GetPackageIds([answer](std::optional<std::vector<std::string>> packageIds) {
            answer->packageIds = std::move(packageIds);
            answer->answered = true;
        });
        // Bounds the wait below: if the call is made at 12.5 s, the routine goes on at 42.5 s at
        // the latest.
        double deadline = engine::Time::UnscaledTime() + kCrossPromoConfigWaitLimitSeconds;
        auto answeredOrLate = [answer, deadline] {
            return answer->answered || engine::Time::UnscaledTime() >= deadline;
        };
        auto wait = engine::WaitUntil(std::move(answeredOrLate), token);
        try {
            co_await wait;
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
        // A timeout is logged, while an answer without a list just adds no keys. Either way the
        // rest of the sync continues.
        if (!answer->answered) {
            engine::Log::Warning(engine::Format(
                "[Saves::SynchronizeAllLocalData] no cross-promotion configuration after {0} s; its keys are "
                "skipped",
                kCrossPromoConfigWaitLimitSeconds));
        } else if (answer->packageIds) {
            for (const std::string& packageId : *answer->packageIds) {
                copy.CopyInt("savedata_crosspromo_reward_recieved_" + packageId);
                copy.CopyInt("savedata_crosspromo_goes_to_store_" + packageId);
            }
        }
    }

    for (const std::string& key : DailyQuestDayKeys()) {
        copy.CopyInt(key);
    }
    int maxLoopLevel = GlobalGameData::MaxLoopLevel();
    for (int n = 1; n <= maxLoopLevel; ++n) {
        copy.CopyInt(UnlockedRegularLevelKey(n));
    }
    for (LevelTypes type : kAllLevelTypes) {
        copy.CopyString(LevelsStatusKey(type));
        copy.CopyInt(NewSectionKey(type));
    }
    for (const DcMonthKeys& month : DailyChallengeMonthKeys()) {
        copy.CopyString(month.month);
        for (const std::string& chest : month.chests) {
            copy.CopyString(chest);
        }
    }

    // With nothing copied there is nothing new to upload, yet completion still runs so that the
    // caller can go on.
    if (!copy.changes) {
        if (completion) {
            completion();
        }
        co_return;
    }

    // Uploaded twice on success: the second upload carries whatever was written while the first one ran.
    for (int upload = 0; upload < 2; ++upload) {
        // A new result for each pass, so the first upload's flags cannot end the wait for the
        // second. This wait has no time limit: it ends when the provider answers or the token is
        // cancelled.
        auto result = std::make_shared<CloudSaveResult>();
        Saves::SaveCloud([result](bool success) {
            result->success = success;
            result->done = true;
        });
        auto done = [result] { return result->done; };
        auto wait = engine::WaitUntil(std::move(done), token);
        try {
            co_await wait;
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
        // A failed first upload is not followed by a second. Completion below therefore means that
        // the sync has ended, not that the data was uploaded.
        if (!result->success) {
            break;
        }
    }
    if (completion) {
        completion();
    }
}

} // namespace

// [Reads and writes]

int Saves::GetInt(std::string_view key, int defaultValue) {
    // With no preference store the caller gets its default, the same as for a missing key.
    engine::PreferenceStore* p = Prefs();
    return p ? p->GetInt(key, defaultValue) : defaultValue;
}

std::string Saves::GetString(std::string_view key, std::string_view defaultValue) {
    engine::PreferenceStore* p = Prefs();
    return p ? p->GetString(key, defaultValue) : std::string(defaultValue);
}

bool Saves::HasKey(std::string_view key) {
    engine::PreferenceStore* p = Prefs();
    return p && p->HasKey(key);
}

// Game code should write through here rather than to the preference store, or the cloud record
// misses the change. Nothing is uploaded until Save is called.
void Saves::SetInt(const std::string& key, int value) {
    if (engine::PreferenceStore* p = Prefs()) {
        p->SetInt(key, value);
    }
    SetCloudInt(key, value);
}

void Saves::SetString(const std::string& key, const std::string& value) {
    if (engine::PreferenceStore* p = Prefs()) {
        p->SetString(key, value);
    }
    SetCloudString(key, value);
}

void Saves::DeleteKey(const std::string& key) {
    if (engine::PreferenceStore* p = Prefs()) {
        p->DeleteKey(key);
    }
    if (s_cloudProvider) {
        s_cloudProvider->DeleteKey(key);
    }
}

void Saves::SetCloudInt(const std::string& key, int value) {
    if (s_cloudProvider) {
        s_cloudProvider->SetInt(key, value);
    }
}

void Saves::SetCloudString(const std::string& key, const std::string& value) {
    if (s_cloudProvider) {
        s_cloudProvider->SetString(key, value);
    }
}

void Saves::SetCloudFloat(const std::string& key, float value) {
    if (s_cloudProvider) {
        s_cloudProvider->SetFloat(key, value);
    }
}

void Saves::Save(std::function<void(bool)> completion) {
    SaveCloud(std::move(completion));
}

void Saves::SaveCloud(std::function<void(bool)> completion) {
    // The device's values are saved first and regardless of the provider, so a false passed to
    // completion speaks of the upload only.
    if (engine::PreferenceStore* p = Prefs()) {
        p->Save();
    }
    if (s_cloudProvider) {
        s_cloudProvider->Save(s_cancelToken, std::move(completion));
    } else if (completion) {
        completion(false);
    }
}

// [Device save id]

int Saves::GeneratedSaveID() {
    // Loads the id on first use. While none is stored the result stays -1 and the next call looks
    // again.
    if (s_generatedSaveID == -1) {
        s_generatedSaveID = GetInt(kGeneratedDeviceIdKey, -1);
    }
    return s_generatedSaveID;
}

int Saves::GenerateSaveID() {
    // Replaces any earlier id in the cache, then stores it on the device and in the cloud record
    // and starts an upload.
    s_generatedSaveID = engine::Random::Range(INT_MIN, INT_MAX);
    SetInt(kGeneratedDeviceIdKey, s_generatedSaveID);
    Save();
    return s_generatedSaveID;
}

// Writes the cached id back, for example after DeleteOldData, which removes the stored key but
// leaves the cache. The id must have been loaded or generated before that, otherwise -1 is
// written.
void Saves::SaveGeneratedSaveId() {
    SetInt(kGeneratedDeviceIdKey, s_generatedSaveID);
    Save();
}

// [Cloud]

engine::Task<void> Saves::Init(engine::CancellationToken token) {
    s_cancelToken = token;
    if (!s_providerFactory) {
        engine::Log::Warning("[Saves::Init] no cloud provider on this platform; saves stay on the device");
        co_return;
    }
    // Assigned before the sign-in is awaited, so writes made meanwhile already go to the provider,
    // which ignores them until it is signed in.
    s_cloudProvider = s_providerFactory();
    if (!s_cloudProvider) {
        co_return;
    }
    auto init = s_cloudProvider->Init(token);
    co_await init;
}

engine::Task<std::vector<SaveInfo>> Saves::GetSaves(engine::CancellationToken token) {
    // Without a provider the answer is an empty list, which a caller cannot tell from an account
    // without saves.
    if (!s_cloudProvider) {
        co_return std::vector<SaveInfo>{};
    }
    auto saves = s_cloudProvider->GetSaves(token);
    co_return co_await saves;
}

engine::Task<bool> Saves::Restore(engine::CancellationToken token, SaveInfo saveInfo) {
    if (!s_cloudProvider) {
        co_return false;
    }
    auto restore = s_cloudProvider->Restore(token, std::move(saveInfo));
    co_return co_await restore;
}

// Nobody awaits the routine, so completion is the caller's only sign that it has ended, and it
// stays silent after a cancellation.
void Saves::SynchronizeAllLocalData(engine::CancellationToken token, std::function<void()> completion) {
    SynchronizeRoutine(std::move(token), std::move(completion)).Forget();
}

// Day and month keys cover only the windows counted from today, so older ones are not listed.
// Unlike the sync, the list includes the gameplay data keys and leaves out the cross-promotion
// keys, whose names need the package ids.
std::vector<std::string> Saves::OldDataKeys() {
    std::vector<std::string> keys(StandardFormatKeys().begin(), StandardFormatKeys().end());
    for (const char* name : kAchieveTypeNames) {
        keys.push_back(AchieveProgressKey(name));
        keys.push_back(AchieveRewardedKey(name));
        keys.push_back(AchieveScreenKey(name));
        keys.push_back(DqLastDateKey(name));
        keys.push_back(DqCounterKey(name));
    }
    for (const std::string& key : DailyQuestDayKeys()) {
        keys.push_back(key);
    }
    int maxLoopLevel = GlobalGameData::MaxLoopLevel();
    for (int n = 1; n <= maxLoopLevel; ++n) {
        keys.push_back(UnlockedRegularLevelKey(n));
    }
    for (LevelTypes type : kAllLevelTypes) {
        keys.push_back(GameplayDataKey(type));
        keys.push_back(LevelsStatusKey(type));
        keys.push_back(NewSectionKey(type));
    }
    for (const DcMonthKeys& month : DailyChallengeMonthKeys()) {
        keys.push_back(month.month);
        for (const std::string& chest : month.chests) {
            keys.push_back(chest);
        }
    }
    return keys;
}

void Saves::DeleteOldData() {
    engine::PreferenceStore* p = Prefs();
    if (!p) {
        return;
    }
    // Deletes straight from the preference store, not through Saves::DeleteKey, which would also
    // erase the values from the cloud record. One save after the loop covers all the deletions.
    for (const std::string& key : OldDataKeys()) {
        p->DeleteKey(key);
    }
    p->Save();
}

const std::vector<std::string>& Saves::StandardFormatKeys() {
    // Built on the first call and kept, so the returned reference stays valid. The keys hold
    // values of different kinds, which is why the sync passes them to CopyAny. Keep each spelling
    // exactly: the level key, for one, has to match CloudRestoreKeys::kAchievedLevelKey.
    static const std::vector<std::string> keys{
        kGeneratedDeviceIdKey,
        "quillmoor_sessions_counter",
        "SAVEDATA_THEME",
        "quillmoor_music_on",
        "quillmoor_sounds_on",
        "quillmoor_vibro_on",
        "savedata_average_time_per_level",
        "savedata_played_levels_count",
        "savedata_completed_levels_count",
        "savedata_install_date",
        "quillmoor_briskloom_app_ver",
        "quillmoor_briskloom_ver",
        "quillmoor_tessel2_cohortmain_availablegroups",
        "quillmoor_briskloom_cohortmain_type",
        "quillmoor_briskloom_cohortmain_selectedgroup",
        "savedata_gameplay_showed",
        "qnuillmoor_briskloom_game_state",
        "qnuillmoor_briskloom_level",
        "quillmoor_briskloom_stars",
        "quillmoor_briskloom_booster_hint",
        "quillmoor_briskloom_curgame_scenename",
        "quillmoor_briskloom_curgame_mode",
        "quillmoor_briskloom_curgame_diff",
        "quillmoor_briskloom_curgame_layout",
        "savedata_tutor_hint_showed",
        "savedata_tutor_hint_activated",
        "savedata_tutor_level1_showed",
        "savedata_showed_completed_achieves_v2",
        "savedata_limited_rewards_hints_count",
        "savedata_limited_rewards_hints_last_dt",
        "savedata_removeadspopup_watchcount",
        "savedata_removeadspopup_watchnextdt",
        "savedata_removeadspopup_watchstartdt",
        "savedata_daily_challenges_help_screen_showed",
        "quillmoor_rate_game_dontshow_again",
        "quillmoor_rate_game_24hours_check",
        "quillmoor_rate_game_show_count",
        "savedata_skip_level_screen_ad_show_dt",
    };
    return keys;
}

// Takes effect at the next Init; a provider that already exists is not replaced here.
void Saves::SetProviderFactory(ProviderFactory factory) {
    s_providerFactory = std::move(factory);
}

// Ownership stays here. The pointer may be null, and it dangles once Init replaces the provider or
// ResetForTests drops it.
ISavesProvider* Saves::CloudProvider() {
    return s_cloudProvider.get();
}

// Returns the static state to its starting values, so the next test must set a factory and call
// Init again. Stored preferences are not touched.
void Saves::ResetForTests() {
    s_cloudProvider.reset();
    s_providerFactory = nullptr;
    s_generatedSaveID = -1;
    s_cancelToken = {};
}
