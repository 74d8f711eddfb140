/*
 * Moves level bundles from the content server into the local cache, with one coroutine per (level,
 * type) key. A request first looks in its class's registry: if the key is already there its
 * callback joins that worker, otherwise a new worker is registered and its routine started. The
 * routine fetches bundle and manifest one after the other, passes the bodies to pool jobs for
 * checking and writing, and ends in Finish, which unregisters the worker and answers the callers.
 * The registries and held keys are plain globals without a lock, so they are touched on the main
 * thread only; pool jobs get shared pointers and paths instead. A routine has to reach Finish on
 * every path, or its key would stay registered and later callers would join a worker that never
 * answers.
 */
#include "content/DLCLoadWorkers.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/ContentNames.h"
#include "content/ContentStore.h"
#include "content/FileUtils.h"
#include "content/LevelsTypesSet.h"
#include "content/SourceLoader.h"
#include "core/net/InternetChecker.h"
#include "core/state/ConfigsManager.h"
#include "core/state/GlobalGameData.h"
#include "core/util/Coroutiner.h"
#include "core/util/VXTools.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/ContentFile.h"
#include "engine/core/Routine.h"
#include "engine/io/FileSystem.h"
#include "engine/render/UnusedAssets.h"

namespace quillmoor::content {

namespace {

using engine::Routine;
using DownloadResult = SourceLoader::DownloadResult;
using ProgressEvent = engine::Event<int, LevelTypes, float>;

// One running download, shared by the callers that asked for its key. The registry and the running
// routine both hold it, so it outlives its removal from the registry.
struct Worker {
    int Level = 0;
    LevelTypes LevelType = LevelTypes::Regular;
    float mLoadProgressManifest = 0;
    float mLoadProgressBundle = 0;
    // In arrival order. Entries may be empty functions, which is why Finish tests each one before
    // the call.
    std::vector<DownloadCallback> mCompleteCallbacks;
    ProgressEvent* progressEvent = nullptr; // the class's; none for the both-previews worker

