#pragma once
// Serves preview requests (TextureLoadRequest) from preview bundle files: opens the file, takes its sprite
// and hands it to every request for that file that is still active, in arrival order. Requests for the same
// file share one open; a load nobody wants any more stops before the open or while its assets load. A
// failed open answers the requests still waiting with no sprite (they are never left waiting), and a later
// request tries again. Main thread only.
#include <string>

#include "content/contracts/TextureLoadRequest.h"

namespace quillmoor::content {

class TextureLoadHelper {
public:
    // From the packaged bundle root + the request's Path.
    static void LoadTextureFromBundleLocalStreamingAssets(TextureLoadRequestPtr loadRequest);
    // From the cache bundle root + the request's Path.
    static void LoadTextureFromBundleLocalDLC(TextureLoadRequestPtr loadRequest);
    // Drops the path's inactive requests; false (and the path forgotten) when none is left.
    static bool ExistsActiveRequests(const std::string& path);
    // Whether a load of that full path is under way (tests).
    static bool IsLoading(const std::string& path);

    static void ResetForTests();
};

} // namespace quillmoor::content
