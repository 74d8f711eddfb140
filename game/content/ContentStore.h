#pragma once
// The cache's file work, run on the engine's worker pool so that the main thread never writes, deletes or
// hashes a content file: it starts a job and polls the job's flag once a frame.
//
// A content file and its manifest ("<file>.manifest") are replaced in this order: the old manifest is
// removed first, the content is written (atomically: temporary file, then rename), the manifest last. So at
// every instant, even when the process is killed, a pair that has its manifest is complete, and a copy
// without one counts as absent and is fetched again.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillmoor::content {

// The flag a pool job sets when it has ended; `ok` is its result, readable once `done`.
struct PoolJob {
    std::atomic<bool> done{false};
    std::atomic<bool> ok{false};
    bool IsDone() const { return done.load(std::memory_order_acquire); }
};

class ContentStore {
public:
    // Runs `work` on the worker pool; the job is done once it has returned (an exception counts as false).
    static std::shared_ptr<PoolJob> Run(std::function<bool()> work);

    // Whether `content` matches the manifest text (its size and SHA-256). False with the reason in *why.
    static bool MatchesManifest(const std::vector<uint8_t>& content, const std::vector<uint8_t>& manifest,
                                std::string* why);
    // Replaces the pair at `path` as described above; creates the folder first. False, with the reason in
    // *why, when a step failed (no manifest is left beside an incomplete copy then). Pool thread.
    static bool ReplacePair(const std::string& path, const std::vector<uint8_t>& content,
                            const std::vector<uint8_t>& manifest, std::string* why);
};

} // namespace quillmoor::content