    // Each file counts for half, whatever its size: a bundle at 0.5 with the manifest still at 0
    // gives 0.25, and a finished bundle alone gives 0.5.
    float LoadProgress() const { return (mLoadProgressManifest + mLoadProgressBundle) / 2; }
    void UpdateProgress() const {
        if (progressEvent) {
            progressEvent->Raise(Level, LevelType, LoadProgress());
        }
    }
};
using WorkerPtr = std::shared_ptr<Worker>;
using Registry = std::vector<WorkerPtr>; // a class's sActiveWorkers

// One registry per worker class, so the same key can run as a scene, an active preview and a
// hidden preview at once.
Registry s_sceneWorkers;
Registry s_activeWorkers;
Registry s_hiddenWorkers;
Registry s_bothWorkers;
// Number of holds per key. An entry exists only while its count is above zero, because the
// clean-up tests for the entry and not for the number.
std::map<std::pair<int, LevelTypes>, int> s_heldKeys;

// Level and type must both match, since the same level number occurs in several types.
WorkerPtr Find(const Registry& registry, int level, LevelTypes type) {
    for (const WorkerPtr& w : registry) {
        if (w->Level == level && w->LevelType == type) {
            return w;
        }
    }
    return nullptr;
}

// The new worker when the caller has to run it; null when the call joined a running one.
WorkerPtr StartOrJoin(Registry& registry, ProgressEvent* progressEvent, int level, LevelTypes type,
                      DownloadCallback callback) {
    if (WorkerPtr running = Find(registry, level, type)) {
        running->mCompleteCallbacks.push_back(std::move(callback));
        return nullptr;
    }
    auto w = std::make_shared<Worker>();
    w->Level = level;
    w->LevelType = type;
    w->progressEvent = progressEvent;
    w->mCompleteCallbacks.push_back(std::move(callback));
    // Registered before the caller starts the routine, so a second request made in the same frame
    // already finds it and joins.
    registry.push_back(w);
    return w;
}

// Leaves the registry and calls back in the same step, so a later caller starts a new worker.
void Finish(Registry& registry, const WorkerPtr& w, bool result) {
    // Unregistering comes before the callbacks: a callback that asks for the same key again must
    // get a new worker, not join this one, whose callbacks have already been taken.
    std::erase(registry, w);
    // The loop runs over a local list, so nothing a callback does to the worker or the registry
    // can disturb it.
    std::vector<DownloadCallback> callbacks = std::move(w->mCompleteCallbacks);
    w->mCompleteCallbacks.clear();
    for (const DownloadCallback& callback : callbacks) {
        if (callback) {
            callback(result);
        }
    }
}

// [Downloads]

struct Fetched {
    bool done = false;
    std::shared_ptr<DownloadResult> body;
};

// Ends when the loader has called back, with success or without; the caller judges the outcome
// with HasBody. Strings and callbacks are taken by value because they have to live in the
// coroutine across the wait.
Routine Fetch(std::string url, bool tryRepeat, std::function<void(float)> progress,
              std::shared_ptr<Fetched> out) {
    SourceLoader loader;
    loader.LoadData(std::move(url), tryRepeat, std::move(progress), [out](std::shared_ptr<DownloadResult> r) {
        out->body = std::move(r);
        out->done = true;
    });
    auto arrived = [out] { return out->done; };
    engine::RoutineWait wait = engine::Wait::Until(arrived);
    co_await std::move(wait);
}

// A missing result and an empty one both count as a failed download.
bool HasBody(const Fetched& f) {
    return f.body && !f.body->bytes.empty();
}

// The completion callback ignores the exception it is given, so a failed release ends the wait too
// and cannot hold up the worker.
Routine ReleaseUnusedAssets() {
    auto done = std::make_shared<bool>(false);
    engine::UnloadUnusedAssets().Forget([done](std::exception_ptr) { *done = true; });
    auto released = [done] { return *done; };
    engine::RoutineWait wait = engine::Wait::Until(released);
    co_await std::move(wait);
}

// [Clean-up of old cached scenes]

struct Listing {
    std::vector<std::string> files; // names directly in the folder; written on the pool before `done`
    std::string why;
};

// A type without a level set gives 0, so its clean-up threshold becomes the downloaded level
// itself.
int ScenesToCache(LevelTypes type) {
    if (type == LevelTypes::Regular) {
        return GlobalGameData::DLC_ScenesToCache();
    }
    const LevelsTypesSet::LevelTypeSet* sets = LevelsTypesSet::GetLevelSets(type);
    return sets ? sets->dlc_scenes_to_cache : 0;
}

// The cached files of levels below the threshold, decided on the main thread: the configuration manager's
// table maps a file's name (case-insensitively: files are written under the lower-case name) to its level;
// a temporary file left by an interrupted write counts as its level's; names of no level count as 0.
std::vector<std::string> OldScenes(const std::string& folder, const std::vector<std::string>& files,
                                   const Worker& w) {
    // First level that stays. Regular with achieved level 20 and 5 scenes to cache gives 15: level
    // 14 may go, level 15 stays. Another type downloading level 8 with 3 to cache gives 5,
    // whatever the achieved level is.
    const int threshold = w.LevelType == LevelTypes::Regular
                              ? GlobalGameData::AchievedLevel() - ScenesToCache(w.LevelType)
                              : w.Level - ScenesToCache(w.LevelType);
    std::vector<std::string> victims;
    // Near the start of a type nothing is old enough. Beyond this point the threshold is at least
    // 1, so files that count as level 0 do fall below it.
    if (threshold <= 0) {
        return victims;
    }
    std::unordered_map<std::string, int> levels;
    for (const auto& [key, level] : ConfigsManager::SceneNameLevelDict()) {
        // The table covers several types, while the folder being cleaned belongs to this one.
        if (key.LevelType == w.LevelType) {
            levels.emplace(engine::ToLower(key.SceneName), level);
        }
    }
    // With an empty table every file would count as level 0 and the whole folder would be deleted,
    // so a missing table stops the clean-up.
    if (levels.empty()) {
        engine::Log::Warning("[DLCLoadSceneWorker] no scene table for " + ToString(w.LevelType) +
                             ": nothing is cleaned up");
        return victims;
    }
    // Levels that stay even below the threshold. A Regular download can itself be far behind the
    // achieved level, for instance when an old level is replayed, so its own level is among them.
    // The `level > 0` test keeps a selected level of 0 from sparing all the files that belong to
    // no level.
    const auto spared = [&w](int level) {
        if (level == w.Level || DLCLoadSceneWorker::IsRunning(level, w.LevelType) ||
            s_heldKeys.contains({level, w.LevelType})) {
            return true;
        }
        return level > 0 && GlobalGameData::SelectedLevelType == w.LevelType &&
               GlobalGameData::SelectedLevel() == level;
    };
    for (const std::string& file : files) {
        std::string base = file;
        // The temporary suffix is cut before the manifest suffix because it stands last:
        // "a.manifest.tmp-1" becomes "a.manifest" and then "a". In the other order the manifest
        // suffix would not be at the end and the name would not be found.
        if (size_t temp = base.find(".tmp-"); temp != std::string::npos) {
            base.resize(temp);
        }
        if (engine::EndsWith(base, ContentNames::kManifestSuffix)) {
            base.resize(base.size() - ContentNames::kManifestSuffix.size());
        }
        auto it = levels.find(engine::ToLower(base));
        // A name that is not in the table gets level 0 and is therefore removed, which clears out
        // scenes that no level uses any more.
        const int level = it == levels.end() ? 0 : it->second;
        if (level < threshold && !spared(level)) {
            // Built from the listed name and not from the shortened one, so the manifest or the
            // temporary file itself is deleted.
            const std::string path = folder + "/" + file;
            engine::Log::Info("[DLCLoadSceneWorker] Going to del file: " + path);
            victims.push_back(path);
        }
    }
    return victims;
}

// [Routines]

Routine SceneDownload(WorkerPtr w) {
    engine::Log::Info("[DLCLoader::downloadBundleCoroutine]");
    const std::string root = FileUtils::GetDLCPath();
    engine::Log::Info("[downloadBundle] dlcPath: " + root);
    const std::string sceneName = GlobalGameData::GetSceneNameByLevel(w->Level, w->LevelType);
    const std::string file = ContentNames::SceneFileName(sceneName);
    bool result = false;
    if (file.empty()) {
        engine::Log::Error("[DLC_LOADER bundle not loaded!!!]bundles/scenes/" + sceneName +
                           " (no usable scene name)");
    } else {
        const std::string server =
            vxtools::VXTools::PathCombine(FileUtils::GetWebPathBundles(), ContentNames::ScenePath(sceneName));
        const std::string typeFolder = root + "/bundles/scenes/" + ContentNames::TypeFolder(w->LevelType);
        engine::Log::Info("[DLC_LOADER now loading:" + server + "]");

        auto bundle = std::make_shared<Fetched>();
        // The bundle comes first here, so the combined progress climbs from 0 to 0.5 with it and
        // from 0.5 to 1 with the manifest.
        Routine bundleFetch = Fetch(
            server, true,
            [w](float p) {
                w->mLoadProgressBundle = p;
                w->UpdateProgress();
            },
            bundle);
        co_await std::move(bundleFetch);
        auto manifest = std::make_shared<Fetched>();
        Routine manifestFetch = Fetch(
            server + std::string(ContentNames::kManifestSuffix), false,
            [w](float p) {
                w->mLoadProgressManifest = p;
                w->UpdateProgress();
            },
            manifest);
        co_await std::move(manifestFetch);

        // A bundle without its manifest cannot be checked, so one missing body rejects both.
        if (!HasBody(*bundle) || !HasBody(*manifest)) {
            engine::Log::Info("[DLC_LOADER bundle not loaded!!!]bundles/scenes/" + sceneName);
        } else {
            auto listing = std::make_shared<Listing>();
            // The pool jobs capture these pointers, so the bytes stay alive and are not copied
            // while a job reads them.
            std::shared_ptr<DownloadResult> content = bundle->body;
            std::shared_ptr<DownloadResult> marker = manifest->body;
            // The check runs before the folder is even listed, so a damaged download costs no
            // cached scene.
            std::shared_ptr<PoolJob> check = ContentStore::Run([content, marker, listing, typeFolder] {
                if (!ContentStore::MatchesManifest(content->bytes, marker->bytes, &listing->why)) {
                    return false;
                }
                for (const std::string& name : engine::FileSystem::List(typeFolder)) {
                    // Keeps files only; a subfolder in the listing must not become a candidate for
                    // deletion.
                    if (engine::FileSystem::FileExists(typeFolder + "/" + name)) {
                        listing->files.push_back(name);
                    }
                }
                return true;
            });
            co_await check;
            if (!check->ok) {
                engine::Log::Error("[DLCLoadSceneWorker] rejected bundles/scenes/" + sceneName + ": " +
                                   listing->why);
            } else {
                // Chosen here and not in the pool job because OldScenes reads the registries, the
                // held keys and the game state, which belong to the main thread.
                auto victims =
                    std::make_shared<std::vector<std::string>>(OldScenes(typeFolder, listing->files, *w));
                // One slot per victim, sized before the job starts. The job fills the slots and
                // the main thread reads them after the await.
                auto deleted = std::make_shared<std::vector<char>>(victims->size(), 0);
                if (!victims->empty()) {
                    std::shared_ptr<PoolJob> cleanUp = ContentStore::Run([victims, deleted] {
                        for (size_t i = 0; i < victims->size(); ++i) {
                            (*deleted)[i] = engine::FileSystem::Delete((*victims)[i]) ? 1 : 0;
                        }
                        // True even if some deletes failed: an old file that stays behind must not
                        // prevent the new scene from being written.
                        return true;
                    });
                    co_await cleanUp;
                    for (size_t i = 0; i < victims->size(); ++i) {
                        if ((*deleted)[i]) {
                            engine::Log::Info("[DLCLoadSceneWorker] File deleted: " + (*victims)[i]);
                        }
                    }
                }
                const std::string target = typeFolder + "/" + file;
                auto why = std::make_shared<std::string>();
                std::shared_ptr<PoolJob> write = ContentStore::Run([target, content, marker, why] {
                    return ContentStore::ReplacePair(target, content->bytes, marker->bytes, why.get());
                });
                bundle.reset();
                manifest.reset();
                co_await write;
                result = write->ok;
                if (!result) {
                    engine::Log::Error("[DLCLoadSceneWorker] write to file error: " + *why);
                }
            }
        }
    }
    // Runs after failures as well. The callers are answered only once it has ended.
    Routine release = ReleaseUnusedAssets();
    co_await std::move(release);
    // Sets the bar to exactly 1 before the callbacks run, whatever value the last download step
    // reported.
    if (result) {
        w->mLoadProgressManifest = 1;
        w->mLoadProgressBundle = 1;
        w->UpdateProgress();
    }
    Finish(s_sceneWorkers, w, result);
}

// Path relative to the cache root, or empty when the level has no usable preview name. Callers
// have to test for empty before they join it to a folder.
std::string PreviewFile(int level, LevelTypes type, bool active) {
    const std::string relative =
        ContentNames::PreviewPath(GlobalGameData::GetSceneNameByLevel(level, type), type, active);
    return relative.empty() ? std::string() : "bundles/" + relative;
}

bool PreviewCached(int level, LevelTypes type, bool active) {
    const std::string file = PreviewFile(level, type, active);
    return !file.empty() && engine::ContentFile::IsPresent(FileUtils::GetDLCPath() + "/" + file);
}

// Serves both picture kinds; `active` selects the file name, the log prefix and the registry.
// Unlike the scene routine it waits for a connection first, fetches the manifest before the
// picture, and has no clean-up of older files.
Routine PreviewDownload(WorkerPtr w, bool active) {
    engine::Log::Info("[DLCLoader::downloadBundleCoroutine]");
    // There is no time limit: while the device is offline the worker stays registered, and callers
    // that join it are answered only after the connection is back.
    engine::RoutineWait online = engine::Wait::Until(&InternetChecker::InternetAvailable);
    co_await std::move(online);
    const std::string prefix =
        active ? "[DLCLoadPreviewActiveWorlker] dlcPath: " : "[DLCLoadPreviewHiddenWorlker] dlcPath: ";
    const std::string root = FileUtils::GetDLCPath();
    engine::Log::Info(prefix + root);
    const std::string filePath = PreviewFile(w->Level, w->LevelType, active);
    bool result = false;
    if (filePath.empty()) {
        engine::Log::Error("[DLC_LOADER bundle not loaded!!!] no preview name for level " +
                           engine::ToText(w->Level) + " of " + ToString(w->LevelType));
    } else {
        // Cuts the leading "bundles/" (8 characters), because the web path already points to the
        // bundles: "bundles/images/a" is requested as "images/a".
        const std::string server = vxtools::VXTools::PathCombine(
            FileUtils::GetWebPathBundles(), filePath.substr(std::string("bundles/").size()));
        engine::Log::Info(prefix + root + "/bundles/images/previews/");
        engine::Log::Info("[DLC_LOADER now loading:" + server + "]");
        auto manifest = std::make_shared<Fetched>();
        Routine manifestFetch = Fetch(
            server + std::string(ContentNames::kManifestSuffix), false,
            [w](float p) {
                w->mLoadProgressManifest = p;
                w->UpdateProgress();
            },
            manifest);
        co_await std::move(manifestFetch);
        auto bundle = std::make_shared<Fetched>();
        Routine bundleFetch = Fetch(
            server, true,
            [w](float p) {
                w->mLoadProgressBundle = p;
                w->UpdateProgress();
            },
            bundle);
        co_await std::move(bundleFetch);
        if (!HasBody(*bundle) || !HasBody(*manifest)) {
            engine::Log::Info("[DLC_LOADER bundle not loaded!!!]" + filePath);
        } else {
            const std::string target = root + "/" + filePath;
            std::shared_ptr<DownloadResult> content = bundle->body;
            std::shared_ptr<DownloadResult> marker = manifest->body;
            auto why = std::make_shared<std::string>();
            std::shared_ptr<PoolJob> write = ContentStore::Run([target, content, marker, why] {
                // The && stops at a failed check, so the cached pair is not touched, and *why
                // carries the reason of the step that failed.
                return ContentStore::MatchesManifest(content->bytes, marker->bytes, why.get()) &&
                       ContentStore::ReplacePair(target, content->bytes, marker->bytes, why.get());
            });
            bundle.reset();
            manifest.reset();
            co_await write;
            result = write->ok;
            if (!result) {
                engine::Log::Error("[DLCLoadPreviewWorker] write to file error:" + *why);
            }
        }
    }
    if (result) {
        w->mLoadProgressManifest = 1;
        w->mLoadProgressBundle = 1;
        w->UpdateProgress();
    }
    // Has to be the registry that DownloadPreview was given for this kind; erasing from the other
    // one would leave the worker registered.
    Finish(active ? s_activeWorkers : s_hiddenWorkers, w, result);
}

// A picture that is already cached is answered inside the DownloadBundle call, so the results
// exist before either call is made. Separate done flags tell a failed picture from one still under
// way.
Routine BothDownload(WorkerPtr w) {
    struct Results {
        bool activeDone = false, hiddenDone = false, active = false, hidden = false;
    };
    auto results = std::make_shared<Results>();
    DLCLoadPreviewActiveWorker::DownloadBundle(w->Level, w->LevelType, [results](bool ok) {
        results->active = ok;
        results->activeDone = true;
    });
    DLCLoadPreviewHiddenWorker::DownloadBundle(w->Level, w->LevelType, [results](bool ok) {
        results->hidden = ok;
        results->hiddenDone = true;
    });
    // Waits for both even when the first has failed, so the callers get one final answer.
    auto both = [results] { return results->activeDone && results->hiddenDone; };
    engine::RoutineWait wait = engine::Wait::Until(both);
    co_await std::move(wait);
    Finish(s_bothWorkers, w, results->active && results->hidden);
}

void DownloadPreview(Registry& registry, ProgressEvent& event, bool active, int level, LevelTypes levelType,
                     DownloadCallback callback) {
    // A cached picture is answered at once, inside the call, with no worker and no progress event.
    // Callers must be ready for the callback before this function returns.
    if (PreviewCached(level, levelType, active)) {
        if (callback) {
            callback(true);
        }
        return;
    }
    if (WorkerPtr w = StartOrJoin(registry, &event, level, levelType, std::move(callback))) {
        Coroutiner::StartCoroutine(PreviewDownload(w, active));
    }
}

} // namespace

void DLCLoadSceneWorker::DownloadBundle(int level, LevelTypes levelType, DownloadCallback callback) {
    // Does not look in the cache: a scene that is present would be fetched and replaced again.
    // DLCLoader tests SceneBundleLoaded before it calls.
    if (WorkerPtr w =
            StartOrJoin(s_sceneWorkers, &OnLoadProgressChangedEvent, level, levelType, std::move(callback))) {
        Coroutiner::StartCoroutine(SceneDownload(w));
    }
}

bool DLCLoadSceneWorker::IsRunning(int level, LevelTypes levelType) {
    // Stays true through the checks, the clean-up and the write, until Finish removes the worker.
    return Find(s_sceneWorkers, level, levelType) != nullptr;
}

void DLCLoadSceneWorker::HoldKey(int level, LevelTypes levelType) {
    // A new key starts from 0, so two holds on one key need two releases.
    ++s_heldKeys[{level, levelType}];
}

// A release without a matching hold does nothing. At zero the entry itself is erased, since its
// mere presence spares the level.
void DLCLoadSceneWorker::ReleaseKey(int level, LevelTypes levelType) {
    auto it = s_heldKeys.find({level, levelType});
    if (it != s_heldKeys.end() && --it->second <= 0) {
        s_heldKeys.erase(it);
    }
}

// Also clears the preview and both-previews state. Routines already started are not stopped here:
// they keep their own worker pointer.
void DLCLoadSceneWorker::ResetForTests() {
    s_sceneWorkers.clear();
    s_activeWorkers.clear();
    s_hiddenWorkers.clear();
    s_bothWorkers.clear();
    s_heldKeys.clear();
    OnLoadProgressChangedEvent.Clear();
    DLCLoadPreviewActiveWorker::OnLoadProgressChangedEvent.Clear();
    DLCLoadPreviewHiddenWorker::OnLoadProgressChangedEvent.Clear();
}

void DLCLoadPreviewActiveWorker::DownloadBundle(int level, LevelTypes levelType, DownloadCallback callback) {
    DownloadPreview(s_activeWorkers, OnLoadProgressChangedEvent, true, level, levelType, std::move(callback));
}

bool DLCLoadPreviewActiveWorker::ImagesBundleLoaded(int num, LevelTypes levelType) {
    return PreviewCached(num, levelType, true);
}

void DLCLoadPreviewHiddenWorker::DownloadBundle(int level, LevelTypes levelType, DownloadCallback callback) {
    DownloadPreview(s_hiddenWorkers, OnLoadProgressChangedEvent, false, level, levelType,
                    std::move(callback));
}

bool DLCLoadPreviewHiddenWorker::ImagesBundleLoaded(int num, LevelTypes levelType) {
    return PreviewCached(num, levelType, false);
}

void DLCLoadPreviewBothWorker::DownloadBundle(int level, LevelTypes levelType, DownloadCallback callback) {
    // No event is passed because the two preview workers raise progress under their own classes.
    if (WorkerPtr w = StartOrJoin(s_bothWorkers, nullptr, level, levelType, std::move(callback))) {
        Coroutiner::StartCoroutine(BothDownload(w));
    }
}

} // namespace quillmoor::content
