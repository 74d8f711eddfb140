/*
 * Decides which level scenes and preview pictures come from the downloaded cache, and gets them
 * there in time. Level changes put keys into two prefetch queues, each drained by an endless
 * routine, one download at a time. Preview requests from the UI go through HandOver into an
 * on-demand list per picture kind, whose processor starts a limited number of loads and answers
 * the waiting requests. The scene gate holds a level back until its scene is cached or the player
 * closes the prompt, and LoadScene then opens the cached or the packaged bundle by the same start
 * level. The routines share their lists without locks, so pointers and iterators into them must
 * not be kept across a co_await.
 */
#include "content/DLCLoader.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "content/ContentNames.h"
#include "content/DLCLoadWorkers.h"
#include "content/FileUtils.h"
#include "content/LevelsTypesSet.h"
#include "content/SourceLoader.h"
#include "content/TextureLoadHelper.h"
#include "core/net/InternetChecker.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/BundleAsset.h"
#include "engine/content/ContentFile.h"
#include "ui/contracts/IUIManager.h"

namespace quillmoor::content {

namespace {

using Answer = ui::NeedLoadLevelScreenOkClickType;
using engine::Routine;

// Not owned, and null until it is set; Init and OnDestroy test it before use.
engine::Event<int, LevelTypes>* s_additionalLevelStarted = nullptr;

// The content settings of a type: the game configuration's for Regular, the levels types set's otherwise.
struct ContentSettings {
    bool known = false; // a type without an entry takes everything from the packaged files
    // With INT_MAX as the default, a test such as `level >= scenesBegin` fails for ordinary
    // levels, which is what sends a type without an entry to the packaged files.
    int scenesBegin = INT_MAX;
    int scenesToCache = 0;
    int previewsBegin = INT_MAX;
    int previewsToCache = 0;
    int maxLevel = 0;
};

// Read anew on each call and not stored, so callers see the configuration as it is at that moment.
ContentSettings SettingsOf(LevelTypes type) {
    ContentSettings s;
    if (type == LevelTypes::Regular) {
        s.known = true;
        s.scenesBegin = GlobalGameData::DLC_ScenesBeginLoadAtLevel();
        s.scenesToCache = GlobalGameData::DLC_ScenesToCache();
        s.previewsBegin = GlobalGameData::DLC_PreviewsBeginLoadAtLevel();
        s.previewsToCache = GlobalGameData::DLC_PreviewsToCache();
        s.maxLevel = GlobalGameData::MaxLoopLevel();
    } else if (const LevelsTypesSet::LevelTypeSet* sets = LevelsTypesSet::GetLevelSets(type)) {
        s.known = true;
        s.scenesBegin = sets->dlc_scenes_begin_load_at_level;
        s.scenesToCache = sets->dlc_scenes_to_cache;
        s.previewsBegin = sets->dlc_previews_begin_load_at_level;
        s.previewsToCache = sets->dlc_previews_to_cache;
        s.maxLevel = sets->maxlevels;
    }
    return s;
}

// False for an empty list too. Used to give up downloads that no request is interested in any
// longer.
bool HasActive(const std::vector<TextureLoadRequestPtr>& requests) {
    return std::any_of(requests.begin(), requests.end(),
                       [](const TextureLoadRequestPtr& r) { return r->IsActive; });
}

std::string KeyText(int level, LevelTypes type) {
    return engine::Format("lvl:{0}; levelType:{1};", level, ToString(type));
}

// Waits for one answer of the connectivity checker's immediate check.
Routine CheckInternetConnection(std::shared_ptr<bool> online) {
    auto answered = std::make_shared<bool>(false);
    InternetChecker::CheckInternetConnectionImmediate([online, answered](bool result) {
        *online = result;
        *answered = true;
    });
    auto came = [answered] { return *answered; };
    engine::RoutineWait wait = engine::Wait::Until(came);
    co_await std::move(wait);
}

// Without a UI manager the answer is Close, which lets the gate end instead of retrying with
// nobody to stop it.
Routine AskNeedToDownload(std::shared_ptr<Answer> answer) {
    IUIManager* ui = IUIManager::Current();
    if (!ui) {
        *answer = Answer::Close; // nobody to ask: the player cannot say Ok
        co_return;
    }
    auto answered = std::make_shared<bool>(false);
    // Only the first answer counts. The gate reuses the same answer object for later prompts, so a
    // late second click on this screen must not overwrite it.
    ui->ShowNeedLoadLevelScreenForDlc([answer, answered](Answer a) {
        if (!*answered) {
            *answer = a;
            *answered = true;
        }
    });
    auto came = [answered] { return *answered; };
    engine::RoutineWait wait = engine::Wait::Until(came);
    co_await std::move(wait);
}

// Returns at once when there is no UI; otherwise it waits until the screen reports that it is
// hidden.
Routine HideNeedToDownload() {
    IUIManager* ui = IUIManager::Current();
    if (!ui) {
        co_return;
    }
    auto hidden = std::make_shared<bool>(false);
    ui->HideNeedLoadLevelScreen([hidden] { *hidden = true; });
    auto gone = [hidden] { return *hidden; };
    engine::RoutineWait wait = engine::Wait::Until(gone);
    co_await std::move(wait);
}

Routine HidePreloader() {
    IUIManager* ui = IUIManager::Current();
    IPreloaderScreen* preloader = ui ? ui->GetPreloaderScreen() : nullptr;
    if (!preloader) {
        co_return;
    }
    auto hidden = std::make_shared<bool>(false);
    preloader->Hide([hidden] { *hidden = true; });
    auto gone = [hidden] { return *hidden; };
    engine::RoutineWait wait = engine::Wait::Until(gone);
    co_await std::move(wait);
}

// The outcome of the download is dropped on purpose: the gate tests the cache itself afterwards.
// If the prefetch is already fetching this key, the call joins that worker and no second download
// starts.
Routine DownloadScene(int level, LevelTypes type) {
    if (DLCLoader::SceneBundleLoaded(level, type)) {
        co_return;
    }
    auto done = std::make_shared<bool>(false);
    DLCLoadSceneWorker::DownloadBundle(level, type, [done](bool) { *done = true; });
    auto ended = [done] { return *done; };
    engine::RoutineWait wait = engine::Wait::Until(ended);
    co_await std::move(wait);
}

// Doubles with each failure in a row: a first delay of 5 gives 5, 10 and 20 seconds for 1, 2 and 3
// failures, up to the maximum. The inner max keeps the exponent from going negative when there has
// been no failure.
double BackOff(double first, int failures) {
    return std::min(first * std::pow(2.0, std::max(failures - 1, 0)), DLCLoader::kMaxPrefetchRetrySeconds);
}

} // namespace

// [Service]

void DLCLoader::SetAdditionalLevelStartedEvent(engine::Event<int, LevelTypes>* event) {
    // Has to be set before Init, which is where the handler is added.
    s_additionalLevelStarted = event;
}

void DLCLoader::Awake() {
    // Set this early so that the static preview calls find an instance. Requests handed over
    // before Init stay in the lists until it starts the processors.
    sInstance = this;
}

// The worker events are static and outlive this object, so a handler left behind would be called
// on a destroyed loader.
void DLCLoader::OnDestroy() {
    GlobalGameData::OnLevelChangedEvent.Remove(this, &DLCLoader::OnRegularLevelChanged);
    if (s_additionalLevelStarted) {
        s_additionalLevelStarted->Remove(this, &DLCLoader::OnAdditionalLevelChanged);
    }
    DLCLoadPreviewActiveWorker::OnLoadProgressChangedEvent.Remove(this,
                                                                  &DLCLoader::OnPreviewActiveLoadProgress);
    DLCLoadPreviewHiddenWorker::OnLoadProgressChangedEvent.Remove(this,
                                                                  &DLCLoader::OnPreviewHiddenLoadProgress);
    // Another loader may have registered itself in the meantime; its pointer must stay.
    if (sInstance == this) {
        sInstance = nullptr;
    }
}

// May run more than once: each handler is removed before it is added, so it is subscribed a single
// time, and mStarted protects the routines. With downloads off it returns before any subscription,
// and the queues stay empty.
engine::Task<void> DLCLoader::Init(engine::CancellationToken /*cancelToken*/) {
    sInstance = this;
    if (!GlobalGameData::DLC_Active()) {
        engine::Log::Info("[DLCLoader::Init] content download is off");
        co_return;
    }
    GlobalGameData::OnLevelChangedEvent.Remove(this, &DLCLoader::OnRegularLevelChanged);
    GlobalGameData::OnLevelChangedEvent.Add(this, &DLCLoader::OnRegularLevelChanged);
    // The event reports later changes only, so the current level is queued by hand. Doing this
    // before the other types puts the Regular keys in front of theirs.
    OnRegularLevelChanged(GlobalGameData::AchievedLevel());
    if (s_additionalLevelStarted) {
        s_additionalLevelStarted->Remove(this, &DLCLoader::OnAdditionalLevelChanged);
        s_additionalLevelStarted->Add(this, &DLCLoader::OnAdditionalLevelChanged);
    }
    for (LevelTypes type : kAllLevelTypes) {
        if (type != LevelTypes::Regular) {
            OnAdditionalLevelChanged(1, type); // primed as if its level 1 had started
        }
    }
    DLCLoadPreviewActiveWorker::OnLoadProgressChangedEvent.Remove(this,
                                                                  &DLCLoader::OnPreviewActiveLoadProgress);
    DLCLoadPreviewActiveWorker::OnLoadProgressChangedEvent.Add(this, &DLCLoader::OnPreviewActiveLoadProgress);
    DLCLoadPreviewHiddenWorker::OnLoadProgressChangedEvent.Remove(this,
                                                                  &DLCLoader::OnPreviewHiddenLoadProgress);
    DLCLoadPreviewHiddenWorker::OnLoadProgressChangedEvent.Add(this, &DLCLoader::OnPreviewHiddenLoadProgress);
    // A second set of routines would work on the same lists and break the rule that only one
    // routine removes keys from a prefetch queue.
    if (!mStarted) {
        mStarted = true;
        StartCoroutine(ScenePrefetchRoutine());
        StartCoroutine(PreviewPrefetchRoutine());
        StartCoroutine(OnDemandProcessor(true));
        StartCoroutine(OnDemandProcessor(false));
    }
    engine::Log::Info("[DLCLoader::Init] content from " + FileUtils::ContentServerUrl());
}

// [Windows]

void DLCLoader::Append(std::vector<LevelTypeKey>& queue, LevelTypeKey key) {
    // A key that is already queued keeps its place, so repeated level changes neither duplicate it
    // nor move it back.
    if (std::find(queue.begin(), queue.end(), key) == queue.end()) {
        queue.push_back(key);
    }
}

// Queues what a player at `level` will need next. With scenesBegin 10, scenesToCache 3 and
// maxLevel 100: level 6 queues nothing, level 7 queues scene 10, level 10 queues 10, 11, 12 and
// then 13, and level 99 queues 99 and 100.
void DLCLoader::Window(int level, LevelTypes type, int scenesBegin, int scenesToCache, int previewsBegin,
                       int previewsToCache, int maxLevel) {
    // Computed in 64 bits, because a large begin or cache value from the configuration could
    // overflow an int in the sums below.
    const long long l = level;
    if (l >= static_cast<long long>(scenesBegin) - scenesToCache) {
        // Before scenesBegin the nearer levels are packaged, so only the far end of the window is
        // queued; from scenesBegin on the levels between are queued too, in playing order.
        if (l >= scenesBegin) {
            for (long long i = l; i < l + scenesToCache && i <= maxLevel; ++i) {
                Append(mLoadScenesQueue, {static_cast<int>(i), type});
            }
        }
        // The far end is left out when it lies past the last level.
        if (l + scenesToCache <= maxLevel) {
            Append(mLoadScenesQueue, {static_cast<int>(l + scenesToCache), type});
        }
    }
    // Previews get just the current level and the one previewsToCache ahead. With previewsBegin 20
    // and previewsToCache 5, level 15 queues 20, and level 20 queues 20 and 25. A picture between
    // those is fetched on demand when a card asks for it.
    if (l >= static_cast<long long>(previewsBegin) - previewsToCache) {
        if (l >= previewsBegin && l <= maxLevel) {
            Append(mLoadImagesQueue, {level, type});
        }
        if (l + previewsToCache <= maxLevel) {
            Append(mLoadImagesQueue, {static_cast<int>(l + previewsToCache), type});
        }
    }
}

void DLCLoader::OnRegularLevelChanged(int level) {
    const ContentSettings s = SettingsOf(LevelTypes::Regular);
    Window(level, LevelTypes::Regular, s.scenesBegin, s.scenesToCache, s.previewsBegin, s.previewsToCache,
           s.maxLevel);
}

// Types outside the catalogue, without a set or with an inactive set are ignored. Init relies on
// this when it calls the method for each type other than Regular.
void DLCLoader::OnAdditionalLevelChanged(int level, LevelTypes levelType) {
    if (!IsCatalogueLevelType(levelType)) {
        return;
    }
    const LevelsTypesSet::LevelTypeSet* sets = LevelsTypesSet::GetLevelSets(levelType);
    if (!sets || sets->active == 0) {
        return;
    }
    const ContentSettings s = SettingsOf(levelType);
    Window(level, levelType, s.scenesBegin, s.scenesToCache, s.previewsBegin, s.previewsToCache, s.maxLevel);
}

// [Routines]

Routine DLCLoader::ScenePrefetchRoutine() {
    // Failures in a row over all keys, not per key; one success sets it back to 0.
    int failures = 0;
    while (true) {
        while (mLoadScenesQueue.empty()) {
            co_await engine::Wait::Seconds(kIdleSeconds);
        }
        // Scenes may have been cached since they were queued, by the gate for example, so those
        // heads are dropped without a download.
        while (!mLoadScenesQueue.empty() &&
               SceneBundleLoaded(mLoadScenesQueue.front().Level, mLoadScenesQueue.front().LevelType)) {
            mLoadScenesQueue.erase(mLoadScenesQueue.begin());
        }
        if (mLoadScenesQueue.empty()) {
            continue;
        }
        engine::RoutineWait online = engine::Wait::Until(&InternetChecker::InternetAvailable);
        co_await std::move(online);
        // Copied, because handlers append to the queue during the waits below and may move its
        // storage. A front still exists after the connection wait: other code here only appends,
        // and this routine alone erases.
        const LevelTypeKey head = mLoadScenesQueue.front();
        // -1 while the download runs, then 0 for failure or 1 for success.
        auto result = std::make_shared<int>(-1);
        DLCLoadSceneWorker::DownloadBundle(head.Level, head.LevelType,
                                           [result](bool ok) { *result = ok ? 1 : 0; });
        auto ended = [result] { return *result >= 0; };
        engine::RoutineWait wait = engine::Wait::Until(ended);
        co_await std::move(wait);
        // Erased by value and after either outcome; a failed key comes back only through the
        // Append below.
        std::erase(mLoadScenesQueue, head);
        if (*result == 1) {
            failures = 0;
            continue;
        }
        // A head that keeps failing goes behind the others instead of holding them up for the process.
        ++failures;
        // This pauses the whole scene prefetch, not just the failed key. A level change may queue
        // the same key during the pause, and Append then leaves that entry as it is.
        co_await engine::Wait::Seconds(BackOff(kScenePrefetchRetrySeconds, failures));
        Append(mLoadScenesQueue, head);
    }
}

// Works like the scene prefetch, but on its own queue with its own failure count, so slow scenes
// do not hold up the pictures.
Routine DLCLoader::PreviewPrefetchRoutine() {
    int failures = 0;
    while (true) {
        while (mLoadImagesQueue.empty()) {
            co_await engine::Wait::Seconds(kIdleSeconds);
        }
        while (
            !mLoadImagesQueue.empty() &&
            (ImagesHiddenBundleLoaded(mLoadImagesQueue.front().Level, mLoadImagesQueue.front().LevelType) ||
             ImagesActiveBundleLoaded(mLoadImagesQueue.front().Level, mLoadImagesQueue.front().LevelType))) {
            mLoadImagesQueue.erase(mLoadImagesQueue.begin());
        }
        if (mLoadImagesQueue.empty()) {
            continue;
        }
        engine::RoutineWait online = engine::Wait::Until(&InternetChecker::InternetAvailable);
        co_await std::move(online);
        const LevelTypeKey head = mLoadImagesQueue.front();
        auto result = std::make_shared<int>(-1);
        // Reports success only when the active and the hidden picture are both there.
        DLCLoadPreviewBothWorker::DownloadBundle(head.Level, head.LevelType,
                                                 [result](bool ok) { *result = ok ? 1 : 0; });
        auto ended = [result] { return *result >= 0; };
        engine::RoutineWait wait = engine::Wait::Until(ended);
        co_await std::move(wait);
        std::erase(mLoadImagesQueue, head);
        if (*result == 1) {
            failures = 0;
            continue;
        }
        ++failures;
        co_await engine::Wait::Seconds(BackOff(kPreviewPrefetchRetrySeconds, failures));
        Append(mLoadImagesQueue, head);
    }
}

// Points into waitReqs, so it is valid only until that list changes. Look it up again after each
// wait.
std::vector<TextureLoadRequestPtr>* DLCLoader::OnDemand::Waiting(const LevelTypeKey& key) {
    for (auto& [k, requests] : waitReqs) {
        if (k == key) {
            return &requests;
        }
    }
    return nullptr;
}

// Ends a key's life in all three lists at once and hands its requests to the caller; an unknown
// key gives an empty list. From then on a new request for the key starts from the beginning.
std::vector<TextureLoadRequestPtr> DLCLoader::OnDemand::Take(const LevelTypeKey& key) {
    std::vector<TextureLoadRequestPtr> requests;
    for (auto it = waitReqs.begin(); it != waitReqs.end(); ++it) {
        if (it->first == key) {
            requests = std::move(it->second);
            waitReqs.erase(it);
            break;
        }
    }
    std::erase(queue, key);
    std::erase(inLoad, key);
    return requests;
}

// Runs once per picture kind, so each kind has its own limit of loads in flight.
Routine DLCLoader::OnDemandProcessor(bool active) {
    OnDemand& kind = active ? mActive : mHidden;
    while (true) {
        // Nothing to start or no free slot: look again in the next frame.
        if (kind.inLoad.size() >= static_cast<size_t>(kMaxOnDemandInFlight) || kind.queue.empty()) {
            co_await engine::Wait::NextFrame();
            continue;
        }
        while (kind.inLoad.size() < static_cast<size_t>(kMaxOnDemandInFlight) && !kind.queue.empty()) {
            auto next = std::find_if(kind.queue.begin(), kind.queue.end(), [&kind](const LevelTypeKey& k) {
                return std::find(kind.inLoad.begin(), kind.inLoad.end(), k) == kind.inLoad.end();
            });
            if (next != kind.queue.end()) {
                // A copy, because both Take and the erase below destroy the element that `next`
                // points to.
                const LevelTypeKey key = *next;
                std::vector<TextureLoadRequestPtr>* waiting = kind.Waiting(key);
                if (!waiting || !HasActive(*waiting)) {
                    kind.Take(key); // every card gave up while it waited: nothing to download for
                    continue;
                }
                // The key moves from the queue to inLoad, but its waitReqs entry stays, so cards
                // that ask during the download still join it and receive progress.
                kind.inLoad.push_back(key);
                kind.queue.erase(next);
                StartCoroutine(OnDemandLoad(key, active));
            }
            // Starts are spread out, at most one per frame.
            co_await engine::Wait::NextFrame();
        }
    }
}

// Repeats the download until it succeeds or no active request is left. The key keeps its slot in
// inLoad all the while, including the pauses between attempts.
Routine DLCLoader::OnDemandLoad(LevelTypeKey key, bool active) {
    OnDemand& kind = active ? mActive : mHidden;
    while (true) {
        auto result = std::make_shared<int>(-1);
        auto callback = [result](bool ok) { *result = ok ? 1 : 0; };
        if (active) {
            DLCLoadPreviewActiveWorker::DownloadBundle(key.Level, key.LevelType, callback);
        } else {
            DLCLoadPreviewHiddenWorker::DownloadBundle(key.Level, key.LevelType, callback);
        }
        auto ended = [result] { return *result >= 0; };
        engine::RoutineWait wait = engine::Wait::Until(ended);
        co_await std::move(wait);
        if (*result == 1) {
            break;
        }
        // Looked up afresh, since other requests may have changed the list during the download.
        std::vector<TextureLoadRequestPtr>* waiting = kind.Waiting(key);
        if (!waiting || !HasActive(*waiting)) {
            // Also frees the slot, so the processor can start the next key.
            kind.Take(key); // nobody waits any more: stop retrying
            co_return;
        }
        // A fixed pause with no doubling, because a card on screen is waiting for this picture.
        co_await engine::Wait::Seconds(kOnDemandRetrySeconds);
    }
    co_await engine::Wait::NextFrame();
    // Out of the lists before anyone is answered: an answer may ask for the same preview again.
    for (const TextureLoadRequestPtr& request : kind.Take(key)) {
        // Tested again because a card may have given up after the last check. Take has handed over
        // a separate list, so requests added by an answer do not affect this loop.
        if (request->IsActive) {
            TextureLoadHelper::LoadTextureFromBundleLocalDLC(request);
        }
    }
}

// [Gate and scenes]

void DLCLoader::CheckNeedLoadSceneLogic(int level, LevelTypes levelType,
                                        std::function<void(ui::NeedLoadLevelScreenOkClickType)> complete) {
    // The player is held up only when all three conditions apply. A level below the start level
    // has its scene in the package, and a cached scene needs no waiting.
    if (GlobalGameData::DLC_Active() && level >= SettingsOf(levelType).scenesBegin &&
        !SceneBundleLoaded(level, levelType)) {
        engine::Log::Info("[DLCLoader::CheckNeedLoadSceneLogic] needs the scene of " +
                          KeyText(level, levelType));
        StartCoroutine(GateRoutine(level, levelType, std::move(complete)));
        return;
    }
    // Answered inside the call, whereas the gate answers in a later frame or after several
    // prompts.
    if (complete) {
        complete(Answer::Ok);
    }
}

// Brings the scene into the cache, asking the player when the connection or the server fails. Each
// exit goes through `finish`, so the caller is answered once and the hold on the key is released.
Routine DLCLoader::GateRoutine(int level, LevelTypes levelType, std::function<void(Answer)> complete) {
    struct Gate {
        float progress = 0;
        engine::EventHandlerId handler = 0;
    };
    auto gate = std::make_shared<Gate>();
    DLCLoadSceneWorker::HoldKey(level, levelType); // the clean-up of other downloads spares it meanwhile
    // May be called repeatedly: a handler id of 0 means that nothing is subscribed.
    const auto unsubscribe = [gate] {
        if (gate->handler) {
            DLCLoadSceneWorker::OnLoadProgressChangedEvent.Remove(gate->handler);
            gate->handler = 0;
        }
    };
    // Captures by reference, which works because it is called only from within this routine, whose
    // parameters and locals live in the coroutine frame.
    const auto finish = [&](Answer answer) {
        unsubscribe();
        DLCLoadSceneWorker::ReleaseKey(level, levelType);
        engine::Log::Info(engine::Format("[DLCLoader::CheckNeedLoadSceneLogic] {0} answer: {1}",
                                         KeyText(level, levelType), answer == Answer::Ok ? "Ok" : "Close"));
        if (complete) {
            complete(answer);
        }
    };

    auto online = std::make_shared<bool>(false);
    Routine firstCheck = CheckInternetConnection(online);
    co_await std::move(firstCheck);
    // Starts as Ok so that the online case, which asks nothing, passes the Close test below.
    auto answer = std::make_shared<Answer>(Answer::Ok);
    if (!*online) {
        Routine ask = AskNeedToDownload(answer);
        co_await std::move(ask);
    }
    if (*answer == Answer::Close) {
        finish(Answer::Close);
        co_return;
    }
    Routine firstHide = HideNeedToDownload();
    co_await std::move(firstHide);

    // Counts failures since the last prompt, not since the gate began.
    int failures = 0;
    // The cache decides, not the result of a download, so a scene that arrived by another way also
    // ends the loop.
    while (!SceneBundleLoaded(level, levelType)) {
        gate->progress = 0;
        // Removes the handler of the previous attempt; otherwise each retry would add another one
        // to the event.
        unsubscribe();
        gate->handler = DLCLoadSceneWorker::OnLoadProgressChangedEvent.Add(
            [gate, level, levelType](int lvl, LevelTypes type, float p) {
                if (lvl != level || type != levelType) {
                    return; // another download's progress is not this bar's
                }
                gate->progress = p;
                // Looked up for each event, so a UI or preloader that is not there simply means
                // the bar is not updated.
                IUIManager* ui = IUIManager::Current();
                if (IPreloaderScreen* preloader = ui ? ui->GetPreloaderScreen() : nullptr) {
                    // Turns 0..1 into whole percent, rounded to the nearest: 0.256 is shown as 26.
                    preloader->SetProgressValue(static_cast<int>(std::lrint(p * 100.0f)));
                }
            });
        IUIManager* ui = IUIManager::Current();
        if (IPreloaderScreen* preloader = ui ? ui->GetPreloaderScreen() : nullptr) {
            preloader->ShowProgress(0, -1);
        }
        Routine download = DownloadScene(level, levelType);
        co_await std::move(download);
        // Hidden before the result is examined, so that a prompt does not have to appear together
        // with the preloader.
        Routine hidePreloader = HidePreloader();
        co_await std::move(hidePreloader);
        if (SceneBundleLoaded(level, levelType)) {
            break;
        }
        ++failures;
        // Tells a lost connection, which prompts at once, from a failing server, which gets a few
        // more tries first.
        Routine check = CheckInternetConnection(online);
        co_await std::move(check);
        // If the limit were 3, the first two failures would retry at once and the third would
        // bring up the prompt.
        if (*online && failures < kGateFailuresBeforePopup) {
            continue; // retry at once behind the preloader
        }
        // Offline, or a server that keeps failing: the player decides, and may leave with Close.
        *answer = Answer::Ok;
        Routine ask = AskNeedToDownload(answer);
        co_await std::move(ask);
        if (*answer == Answer::Close) {
            finish(Answer::Close);
            co_return;
        }
        // After an Ok the server gets the full number of silent retries again.
        failures = 0;
        // Another download of the same scene may have finished while the player was deciding. The
        // screen is still open then, and the hide after the loop closes it.
        if (SceneBundleLoaded(level, levelType)) {
            break;
        }
        Routine hide = HideNeedToDownload();
        co_await std::move(hide);
    }
    unsubscribe();
    Routine finalHide = HideNeedToDownload();
    co_await std::move(finalHide);
    // Reached only when the cache test has found the scene, so Ok means that LoadScene can open
    // the cached copy.
    finish(Answer::Ok);
}

void DLCLoader::LoadScene(LevelTypes levelType, LevelDiffPtr levelDiff,
                          std::function<void(std::shared_ptr<engine::BundleAsset>)> complete) {
    // A null levelDiff gives an empty name, and its level is read only after the name test further
    // down.
    const std::string sceneName = levelDiff ? levelDiff->GetSceneName() : std::string();
    const std::string file = ContentNames::SceneFileName(sceneName);
    const std::string packaged = ContentNames::ScenePath(sceneName);
    engine::Log::Info("[TRYING LOADING SCENE]" + packaged);
    // The caller still gets its answer, a null asset, and no loader is started.
    if (file.empty()) {
        engine::Log::Error("[DLCLoader::LoadScene] no usable scene name: \"" + sceneName + "\"");
        if (complete) {
            complete(nullptr);
        }
        return;
    }
    SourceLoader loader;
    // The same settings and start level as in the gate, so a level the gate made wait is opened
    // from the cache. The presence of the file is not tested again here.
    if (GlobalGameData::DLC_Active() && levelDiff->lvl >= SettingsOf(levelType).scenesBegin) {
        // Matches the folder layout that the scene worker writes below "bundles/".
        const std::string cached = "scenes/" + ContentNames::TypeFolder(levelType) + "/" + file;
        loader.LoadAssetBundleFromLocalDLC(cached, file, true, std::move(complete));
    } else {
        loader.LoadAssetBundleFromLocalStreamingAssets(packaged, file, true, std::move(complete));
    }
}

// [Previews]

void DLCLoader::TryLoadPreviewHiddenImage(int lvl, LevelTypes levelType, TextureLoadRequestPtr loadRequest) {
    if (!loadRequest) {
        return;
    }
    // A cached picture is loaded directly without using the lists; a request that was given up
    // meanwhile is dropped.
    if (ImagesHiddenBundleLoaded(lvl, levelType)) {
        if (loadRequest->IsActive) {
            TextureLoadHelper::LoadTextureFromBundleLocalDLC(std::move(loadRequest));
        }
        return;
    }
    LoadPreviewHiddenImageFromBundle(lvl, levelType, std::move(loadRequest));
}

// The picture comes from the cache if it is there, from the on-demand lists if a loader exists,
// and otherwise from the packaged files.
void DLCLoader::LoadPreviewActiveImage(int lvl, LevelTypes levelType, TextureLoadRequestPtr loadRequest) {
    if (!loadRequest) {
        return;
    }
    if (ImagesActiveBundleLoaded(lvl, levelType)) {
        if (loadRequest->IsActive) {
            TextureLoadHelper::LoadTextureFromBundleLocalDLC(std::move(loadRequest));
        }
        return;
    }
    // Without an instance nothing would ever process the lists, so the request falls back to the
    // packaged picture.
    if (!sInstance) {
        engine::Log::Error("[DLCLoader::LoadPreviewActiveImage] no downloader: " + KeyText(lvl, levelType));
        TextureLoadHelper::LoadTextureFromBundleLocalStreamingAssets(std::move(loadRequest));
        return;
    }
    sInstance->LoadPreviewActiveImageFromBundle(lvl, levelType, std::move(loadRequest));
}

// Takes the same three ways as the active picture, with a log line at each decision.
void DLCLoader::LoadPreviewHiddenImage(int lvl, LevelTypes levelType, TextureLoadRequestPtr loadRequest) {
    if (!loadRequest) {
        return;
    }
    engine::Log::Info("try load preview: " + KeyText(lvl, levelType));
    if (ImagesHiddenBundleLoaded(lvl, levelType)) {
        engine::Log::Info("try load preview: " + KeyText(lvl, levelType) + " allready_loaded");
        if (loadRequest->IsActive) {
            engine::Log::Info("try load preview: " + KeyText(lvl, levelType) +
                              " allready_loaded; request_is_active");
            TextureLoadHelper::LoadTextureFromBundleLocalDLC(std::move(loadRequest));
        }
        return;
    }
    engine::Log::Info("try load preview: " + KeyText(lvl, levelType) + " need_load_new");
    if (!sInstance) {
        engine::Log::Error("[DLCLoader::LoadPreviewHiddenImage] no downloader: " + KeyText(lvl, levelType));
        TextureLoadHelper::LoadTextureFromBundleLocalStreamingAssets(std::move(loadRequest));
        return;
    }
    sInstance->LoadPreviewHiddenImageFromBundle(lvl, levelType, std::move(loadRequest));
}

void DLCLoader::LoadPreviewActiveImageFromBundle(int lvl, LevelTypes levelType,
                                                 TextureLoadRequestPtr loadRequest) {
    HandOver(mActive, lvl, levelType, std::move(loadRequest));
}

void DLCLoader::LoadPreviewHiddenImageFromBundle(int lvl, LevelTypes levelType,
                                                 TextureLoadRequestPtr loadRequest) {
    HandOver(mHidden, lvl, levelType, std::move(loadRequest));
}

// The common entry to both on-demand lists. With previewsBegin 20, level 19 is served from the
// package and level 20 is downloaded. A type without settings has INT_MAX as its start and
// therefore takes the packaged way too.
void DLCLoader::HandOver(OnDemand& kind, int lvl, LevelTypes levelType, TextureLoadRequestPtr loadRequest) {
    if (!loadRequest) {
        return;
    }
    if (!GlobalGameData::DLC_Active() || lvl < SettingsOf(levelType).previewsBegin) {
        TextureLoadHelper::LoadTextureFromBundleLocalStreamingAssets(std::move(loadRequest));
        return;
    }
    const LevelTypeKey key{lvl, levelType};
    // An entry exists from the first request until Take, so this also catches keys whose download
    // is already running.
    if (std::vector<TextureLoadRequestPtr>* waiting = kind.Waiting(key)) {
        waiting->push_back(std::move(loadRequest));
        return;
    }
    // Both lists are filled together. From here until Take, a key in waitReqs is in exactly one of
    // queue and inLoad.
    kind.waitReqs.emplace_back(key, std::vector<TextureLoadRequestPtr>{std::move(loadRequest)});
    kind.queue.push_back(key);
}

// The worker events also report prefetch downloads. Keys that no card waits for are ignored, while
// a card whose key is being prefetched still sees the progress.
void DLCLoader::OnProgress(OnDemand& kind, int level, LevelTypes levelType, float progress) {
    std::vector<TextureLoadRequestPtr>* waiting = kind.Waiting({level, levelType});
    if (!waiting) {
        return;
    }
    const std::vector<TextureLoadRequestPtr> requests = *waiting; // a listener may ask for more
    for (const TextureLoadRequestPtr& request : requests) {
        request->LoadProgress(progress);
    }
}

void DLCLoader::OnPreviewActiveLoadProgress(int level, LevelTypes levelType, float progress) {
    OnProgress(mActive, level, levelType, progress);
}

void DLCLoader::OnPreviewHiddenLoadProgress(int level, LevelTypes levelType, float progress) {
    OnProgress(mHidden, level, levelType, progress);
}

// [Cache tests]

bool DLCLoader::ImagesActiveBundleLoaded(int num, LevelTypes levelType) {
    return DLCLoadPreviewActiveWorker::ImagesBundleLoaded(num, levelType);
}

bool DLCLoader::ImagesHiddenBundleLoaded(int num, LevelTypes levelType) {
    return DLCLoadPreviewHiddenWorker::ImagesBundleLoaded(num, levelType);
}

// Looks at the cache only, so a packaged scene gives false. That is why callers compare the level
// with the start level first, or ask only for queued levels.
bool DLCLoader::SceneBundleLoaded(int num, LevelTypes levelType) {
    const std::string relative =
        ContentNames::CachedScenePath(GlobalGameData::GetSceneNameByLevel(num, levelType), levelType);
    // A level without a usable scene name counts as not cached, and the empty path is not joined
    // to the cache root.
    return !relative.empty() && engine::ContentFile::IsPresent(FileUtils::GetDLCPath() + "/" + relative);
}

} // namespace quillmoor::content
