/*
 * Runs work on the thread pool, checks content bytes against their manifest, and replaces a
 * content file together with its manifest on disk. The outcome of pool work comes back through a
 * shared job. The check and the replacement are separate steps: ReplacePair does not verify the
 * pair it is given.
 */
#include "content/ContentStore.h"

#include <exception>
#include <string_view>

#include "engine/base/ThreadPool.h"
#include "engine/content/ContentFile.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Manifest.h"

namespace quillmoor::content {

std::shared_ptr<PoolJob> ContentStore::Run(std::function<bool()> work) {
    // The caller and the queued work share ownership of the job, so the caller may drop it early.
    auto job = std::make_shared<PoolJob>();
    engine::ThreadPool::Run([job, work = std::move(work)] {
        bool ok = false;
        try {
            ok = work();
        } catch (const std::exception&) {
            ok = false;
        }
        job->ok.store(ok, std::memory_order_relaxed);
        // Release order publishes `ok`: a thread that sees `done` as true through an acquire load
        // also sees the final `ok`.
        job->done.store(true, std::memory_order_release);
    });
    return job;
}

bool ContentStore::MatchesManifest(const std::vector<uint8_t>& content, const std::vector<uint8_t>& manifest,
                                   std::string* why) {
    const std::string_view text(reinterpret_cast<const char*>(manifest.data()), manifest.size());
    std::optional<engine::Manifest> parsed = engine::Manifest::Parse(text);
    if (!parsed) {
        *why = "the manifest is malformed";
        return false;
    }
    // The size goes first, so a cut-off file is refused without comparing its hash.
    if (parsed->contentSize != content.size()) {
        *why =
            "size " + std::to_string(content.size()) + " instead of " + std::to_string(parsed->contentSize);
        return false;
    }
    if (!parsed->Matches(content)) {
        *why = "the SHA-256 differs from the manifest's";
        return false;
    }
    return true;
}

bool ContentStore::ReplacePair(const std::string& path, const std::vector<uint8_t>& content,
                               const std::vector<uint8_t>& manifest, std::string* why) {
    const std::string manifestPath = engine::ContentFile::ManifestPath(path);
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && !engine::FileSystem::CreateDirectory(path.substr(0, slash))) {
        *why = "cannot create the folder of " + path;
        return false;
    }
    // The old manifest goes before the content changes and the new one comes last, so an
    // interruption between the steps leaves content without a manifest rather than new content
    // beside the old manifest.
    if (!engine::FileSystem::Delete(manifestPath)) {
        *why = "cannot remove the old manifest " + manifestPath;
        return false;
    }
    if (!engine::FileSystem::WriteAllBytes(path, content)) {
        *why = "cannot write " + path;
        return false;
    }
    if (!engine::FileSystem::WriteAllBytes(manifestPath, manifest)) {
        *why = "cannot write " + manifestPath;
        return false;
    }
    return true;
}

} // namespace quillmoor::content
