#pragma once
// The cloud saved-games service's client: open a named file (creating it when absent), read its bytes, commit
// new bytes with a new description. Every callback runs on the main thread, exactly once, never inside the
// call that started the request.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/SavedGameMetadata.h"
#include "platform/SavedGameTypes.h"

namespace platform {

using SavedGameOpenCallback = std::function<void(SavedGameRequestStatus, std::shared_ptr<SavedGameMetadata>)>;
using SavedGameReadCallback = std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)>;
using SavedGameCommitCallback = SavedGameOpenCallback;

class ISavedGameClient {
public:
    virtual ~ISavedGameClient() = default;

    // Opens the file, settling any conflict with `strategy` first. A file nobody committed yet opens as an
    // empty snapshot (no description, revision 0). On failure the snapshot is null.
    virtual void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                                     ConflictResolutionStrategy strategy,
                                                     SavedGameOpenCallback callback) = 0;
    // The bytes of an open snapshot as they were when it was opened.
    virtual void ReadBinaryData(std::shared_ptr<SavedGameMetadata> snapshot,
                                SavedGameReadCallback callback) = 0;
    // Stores the bytes and the description. The snapshot is closed afterwards whatever the outcome; on
    // success the callback gets the file as it now stands (closed), which is another device's version when
    // that one was saved more recently than this commit.
    virtual void CommitUpdate(std::shared_ptr<SavedGameMetadata> snapshot, SavedGameMetadataUpdate update,
                              std::vector<uint8_t> data, SavedGameCommitCallback callback) = 0;
};

} // namespace platform
