#pragma once
// The download workers: each copies one level's content from the content server into the cache. The scene
// worker fetches the scene bundle and its manifest; the preview workers one preview picture (active or
// hidden) and its manifest; the both-previews worker runs the two preview workers. Every worker is keyed by
// (level, level type) and at most one of a class runs per key: a later request joins it and is called back
// with the same result, in arrival order; a request after the worker has called back starts a new one.
//
// A download counts only when both bodies came and the content matches its manifest's size and SHA-256 (a
// copy corrupted on the server is rejected, nothing is written, and the caller fetches again later). The
// checks, the writes and the deletes run on the worker pool, one job at a time per worker; the main thread
// polls their flags. The pair is replaced manifest-last (ContentStore), so the cache never holds a pair that
// counts as present but is incomplete.
//
// Before it writes, the scene worker deletes the type's cached scenes that lie more than the scene window
// behind (Regular: behind the achieved level; other types: behind the level being downloaded). What to
// delete is decided on the main thread, from a listing made on the pool: never a level that is being
// downloaded, held by the scene gate or selected for play; only the list goes back to the pool. At the end it
// asks the engine to release the textures and sprites no longer referenced and waits for that.
//
// Main thread only.
#include <functional>
#include <memory>

#include "content/contracts/LevelTypes.h"
#include "engine/base/Event.h"

namespace quillmoor::content {

using DownloadCallback = std::function<void(bool)>;

class DLCLoadSceneWorker {
public:
    static void DownloadBundle(int level, LevelTypes levelType, DownloadCallback callback);
    // (level, type, progress 0..1): the mean of the bundle's and the manifest's download progress.
    static inline engine::Event<int, LevelTypes, float> OnLoadProgressChangedEvent;
    // Whether a scene worker of that key runs.
    static bool IsRunning(int level, LevelTypes levelType);
    // A key the clean-up must spare while held (the scene gate holds the level it is passing). Counted.
    static void HoldKey(int level, LevelTypes levelType);
    static void ReleaseKey(int level, LevelTypes levelType);
    static void ResetForTests();
};

class DLCLoadPreviewActiveWorker {
public:
    static void DownloadBundle(int level, LevelTypes levelType, DownloadCallback callback);
    static inline engine::Event<int, LevelTypes, float> OnLoadProgressChangedEvent;
    // Both files this worker writes are present.
    static bool ImagesBundleLoaded(int num, LevelTypes levelType);
};

class DLCLoadPreviewHiddenWorker {
public:
    static void DownloadBundle(int level, LevelTypes levelType, DownloadCallback callback);
    static inline engine::Event<int, LevelTypes, float> OnLoadProgressChangedEvent;
    static bool ImagesBundleLoaded(int num, LevelTypes levelType);
};

// Both previews through the two preview workers; true only when both succeeded.
class DLCLoadPreviewBothWorker {
public:
    static void DownloadBundle(int level, LevelTypes levelType, DownloadCallback callback);
};

} // namespace quillmoor::content
