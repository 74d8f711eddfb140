#include "core/saves/SavesProviderAndroid.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/saves/CloudRestoreKeys.h"
#include "core/saves/SaveData.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/PreferenceStore.h"
#include "platform/GamesPlatform.h"
#include "platform/ISavedGameClient.h"

using platform::SavedGameMetadata;
using platform::SavedGameRequestStatus;

struct SavesProviderAndroid::State {
    bool mIsInited = false;
    std::shared_ptr<SavedGameMetadata> mSaveGameCloud;
    SaveData mSaveDataLocal;
    bool mIsSaveInProcess = false;
    bool mExistSaveQueries = false;
    std::vector<std::function<void(bool)>> mSaveCallbacks;
    std::shared_ptr<platform::ISavedGameClient> mSavedGameClient;
};

namespace {

using State = std::shared_ptr<SavesProviderAndroid::State>;

// The answer of one service request, set by its callback and polled once a frame.
template <class T> struct ServiceAnswer {
    bool done = false;
    SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
    T value{};
};

void Answer(const std::function<void(bool)>& completion, bool result) {
    if (completion) {
        completion(result);
    }
}

// [Service requests]

engine::Task<std::shared_ptr<SavedGameMetadata>> OpenCustomSaveGame(State state, std::string fileName,
                                                                    engine::CancellationToken token) {
    auto answer = std::make_shared<ServiceAnswer<std::shared_ptr<SavedGameMetadata>>>();
    state->mSavedGameClient->OpenWithAutomaticConflictResolution(
        fileName, platform::DataSource::ReadNetworkOnly,
        platform::ConflictResolutionStrategy::UseMostRecentlySaved,
        [answer](SavedGameRequestStatus status, std::shared_ptr<SavedGameMetadata> snapshot) {
            answer->status = status;
            answer->value = std::move(snapshot);
            answer->done = true;
        });
    auto done = [answer] { return answer->done; };
    auto wait = engine::WaitUntil(std::move(done), token);
    co_await wait;
    if (answer->status != SavedGameRequestStatus::Success) {
        engine::Log::Warning(engine::Format("[SavesProviderAndroid::OpenCustomSaveGame] {0}: {1}", fileName,
                                            platform::SavedGameRequestStatusName(answer->status)));
        co_return nullptr;
    }
    co_return answer->value;
}

// Opens the cloud file into the cached handle; whether a handle was obtained.
engine::Task<bool> OpenSaveGame(State state, engine::CancellationToken token) {
    auto open = OpenCustomSaveGame(state, SavesProviderAndroid::kCloudFileName, token);
    state->mSaveGameCloud = co_await open;
    co_return state->mSaveGameCloud != nullptr;
}

engine::Task<ServiceAnswer<std::vector<uint8_t>>>
ReadBinaryData(State state, std::shared_ptr<SavedGameMetadata> snapshot, engine::CancellationToken token) {
    auto answer = std::make_shared<ServiceAnswer<std::vector<uint8_t>>>();
    state->mSavedGameClient->ReadBinaryData(
        std::move(snapshot), [answer](SavedGameRequestStatus status, std::vector<uint8_t> bytes) {
            answer->status = status;
            answer->value = std::move(bytes);
            answer->done = true;
        });
    auto done = [answer] { return answer->done; };
    auto wait = engine::WaitUntil(std::move(done), token);
    co_await wait;
    co_return std::move(*answer);
}

// What a cloud file's data holds, judged as a restore judges it. The level of a cloud save is decided here,
// from validated data alone: the file's description is written by whoever committed it and proves nothing.
struct CloudRecord {
    SavedGameRequestStatus status = SavedGameRequestStatus::InternalError; // of the read
    bool empty = false;             // read, and nothing in it (a file never committed)
    std::optional<SaveData> record; // a whole record whose values all pass the restore's checks
    std::optional<int> level;       // its achieved level; none when it holds no valid one
    std::string error;              // why a non-empty file holds no such record
};

CloudRecord JudgeRecord(const std::vector<uint8_t>& bytes) {
    CloudRecord judged;
    judged.status = SavedGameRequestStatus::Success;
    if (bytes.empty()) {
        judged.empty = true;
        return judged;
    }
    if (bytes.size() > SaveData::kMaxDocumentBytes) { // refused before it is even turned into text
        judged.error = engine::Format("the record is {0} bytes, over the limit of {1}", bytes.size(),
                                      SaveData::kMaxDocumentBytes);
        return judged;
    }
    std::optional<SaveData> record =
        SaveData::Parse(SavesProviderAndroid::BytesToString(bytes), judged.error);
    if (!record || !CloudRestoreKeys::CheckRecord(*record, judged.error)) {
        return judged;
    }
    judged.level = CloudRestoreKeys::AchievedLevelOf(*record);
    judged.record = std::move(record);
    return judged;
}

// Reads a snapshot's data and judges it. A cancelled token ends it with OperationCanceledException.
engine::Task<CloudRecord> ReadCloudRecord(State state, std::shared_ptr<SavedGameMetadata> snapshot,
                                          engine::CancellationToken token) {
    auto readTask = ReadBinaryData(state, std::move(snapshot), token);
    ServiceAnswer<std::vector<uint8_t>> read = co_await readTask;
    if (read.status != SavedGameRequestStatus::Success) {
        CloudRecord failed;
        failed.status = read.status;
        co_return failed;
    }
    co_return JudgeRecord(read.value);
}

// The service's time of a file, kept a day inside the range of a date so that turning it into local time
// cannot leave it.
engine::DateTime SaneSaveDate(engine::DateTime reported) {
    const int64_t lowest = engine::kTicksPerDay;
    const int64_t highest = GlobalGameData::kMaxDateTicks - engine::kTicksPerDay;
    if (reported.Ticks() >= lowest && reported.Ticks() <= highest) {
        return reported;
    }
    engine::Log::Warning(
        engine::Format("[SavesProviderAndroid::GetSaves] the cloud file's time ({0} ticks) is no "
                       "date; it is shown as the nearest one",
                       reported.Ticks()));
    return engine::DateTime(std::clamp(reported.Ticks(), lowest, highest), engine::DateTimeKind::Utc);
}

// [Save]

engine::Task<void> SaveRoutine(State state, engine::CancellationToken token,
                               std::function<void(bool)> completion) {
    const std::string json = state->mSaveDataLocal.ToJson();
    if (engine::PreferenceStore* prefs = engine::PreferenceStore::Current()) {
        prefs->SetString(SavesProviderAndroid::kLocalCopyKey, json);
        prefs->Save();
    }
    if (!state->mIsInited) {
        Answer(completion, false);
        co_return;
    }
    try {
        // A fresh snapshot for every save, so that the level check below sees the file as it is now and not
        // as a listing or an earlier save found it.
        auto open = OpenSaveGame(state, token);
        if (!co_await open) {
            Answer(completion, false);
            co_return;
        }
    } catch (const engine::OperationCanceledException&) {
        Answer(completion, false);
        co_return;
    }
    // The snapshot judged is the one committed to: another save may open the file again while this one
    // reads it, and must not slip its snapshot under this commit.
    const std::shared_ptr<SavedGameMetadata> snapshot = state->mSaveGameCloud;
    // The level of what this commit would replace, from the file's data. A file that holds no valid record
    // (never committed, damaged or hostile) counts as no level, so that it cannot refuse every later save.
    CloudRecord cloud;
    try {
        auto judging = ReadCloudRecord(state, snapshot, token);
        cloud = co_await judging;
    } catch (const engine::OperationCanceledException&) {
        Answer(completion, false);
        co_return;
    }
    if (cloud.status != SavedGameRequestStatus::Success) {
        // Unread, the file might be further on: it is not overwritten blind.
        engine::Log::Warning(std::string("[SavesProviderAndroid::Save] the cloud file could not be read: ") +
                             platform::SavedGameRequestStatusName(cloud.status));
        Answer(completion, false);
        co_return;
    }
    if (!cloud.error.empty()) {
        engine::Log::Warning("[SavesProviderAndroid::Save] the cloud file holds no valid record (" +
                             cloud.error + "); it counts as no level");
    } else if (cloud.level && GlobalGameData::AchievedLevel() < *cloud.level) {
        Answer(completion, false); // the cloud save is further on: never overwritten by a lower level
        co_return;
    }
    if (completion) {
        state->mSaveCallbacks.push_back(std::move(completion));
    }
    if (state->mIsSaveInProcess) {
        state->mExistSaveQueries = true;
        co_return;
    }
    state->mIsSaveInProcess = true;
    std::vector<std::function<void(bool)>> callbacks = std::move(state->mSaveCallbacks);
    state->mSaveCallbacks.clear();

    auto answer = std::make_shared<ServiceAnswer<std::shared_ptr<SavedGameMetadata>>>();
    state->mSavedGameClient->CommitUpdate(
        snapshot,
        platform::SavedGameMetadataUpdate{
            SavesProviderAndroid::Description(Saves::GeneratedSaveID(), GlobalGameData::AchievedLevel())},
        SavesProviderAndroid::StringToBytes(json),
        [answer](SavedGameRequestStatus status, std::shared_ptr<SavedGameMetadata> updated) {
            answer->status = status;
            answer->value = std::move(updated);
            answer->done = true;
        });
    bool cancelled = false;
    try {
        auto done = [answer] { return answer->done; };
        auto wait = engine::WaitUntil(std::move(done), token);
        co_await wait;
    } catch (const engine::OperationCanceledException&) {
        cancelled = true;
    }
    const bool success = !cancelled && answer->status == SavedGameRequestStatus::Success && answer->value;
    if (success) {
        state->mSaveGameCloud = answer->value;
    }
    // Cleared on every way out, a cancelled wait included, so that later saves are not stuck in the queue.
    state->mIsSaveInProcess = false;
    for (auto& callback : callbacks) {
        callback(success);
    }
    if (cancelled) {
        // The token stays cancelled: nothing queued behind this commit can be committed with it.
        state->mExistSaveQueries = false;
        std::vector<std::function<void(bool)>> queued = std::move(state->mSaveCallbacks);
        state->mSaveCallbacks.clear();
        for (auto& callback : queued) {
            callback(false);
        }
        co_return;
    }
    if (state->mExistSaveQueries) {
        state->mExistSaveQueries = false;
        // The further commit answers the saves queued during this one. It takes them as its own completion,
        // so each of its ways out answers them too: a failed open or a further-on cloud save ends it early.
        std::vector<std::function<void(bool)>> queued = std::move(state->mSaveCallbacks);
        state->mSaveCallbacks.clear();
        auto answerQueued = [queued = std::move(queued)](bool result) {
            for (const auto& callback : queued) {
                callback(result);
            }
        };
        SaveRoutine(state, token, std::move(answerQueued)).Forget();
    }
}

// [Restore]

struct PreviousValue {
    engine::PrefType type = engine::PrefType::None;
    int i = 0;
    float f = 0;
    std::string s;
};

PreviousValue Remember(const engine::PreferenceStore& prefs, const std::string& key) {
    PreviousValue v;
    v.type = prefs.TypeOf(key);
    switch (v.type) {
    case engine::PrefType::Int:
        v.i = prefs.GetInt(key);
        break;
    case engine::PrefType::Float:
        v.f = prefs.GetFloat(key);
        break;
    case engine::PrefType::String:
        v.s = prefs.GetString(key);
        break;
    case engine::PrefType::None:
        break;
    }
    return v;
}

void PutBack(engine::PreferenceStore& prefs, const std::string& key, const PreviousValue& v) {
    switch (v.type) {
    case engine::PrefType::Int:
        prefs.SetInt(key, v.i);
        break;
    case engine::PrefType::Float:
        prefs.SetFloat(key, v.f);
        break;
    case engine::PrefType::String:
        prefs.SetString(key, v.s);
        break;
    case engine::PrefType::None:
        prefs.DeleteKey(key);
        break;
    }
}

// Wipes the mirrored keys and writes the record's restorable pairs (texts, then integers, then floats) in one
// transaction. On a failed commit the memory copy is put back as it was, so the device keeps its old data.
bool ApplyRecord(engine::PreferenceStore& prefs, const SaveData& record, std::string& error) {
    std::map<std::string, PreviousValue> previous;
    auto touch = [&](const std::string& key) {
        if (!previous.count(key)) {
            previous.emplace(key, Remember(prefs, key));
        }
    };
    const std::vector<std::string> wipe = CloudRestoreKeys::KeysToWipe(prefs);
    for (const std::string& key : wipe) {
        touch(key);
        prefs.DeleteKey(key);
    }
    int skipped = 0;
    for (const auto& p : record.KeyValuesString) {
        if (!CloudRestoreKeys::IsRestorable(p.key, engine::PrefType::String)) {
            ++skipped;
            continue;
        }
        touch(p.key);
        prefs.SetString(p.key, p.val);
    }
    for (const auto& p : record.KeyValuesInt) {
        if (!CloudRestoreKeys::IsRestorable(p.key, engine::PrefType::Int)) {
            ++skipped;
            continue;
        }
        touch(p.key);
        prefs.SetInt(p.key, p.val);
    }
    for (const auto& p : record.KeyValuesFloat) {
        if (!CloudRestoreKeys::IsRestorable(p.key, engine::PrefType::Float)) {
            ++skipped;
            continue;
        }
        touch(p.key);
        prefs.SetFloat(p.key, p.val);
    }
    if (skipped > 0) {
        engine::Log::Info(engine::Format(
            "[SavesProviderAndroid::Restore] {0} pairs left out: not values the saves store mirrors",
            skipped));
    }
    prefs.Save();
    if (prefs.HasPendingChanges()) {
        for (const auto& [key, value] : previous) {
            PutBack(prefs, key, value);
        }
        error = "the preference store could not commit the restored values";
        return false;
    }
    return true;
}

// Why a judged record may not be restored over this device's data as the offered save; empty when it may.
std::string RefusalOf(const CloudRecord& cloud, const SaveInfo& offered) {
    if (!cloud.record) {
        return cloud.error;
    }
    if (!cloud.level) {
        return "the record holds no achieved level";
    }
    if (*cloud.level != offered.Level) {
        return engine::Format("the record holds level {0}, not the offered {1}", *cloud.level, offered.Level);
    }
    if (*cloud.level < GlobalGameData::AchievedLevel()) {
        return engine::Format("the record's level {0} is below this device's {1}", *cloud.level,
                              GlobalGameData::AchievedLevel());
    }
    return {};
}

engine::Task<bool> RestoreRoutine(State state, engine::CancellationToken token, SaveInfo saveInfo) {
    if (!state->mIsInited) {
        co_return false;
    }
    engine::Log::Info("[SavesProviderAndroid::Restore] start");
    auto snapshot = std::static_pointer_cast<SavedGameMetadata>(saveInfo.MetaData);
    CloudRecord cloud;
    try {
        if (!snapshot || !snapshot->IsOpen()) {
            auto open = OpenSaveGame(state, token);
            if (!co_await open) {
                co_return false;
            }
            snapshot = state->mSaveGameCloud;
        }
        auto judging = ReadCloudRecord(state, snapshot, token);
        cloud = co_await judging;
    } catch (const engine::OperationCanceledException&) {
        co_return false;
    }
    engine::Log::Info(engine::Format("[SavesProviderAndroid::Restore] ReadBinaryData: {0}",
                                     platform::SavedGameRequestStatusName(cloud.status)));
    if (cloud.status != SavedGameRequestStatus::Success || cloud.empty) {
        co_return false;
    }
    // The record is refused whole or written whole: nothing of a record that fails a check lands.
    std::string error = RefusalOf(cloud, saveInfo);
    engine::PreferenceStore* prefs = engine::PreferenceStore::Current();
    if (error.empty() && !prefs) {
        error = "no preference store";
    }
    if (!error.empty() || !ApplyRecord(*prefs, *cloud.record, error)) {
        engine::Log::Error("[SavesProviderAndroid::Restore] failed: " + error);
        co_return false;
    }
    std::optional<SaveData>& record = cloud.record;
    // The restored record carries the other device's save id; this device's own goes up with the next save.
    const int ownId = Saves::GeneratedSaveID();
    if (ownId != -1) {
        record->DeleteKey(CloudRestoreKeys::kDeviceSaveIdKey);
        record->SetInt(CloudRestoreKeys::kDeviceSaveIdKey, ownId);
    }
    state->mSaveDataLocal = std::move(*record);
    engine::Log::Info("[SavesProviderAndroid::Restore] success");
    co_return true;
}

// [Listing]

engine::Task<std::vector<SaveInfo>> GetSavesRoutine(State state, engine::CancellationToken token) {
    std::vector<SaveInfo> saves;
    if (!state->mIsInited) {
        co_return saves;
    }
    engine::Log::Info("[SavesProviderAndroid::GetSaves] start");
    try {
        auto open = OpenSaveGame(state, token); // fresh, so another device's latest save is seen
        if (!co_await open) {
            co_return saves;
        }
    } catch (const engine::OperationCanceledException&) {
        co_return saves;
    }
    const std::shared_ptr<SavedGameMetadata> snapshot = state->mSaveGameCloud;
    CloudRecord cloud;
    try {
        auto judging = ReadCloudRecord(state, snapshot, token);
        cloud = co_await judging;
    } catch (const engine::OperationCanceledException&) {
        co_return saves;
    }
    if (cloud.status != SavedGameRequestStatus::Success) {
        engine::Log::Warning(
            std::string("[SavesProviderAndroid::GetSaves] the cloud file could not be read: ") +
            platform::SavedGameRequestStatusName(cloud.status));
        co_return saves;
    }
    if (cloud.empty) {
        co_return saves; // never committed
    }
    if (!cloud.record || !cloud.level) {
        engine::Log::Warning(
            "[SavesProviderAndroid::GetSaves] the cloud file holds no valid record with a level (" +
            (cloud.record ? std::string("no achieved level") : cloud.error) + "); no save is listed");
        co_return saves;
    }
    SaveInfo info;
    info.Level = *cloud.level;
    const std::string& description = snapshot->Description();
    int describedId = 0;
    int describedLevel = 0;
    if (SavesProviderAndroid::ParseDescription(description, describedId, describedLevel)) {
        info.ID = describedId;
        if (describedLevel != info.Level) {
            engine::Log::Warning(
                engine::Format("[SavesProviderAndroid::GetSaves] the description claims level "
                               "{0}, the data holds {1}; the data counts",
                               describedLevel, info.Level));
        }
    } else {
        info.ID = -1;
        for (const auto& p : cloud.record->KeyValuesInt) {
            if (p.key == CloudRestoreKeys::kDeviceSaveIdKey) {
                info.ID = p.val;
            }
        }
        engine::Log::Warning("[SavesProviderAndroid::GetSaves] the cloud file's description '" +
                             SaveData::LogExcerpt(description) +
                             "' is not an id and a level; the data counts");
    }
    info.SaveDate = SaneSaveDate(snapshot->LastModifiedTimestamp());
    info.MetaData = snapshot;
    engine::Log::Info(engine::Format("[SavesProviderAndroid::GetSaves] id: {0}; lvl: {1}; saveDate: {2};",
                                     info.ID, info.Level,
                                     engine::Clock::ToLocal(info.SaveDate).ToString("MM/dd/yyyy")));
    saves.push_back(std::move(info));
    co_return saves;
}

// [Start]

engine::Task<void> InitRoutine(State state, engine::CancellationToken token) {
    engine::Log::Info("[SavesProviderAndroid::Init] start");
    state->mIsSaveInProcess = false;
    state->mExistSaveQueries = false;

    const engine::PreferenceStore* prefs = engine::PreferenceStore::Current();
    const std::string local =
        prefs ? prefs->GetString(SavesProviderAndroid::kLocalCopyKey, "") : std::string();
    state->mSaveDataLocal = SaveData();
    if (!local.empty()) {
        std::string error;
        if (std::optional<SaveData> record = SaveData::Parse(local, error)) {
            state->mSaveDataLocal = std::move(*record);
        } else {
            // The next save writes a whole new copy; the start-up sync refills the record meanwhile.
            engine::Log::Warning("[SavesProviderAndroid::Init] the local copy is not a valid record (" +
                                 error + "); a new one is started");
        }
    }

    platform::GamesPlatform::Activate();
    struct SignIn {
        bool done = false;
        platform::SignInStatus status = platform::SignInStatus::Canceled;
    };
    auto signIn = std::make_shared<SignIn>();
    platform::GamesPlatform::Authenticate([signIn](platform::SignInStatus status) {
        signIn->status = status;
        signIn->done = true;
    });
    try {
        auto done = [signIn] { return signIn->done; };
        auto wait = engine::WaitUntil(std::move(done), token);
        co_await wait;
    } catch (const engine::OperationCanceledException&) {
        co_return; // not signed in
    }
    engine::Log::Info(std::string("[SavesProviderAndroid::Init] authenticate res: ") +
                      platform::SignInStatusName(signIn->status));
    if (signIn->status == platform::SignInStatus::Success) {
        state->mSavedGameClient = platform::GamesPlatform::SavedGameClient();
        state->mIsInited = state->mSavedGameClient != nullptr;
    }
}

} // namespace

