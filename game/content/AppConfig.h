#pragma once
// The roots that the text and save-to-cache loads of the source loader use; twins of FileUtils' with the
// cache root in URL form.
#include <string>

namespace quillmoor::content {

class AppConfig {
public:
    static std::string GetWebStreamingAssetsPath();
    static std::string GetLocalStreamingAssetsPath();
    // "file://" + the cache root + "/"; creates the cache folder first when it is missing.
    static std::string GetDLCPath();
};

} // namespace quillmoor::content
