#pragma once
// The saves store's cloud provider over the platform's saved-games service. It keeps the cloud record in
// memory (every write and delete of the store while signed in), stores it on the device as JSON at every save
// ("quillmoor_android_save_data") and uploads it to the one cloud file
// "quillmoor_vale_warden_game_save_data", described "{save id}_{achieved level}". The level of a cloud save
// is the one its data holds once the whole record has passed the restore's checks; the description is only
// read for the id, since whoever committed the file wrote it. A save never replaces a cloud file whose level
// is higher than this device's. Commits run one at a time; saves asked for during a commit share one further
// commit. The listing offers the cloud file's save when its record is valid; a restore checks the whole cloud
// record (and that it is the offered level, not below this device's) before it changes anything, then wipes
// and writes the mirrored keys in one preference-store transaction. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/saves/ISavesProvider.h"

class SavesProviderAndroid final : public ISavesProvider {
public:
    static constexpr const char* kCloudFileName = "quillmoor_vale_warden_game_save_data";
    static constexpr const char* kLocalCopyKey = "quillmoor_android_save_data";

    SavesProviderAndroid();
    ~SavesProviderAndroid() override;

    engine::Task<void> Init(engine::CancellationToken token) override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetFloat(const std::string& key, float value) override;
    void Save(engine::CancellationToken token, std::function<void(bool)> completion) override;
    void DeleteKey(const std::string& key) override;
    engine::Task<bool> Restore(engine::CancellationToken token, SaveInfo saveInfo) override;
    engine::Task<std::vector<SaveInfo>> GetSaves(engine::CancellationToken token) override;

    bool IsSignedIn() const;
    bool IsSaveInProcess() const;
    // The in-memory cloud record as its document.
    std::string RecordJson() const;

    // "{0}_{1}": the device save id and the achieved level.
    static std::string Description(int saveId, int level);
    // Two decimal integers joined by "_"; false for anything else.
    static bool ParseDescription(std::string_view description, int& saveId, int& level);

    static std::vector<uint8_t> StringToBytes(std::string_view text);
    static std::string BytesToString(const std::vector<uint8_t>& bytes);

    struct State; // opaque; shared with the running tasks, which may outlive the provider by a few frames

private:
    std::shared_ptr<State> m_state;
};