SavesProviderAndroid::SavesProviderAndroid() : m_state(std::make_shared<State>()) {}

SavesProviderAndroid::~SavesProviderAndroid() = default;

engine::Task<void> SavesProviderAndroid::Init(engine::CancellationToken token) {
    return InitRoutine(m_state, std::move(token));
}

void SavesProviderAndroid::SetInt(const std::string& key, int value) {
    if (m_state->mIsInited) {
        m_state->mSaveDataLocal.SetInt(key, value);
    }
}

void SavesProviderAndroid::SetString(const std::string& key, const std::string& value) {
    if (m_state->mIsInited) {
        m_state->mSaveDataLocal.SetString(key, value);
    }
}

void SavesProviderAndroid::SetFloat(const std::string& key, float value) {
    if (m_state->mIsInited) {
        m_state->mSaveDataLocal.SetFloat(key, value);
    }
}

void SavesProviderAndroid::DeleteKey(const std::string& key) {
    if (m_state->mIsInited) {
        m_state->mSaveDataLocal.DeleteKey(key);
    }
}

void SavesProviderAndroid::Save(engine::CancellationToken token, std::function<void(bool)> completion) {
    SaveRoutine(m_state, std::move(token), std::move(completion)).Forget();
}

engine::Task<bool> SavesProviderAndroid::Restore(engine::CancellationToken token, SaveInfo saveInfo) {
    return RestoreRoutine(m_state, std::move(token), std::move(saveInfo));
}

engine::Task<std::vector<SaveInfo>> SavesProviderAndroid::GetSaves(engine::CancellationToken token) {
    return GetSavesRoutine(m_state, std::move(token));
}

bool SavesProviderAndroid::IsSignedIn() const {
    return m_state->mIsInited;
}

bool SavesProviderAndroid::IsSaveInProcess() const {
    return m_state->mIsSaveInProcess;
}

std::string SavesProviderAndroid::RecordJson() const {
    return m_state->mSaveDataLocal.ToJson();
}

std::string SavesProviderAndroid::Description(int saveId, int level) {
    return engine::Format("{0}_{1}", saveId, level);
}

bool SavesProviderAndroid::ParseDescription(std::string_view description, int& saveId, int& level) {
    const std::vector<std::string> parts = engine::Split(description, '_');
    int id = 0;
    int lvl = 0;
    if (parts.size() != 2 || !engine::ParseInt(parts[0], id) || !engine::ParseInt(parts[1], lvl)) {
        return false;
    }
    saveId = id;
    level = lvl;
    return true;
}

std::vector<uint8_t> SavesProviderAndroid::StringToBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string SavesProviderAndroid::BytesToString(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}
