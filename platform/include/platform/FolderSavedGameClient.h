#pragma once
// The saved-games service kept in a folder, so that several data folders (devices) sharing one cloud folder
// see each other's saves. Each saved game is one file "<name>.savedgame" (a JSON record of its revision,
// modification time, description and base64 bytes) replaced by an atomic rename, so a reader never sees half
// of a commit; commits hold an exclusive lock on "<name>.lock" (flock) across read, settle and write, so two
// processes committing at once never lose or mix a version. File work runs on the thread pool; callbacks are
// posted to the main thread.
//
// Conflicts: a commit made from an older revision than the one stored (another device committed after this
// one opened) is settled by modification time: the later one stays. A file that cannot be read as a saved
// game opens as an empty snapshot and is moved aside ("<name>.savedgame.corrupt-<ticks>") by the next commit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ISavedGameClient.h"

namespace platform {

class FolderSavedGameClient final : public ISavedGameClient {
public:
    // The service's limit on one file's bytes.
    static constexpr size_t kMaxDataBytes = size_t{3} * 1024 * 1024;
    static constexpr size_t kMaxFilenameLength = 100;
    static constexpr const char* kFileExtension = ".savedgame";
    static constexpr const char* kLockExtension = ".lock";

    explicit FolderSavedGameClient(std::string folder);

    const std::string& Folder() const { return m_folder; }
    // Letters, digits, '_', '-' and '.', not starting with '.', 1 to kMaxFilenameLength characters.
    static bool IsValidFilename(const std::string& filename);

    void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                             ConflictResolutionStrategy strategy,
                                             SavedGameOpenCallback callback) override;
    void ReadBinaryData(std::shared_ptr<SavedGameMetadata> snapshot, SavedGameReadCallback callback) override;
    void CommitUpdate(std::shared_ptr<SavedGameMetadata> snapshot, SavedGameMetadataUpdate update,
                      std::vector<uint8_t> data, SavedGameCommitCallback callback) override;

private:
    static std::shared_ptr<SavedGameMetadata> MakeSnapshot(const std::string& filename,
                                                           std::string description, int64_t modifiedTicks,
                                                           int64_t revision, bool open,
                                                           std::vector<uint8_t> data);

    std::string m_folder;
};

} // namespace platform
