/*
 * Runs each load as a coroutine: the public methods at the end choose a root or an address and
 * hand one of the routines above them to Coroutiner. A routine that needs a result from another
 * passes it a shared slot, which stays null on failure. Texts and raw downloads go through
 * engine::Http, cache writes through a ContentStore job, and bundles through LevelAsset, OpenLoop
 * and OpenOnce. The routines take their arguments by value and use no SourceLoader object, so a
 * load does not depend on the loader that started it.
 */
#include "content/SourceLoader.h"

#include <algorithm>

#include "content/AppConfig.h"
#include "content/ContentNames.h"
#include "content/ContentStore.h"
#include "content/FileUtils.h"
#include "core/util/Coroutiner.h"
#include "core/util/VXTools.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleAsset.h"
#include "engine/content/BundleLoadOperation.h"
#include "engine/content/BundleOpenOperation.h"
#include "engine/core/Routine.h"
#include "engine/io/FileSystem.h"
#include "engine/net/Http.h"

namespace quillmoor::content {

namespace {

using engine::Routine;
using DownloadResult = SourceLoader::DownloadResult;

// Decides three things for a bundle: which root its name is joined to, whether it is opened as a
// file or from downloaded bytes, and whether one named asset or all assets are loaded.
enum class BundleRoot { Packaged, Cache, Web };

constexpr float kInFlightProgressCap = 0.99f;

const char* BoolName(bool value) {
    return value ? "True" : "False";
}

// True means "do not fetch". It only logs, so each caller has to end its own operation, by calling
// the callback with a failure value or by leaving its output slot null.
bool Refused(const std::string& url) {
    if (FileUtils::IsFetchAllowed(url)) {
        return false;
    }
    engine::Log::Error("[SourceLoader] refused address: " + url);
    return true;
}

// `filePath` below `root`, or "" (logged) when it is not a plain relative content path.
std::string LocalPath(const std::string& root, const std::string& filePath) {
    if (!ContentNames::IsSafeRelativePath(filePath)) {
        engine::Log::Error("[SourceLoader] refused path: " + filePath);
        return {};
    }
    // A path that cannot be resolved below the root becomes "" just like a refused name, so
    // callers need to test only for empty().
    return engine::FileSystem::ResolveUnder(root, filePath).value_or(std::string());
}

// Copies the body, so the result stays valid after the HTTP operation that owns the response is
// gone.
std::shared_ptr<DownloadResult> ResultOf(const engine::HttpResponse& response) {
    auto result = std::make_shared<DownloadResult>();
    result->bytes = response.body;
    return result;
}

// Calling an empty std::function would throw, hence the test. T is deduced from both arguments, so
// the value must have the callback's exact parameter type: a failure is passed as
// std::shared_ptr<DownloadResult>(), because a bare nullptr would not compile.
template <class T> void Call(const std::function<void(T)>& callback, T value) {
    if (callback) {
        callback(std::move(value));
    }
}

// Gives "" for a refused address, a failed request and a text that really is empty, so the
// callback cannot tell these apart; only the log does. The callback runs once, at the single exit.
Routine TextRead(std::string path, SourceLoader::TextCallback complete) {
    std::string result;
    if (!Refused(path)) {
        std::shared_ptr<engine::HttpOperation> op = engine::Http::Get(path);
        co_await op;
        // This reference points into the operation, which op keeps alive to the end of the block.
        const engine::HttpResponse& response = op->Response();
        if (!response.Ok()) {
            engine::Log::Info("TextFile not downloaded:" + path + "; error:" + response.error);
        } else {
            result = response.Text();
            engine::Log::Info("text_file loaded:" + path);
        }
    }
    Call(complete, std::move(result));
}

// Polls the request once per frame instead of awaiting it, so that progress can be reported on the
// way. A new try starts a new request, so the reported progress can fall back between tries. On
// success 1.0 is reported just before the result is delivered.
Routine RawDownload(std::string url, bool tryRepeat, SourceLoader::ProgressCallback update,
                    SourceLoader::DataCallback complete) {
    engine::Log::Info("[LoadSources::LoadDataEnumerator] " + url);
    if (Refused(url)) {
        Call(complete, std::shared_ptr<DownloadResult>());
        co_return;
    }
    // The loop is left early only by success. Running out of tries leads to the null result below
    // it.
    for (int tries = tryRepeat ? SourceLoader::kRawDownloadTries : 1; tries > 0; --tries) {
        std::shared_ptr<engine::HttpOperation> op = engine::Http::Get(url);
        while (!op->IsDone()) {
            if (update) {
                // 1.0 means a finished download: an error page received in full is still only "almost".
                update(std::min(op->Progress(), kInFlightProgressCap));
            }
            co_await engine::Wait::NextFrame();
        }
        const engine::HttpResponse& response = op->Response();
        if (response.Ok()) {
            if (update) {
                update(1.0f);
            }
            Call(complete, ResultOf(response));
            co_return;
        }
        engine::Log::Info(engine::Format("sourceURL = {0}; error = {1}", url, response.error));
        // The response reference above dies with the operation, so it must not be used after this
        // line.
        op.reset();
        // The pause follows the last failure too: three failed tries mean 3 x 3 s = 9 s of
        // waiting, besides the requests themselves, before the callback gets null.
        co_await engine::Wait::Seconds(SourceLoader::kRawDownloadPauseSeconds);
    }
    Call(complete, std::shared_ptr<DownloadResult>());
}

// The downloads behind the save-to-cache operations: up to three tries back to back, no progress.
Routine QuickDownload(std::string url, std::shared_ptr<std::shared_ptr<DownloadResult>> out) {
    engine::Log::Info("[LoadSources::LoadDataEnumerator] " + url);
    // Returning without writing to the slot is how failure is told: *out stays null, the same as
    // after the last failed try.
    if (Refused(url)) {
        co_return;
    }
    for (int tries = SourceLoader::kQuickDownloadTries; tries > 0; --tries) {
        std::shared_ptr<engine::HttpOperation> op = engine::Http::Get(url);
        co_await op;
        if (op->Response().Ok()) {
            *out = ResultOf(op->Response());
            co_return;
        }
        engine::Log::Info(engine::Format("sourceURL = {0}; error = {1}", url, op->Response().error));
    }
}

// Downloads, writes, then reads the cache whatever the first two steps gave. The callback is
// therefore moved into the final read, and only a refused path is answered here.
Routine SaveText(std::string filePath, SourceLoader::TextCallback complete) {
    // Checked before anything else because the same filePath is appended to the server address as
    // well as to the cache folder.
    const std::string local = LocalPath(FileUtils::GetDLCPath(), filePath);
    if (local.empty()) {
        Call(complete, std::string());
        co_return;
    }
    auto body = std::make_shared<std::shared_ptr<DownloadResult>>();
    Routine download = QuickDownload(AppConfig::GetWebStreamingAssetsPath() + filePath, body);
    co_await std::move(download);
    // An empty body counts as a failed download, so it cannot overwrite a cached copy that has
    // content.
    if (*body && !(*body)->bytes.empty()) {
        std::shared_ptr<DownloadResult> bytes = *body;
        // The job captures the path and the shared bytes by value, so both live as long as the job
        // does.
        std::shared_ptr<PoolJob> write = ContentStore::Run([local, bytes] {
            const size_t slash = local.rfind('/');
            // The parent folder has to exist before the file is written: for "/c/a/b.txt" the last
            // slash is at 4, which gives "/c/a". If creating it fails, && skips the write.
            return engine::FileSystem::CreateDirectory(local.substr(0, slash)) &&
                   engine::FileSystem::WriteAllBytes(local, bytes->bytes);
        });
        // The read below must not start before the write has ended, or it could deliver the old
        // text or a partly written one.
        co_await write;
        if (write->ok) {
            engine::Log::Info("SaveFile:" + local);
        }
    }
    // The write used the file path from FileUtils, while this read goes through engine::Http and
    // so takes its address from AppConfig.
    Routine read = TextRead(AppConfig::GetDLCPath() + filePath, std::move(complete));
    co_await std::move(read);
}

// Fetches the manifest, then the bundle, one after the other, and touches the cache only when both
// arrived with content. Every path ends in one callback, with true only after the pair has been
// replaced.
Routine SaveBundle(std::string filePath, SourceLoader::SaveCallback complete) {
    const std::string local = LocalPath(FileUtils::GetDLCPath(), filePath);
    if (local.empty()) {
        Call(complete, false);
        co_return;
    }
    const std::string url = AppConfig::GetWebStreamingAssetsPath() + filePath;
    auto manifest = std::make_shared<std::shared_ptr<DownloadResult>>();
    auto bundle = std::make_shared<std::shared_ptr<DownloadResult>>();
    Routine manifestDownload = QuickDownload(url + std::string(ContentNames::kManifestSuffix), manifest);
    co_await std::move(manifestDownload);
    Routine bundleDownload = QuickDownload(url, bundle);
    co_await std::move(bundleDownload);
    bool saved = false;
    // The pointers are tested first, since a failed download leaves its slot null and has no bytes
    // to look at.
    if (*manifest && *bundle && !(*manifest)->bytes.empty() && !(*bundle)->bytes.empty()) {
        std::shared_ptr<DownloadResult> content = *bundle;
        std::shared_ptr<DownloadResult> marker = *manifest;
        // The job fills in this text and the routine reads it only after awaiting the job, so the
        // two never use it at the same time.
        auto why = std::make_shared<std::string>();
        std::shared_ptr<PoolJob> write = ContentStore::Run([local, content, marker, why] {
            // The order matters: the comparison runs first, and a mismatch stops at && before
            // ReplacePair, leaving the cached pair as it was.
            return ContentStore::MatchesManifest(content->bytes, marker->bytes, why.get()) &&
                   ContentStore::ReplacePair(local, content->bytes, marker->bytes, why.get());
        });
        co_await write;
        saved = write->ok;
        if (saved) {
            engine::Log::Info("SaveFile:" + local);
        } else {
            engine::Log::Error("[SourceLoader] not saved: " + local + ": " + *why);
        }
    }
    Call(complete, saved);
}

// One open of a bundle: a file (packaged files, cache) or a download opened from memory (server).
Routine OpenOnce(BundleRoot root, std::string full, std::shared_ptr<std::shared_ptr<engine::Bundle>> out) {
    if (root == BundleRoot::Web) {
        if (Refused(full)) {
            // Leaves the slot null, which OpenLoop counts as a failed try, just like a failed
            // download or a failed open.
            co_return;
        }
        std::shared_ptr<engine::HttpOperation> download = engine::Http::Get(full);
        co_await download;
        if (!download->Response().Ok()) {
            co_return;
        }
        std::shared_ptr<engine::BundleOpenOperation> open =
            engine::Bundle::OpenMemoryAsync(download->Response().body, full);
        // Gives up this routine's hold on the HTTP operation once the open has started, so it is
        // not kept through the wait.
        download.reset();
        co_await open;
        *out = open->GetBundle();
        co_return;
    }
    std::shared_ptr<engine::BundleOpenOperation> open = engine::Bundle::OpenAsync(full);
    co_await open;
    *out = open->GetBundle();
}

// Builds the full path once, then tries to open it until one try succeeds. The slot is written
// only on success, so a null slot after the loop means that all tries failed.
Routine OpenLoop(BundleRoot root, std::string url, bool repeat, int repeatTryCnt,
                 std::shared_ptr<std::shared_ptr<engine::Bundle>> out) {
    std::string full;
    // This check covers all three roots. It matters most for Web, where the name is simply joined
    // to the address without the ResolveUnder step of the two file roots.
    if (ContentNames::IsSafeRelativePath(url)) {
        switch (root) {
        case BundleRoot::Packaged:
            full = engine::FileSystem::ResolveUnder(FileUtils::GetLocalPathBundles(), url).value_or("");
            break;
        case BundleRoot::Cache:
            full = engine::FileSystem::ResolveUnder(FileUtils::GetDLCPathBundles(), url).value_or("");
            break;
        case BundleRoot::Web:
            full = vxtools::VXTools::PathCombine(FileUtils::GetWebPathBundles(), url);
            break;
        }
    }
    // A refused path does not end the routine here: the loop still goes through its tries and
    // pauses, but opens nothing. With three tries the failure arrives after 3 x 0.2 s = 0.6 s.
    if (full.empty()) {
        engine::Log::Error("[SourceLoader] refused path: " + url);
    }
    // With repeat set and a count of zero or less the body never runs, and the load fails without
    // an attempt.
    for (int tries = repeat ? repeatTryCnt : 1; tries > 0; --tries) {
        auto opened = std::make_shared<std::shared_ptr<engine::Bundle>>();
        if (!full.empty()) {
            Routine once = OpenOnce(root, full, opened);
            co_await std::move(once);
        }
        const bool success = *opened != nullptr;
        if (!success) {
            engine::Log::Info(engine::Format(root == BundleRoot::Web
                                                 ? "error load from web bundle sourceURL = {0};"
                                                 : "error load from local bundle sourceURL = {0};",
                                             full));
        }
        switch (root) {
        case BundleRoot::Packaged:
            engine::Log::Info(
                (success ? "[Bundle loaded streamingAssets:]" : "[Bundle not loaded streamingAssets:]") +
                full);
            break;
        case BundleRoot::Cache:
            engine::Log::Info("[Bundle loaded dlc:]" + full);
            break;
        case BundleRoot::Web:
            engine::Log::Info("[Bundle loaded web:]" + full);
            break;
        }
        engine::Log::Info(engine::Format("!!![LoadBundleResult]{0} : success:{1}; tries left:{2}", url,
                                         BoolName(success), tries));
        if (success) {
            *out = *opened;
            co_return;
        }
        // Also waited after the last failed try, so even a single failed try reports 0.2 s late.
        co_await engine::Wait::Seconds(SourceLoader::kBundleOpenPauseSeconds);
    }
}

// Opens the bundle, loads from it, unloads it and only then calls back. The callback receives a
// scene template or null, never an asset of another kind.
Routine LevelAsset(BundleRoot root, std::string url, std::string assetName, bool repeat, int repeatTryCnt,
                   SourceLoader::AssetCallback callback) {
    auto opened = std::make_shared<std::shared_ptr<engine::Bundle>>();
    Routine open = OpenLoop(root, url, repeat, repeatTryCnt, opened);
    co_await std::move(open);
    std::shared_ptr<engine::Bundle> bundle = *opened;
    if (!bundle) {
        engine::Log::Info("Error loading asset bundle: " + url);
        Call(callback, std::shared_ptr<engine::BundleAsset>());
        co_return;
    }
    engine::Log::Info("[bundle loaded] " + url);
    bundle->SetName(url);
    // A web load comes with an empty assetName, so it cannot ask for one asset by name and loads
    // them all instead.
    std::shared_ptr<engine::BundleLoadOperation> load =
        root == BundleRoot::Web ? bundle->LoadAllAssetsAsync() : bundle->LoadAssetAsync(assetName);
    co_await load;
    std::shared_ptr<engine::BundleAsset> asset = load->Succeeded() ? load->Asset() : nullptr;
    // Must come after the load has finished. KeepLoadedObjects leaves the loaded asset usable,
    // which the callback below relies on.
    bundle->Unload(engine::UnloadMode::KeepLoadedObjects);
    if (asset && asset->Kind() != engine::BundleAssetKind::Template) {
        engine::Log::Error("[SourceLoader] " + url + ": its first asset is no scene template");
        asset.reset();
    }
    Call(callback, std::move(asset));
}

} // namespace

// Takes a complete address and adds no root. Whether it may be fetched is decided later in
// TextRead, so a refusal also arrives through the callback, as "".
void SourceLoader::LoadText(std::string path, TextCallback complete) {
    Coroutiner::StartCoroutine(TextRead(std::move(path), std::move(complete)));
}

void SourceLoader::LoadTextFromLocalStreamingAssets(std::string filePath, TextCallback completeCallback) {
    // Plain concatenation: no separator is inserted between the root and filePath, here or in the
    // cache variant below.
    LoadText(FileUtils::GetLocalStreamingAssetsPath() + filePath, std::move(completeCallback));
}

void SourceLoader::LoadTextFromDLC(std::string filePath, TextCallback completeCallback) {
    LoadText(AppConfig::GetDLCPath() + filePath, std::move(completeCallback));
}

void SourceLoader::LoadTextFromWebStreamingAssetsAndSaveToDLC(std::string filePath,
                                                              TextCallback completeCallback) {
    Coroutiner::StartCoroutine(SaveText(std::move(filePath), std::move(completeCallback)));
}

void SourceLoader::LoadBundleFromWebStreamingAssetsAndSaveToDLC(std::string filePath,
                                                                SaveCallback completeCallback) {
    Coroutiner::StartCoroutine(SaveBundle(std::move(filePath), std::move(completeCallback)));
}

void SourceLoader::LoadData(std::string url, bool tryRepeat, ProgressCallback updateCallback,
                            DataCallback completeCallback) {
    Coroutiner::StartCoroutine(
        RawDownload(std::move(url), tryRepeat, std::move(updateCallback), std::move(completeCallback)));
}

void SourceLoader::LoadAssetBundleFromLocalStreamingAssets(std::string url, std::string assetName,
                                                           bool onErrorRepeatLoad, AssetCallback callback) {
    // repeatTryCnt is read now and passed by value, so changing it later affects only loads
    // started after the change.
    Coroutiner::StartCoroutine(LevelAsset(BundleRoot::Packaged, std::move(url), std::move(assetName),
                                          onErrorRepeatLoad, repeatTryCnt, std::move(callback)));
}

void SourceLoader::LoadAssetBundleFromLocalDLC(std::string url, std::string assetName, bool onErrorRepeatLoad,
                                               AssetCallback callback) {
    Coroutiner::StartCoroutine(LevelAsset(BundleRoot::Cache, std::move(url), std::move(assetName),
                                          onErrorRepeatLoad, repeatTryCnt, std::move(callback)));
}

void SourceLoader::LoadAssetBundleFromWeb(std::string url, bool onErrorRepeatLoad, AssetCallback callback) {
    Coroutiner::StartCoroutine(LevelAsset(BundleRoot::Web, std::move(url), {}, onErrorRepeatLoad,
                                          repeatTryCnt, std::move(callback)));
}

} // namespace quillmoor::content
