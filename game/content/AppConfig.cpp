/*
 * Supplies the content roots by forwarding to FileUtils.
 */
#include "content/AppConfig.h"

#include "content/FileUtils.h"
#include "engine/io/FileSystem.h"

namespace quillmoor::content {

std::string AppConfig::GetWebStreamingAssetsPath() {
    return FileUtils::GetWebStreamingAssetsPath();
}

std::string AppConfig::GetLocalStreamingAssetsPath() {
    return FileUtils::GetLocalStreamingAssetsPath();
}

std::string AppConfig::GetDLCPath() {
    // The root stays a plain path for the folder check and creation; only the returned text gets
    // the closing slash and the URL form.
    const std::string root = FileUtils::GetDLCPath();
    if (!engine::FileSystem::DirectoryExists(root)) {
        engine::FileSystem::CreateDirectory(root);
    }
    return FileUtils::FileUrl(root + "/");
}

} // namespace quillmoor::content
