/*
 * Opens bundles and loads their assets, blocking or in the background. An asynchronous load
 * registers a PendingAsset, decodes on the pool and returns to the main thread, where Complete
 * stores the asset in m_loaded and wakes the waiters. Image and atlas assets go through a shared
 * PendingPicture; a template first loads the atlases it names. The blocking forms do the same
 * steps in place and meet the asynchronous ones in m_loaded and m_pictures, so callers share one
 * copy of an asset. Load callbacks hold the bundle weakly, and Unload or destruction fails what is
 * still pending.
 */
#include "engine/content/Bundle.h"

#include <chrono>

#include "AssetDecoder.h"
#include "BundleArchive.h"
#include "BundleService.h"
#include "BundleSpriteResolver.h"
#include "EntryName.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/BundleLoadOperation.h"
#include "engine/content/BundleOpenOperation.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// [Index]
//   Pending loads  - one per asset while it loads and one per picture; operations and templates wait on them
//   Opening        - OpenAsync / OpenTask / OpenSync / OpenMemory
//   Loading        - StartLoad, PictureOf, SettlePicture, OnDecoded, Make*Asset, the operations and the
//                    blocking forms
//   Unloading

// [Pending loads]

struct Bundle::PendingAsset {
    std::shared_ptr<BundleArchive> archive; // keeps `asset` valid while the load runs
    const BundleIndexedAsset* asset = nullptr;
    bool done = false;
    // Null once done is set means the load failed, and error says why.
    std::shared_ptr<BundleAsset> result;
    std::string error;
    std::vector<std::function<void()>> waiters;
};

// A picture entry, decoded and uploaded once however many image and atlas assets name it: the index's budget
// of decoded pixels counts each picture once, and so do the loads. Kept until the bundle is unloaded.
struct Bundle::PendingPicture {
    std::shared_ptr<BundleArchive> archive; // keeps the asset that started the decode valid until settled
    bool done = false;
    // Done with neither a texture nor an error means the bundle was unloaded first;
    // MakePictureAsset words that case.
    std::shared_ptr<Texture> texture;
    std::string error; // when done without a texture (see AssetDecoder::PictureError)
    bool errorIsWhole = false;
    std::vector<std::function<void()>> waiters;
};

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The first result wins; a later call changes nothing. The state is written before the waiters run
// because they read it. They are moved out of the record first, so one of them may register
// another without disturbing the loop, and the references they hold are dropped when this returns.
template <class Pending>
void FinishPending(const std::shared_ptr<Pending>& p, std::shared_ptr<BundleAsset> asset, std::string error) {
    if (p->done) {
        return;
    }
    p->done = true;
    p->result = std::move(asset);
    p->error = std::move(error);
    std::vector<std::function<void()>> waiters = std::move(p->waiters);
    p->waiters.clear();
    for (auto& w : waiters) {
        w();
    }
}

// Calls fn at once, inside this call, when the load has already ended, so callers must have their
// counters ready before they register.
template <class Pending> void WhenDone(const std::shared_ptr<Pending>& p, std::function<void()> fn) {
    if (p->done) {
        fn();
    } else {
        p->waiters.push_back(std::move(fn));
    }
}

// For loads ended by the bundle's destruction. The callbacks that find the bundle gone cannot read
// its name, so the message has none.
std::string ReleasedError(std::string_view asset) {
    return "the bundle was released before " + EntryName::Quote(asset) + " was loaded";
}

// These are sums over assets: decodes that overlap on the pool can add up to more than the time
// that really passed.
void AddDecodeTimes(BundleTimings& t, const BundleDecodedAsset& d) {
    t.inflate += d.inflateSeconds;
    t.parse += d.parseSeconds;
}

// Carries the outcome of the pool half of an open to its second half. A null archive means
// failure, with the reason in error.
struct OpenResult {
    std::shared_ptr<BundleArchive> archive;
    std::string error;
    BundleArchive::Stats stats;
};

// The three Await coroutines turn a failed operation into a thrown BundleError. They take the
// operation by value, so the coroutine frame keeps it alive while suspended. The token is handed
// to the wait alone: cancelling it does not stop the open or the load itself.
Task<std::shared_ptr<Bundle>> AwaitOpen(std::shared_ptr<BundleOpenOperation> op, CancellationToken token) {
    auto wait = op->Wait(std::move(token));
    co_await wait;
    if (!op->Succeeded()) {
        throw BundleError(op->Error());
    }
    co_return op->GetBundle();
}

Task<std::vector<std::shared_ptr<BundleAsset>>> AwaitLoad(std::shared_ptr<BundleLoadOperation> op,
                                                          CancellationToken token) {
    auto wait = op->Wait(std::move(token));
    co_await wait;
    if (!op->Succeeded()) {
        throw BundleError(op->Error());
    }
    co_return op->Assets();
}

Task<std::shared_ptr<BundleAsset>> AwaitLoadOne(std::shared_ptr<BundleLoadOperation> op,
                                                CancellationToken token) {
    auto wait = op->Wait(std::move(token));
    co_await wait;
    if (!op->Succeeded()) {
        throw BundleError(op->Error());
    }
    co_return op->Asset();
}

} // namespace

// [Opening]

Bundle::Bundle(std::shared_ptr<BundleArchive> archive, std::string path, std::string name)
    : m_archive(std::move(archive)), m_path(std::move(path)), m_name(std::move(name)) {
    // The index name and the asset infos are copied because Unload drops m_archive; FindAssetInfo
    // goes on answering after that.
    m_indexName = m_archive->IndexName();
    for (const BundleIndexedAsset& a : m_archive->Assets()) {
        m_assets.push_back(a.info);
    }
}

Bundle::~Bundle() {
    // Loads still running end here. Each one's waiters hold the operations that wait for it (and those hold
    // the load back), so a load whose result never comes (its runtime is gone) would keep them, and the
    // archive's bytes, alive for good.
    std::map<std::string, std::shared_ptr<PendingAsset>, std::less<>> pending = std::move(m_pending);
    m_pending.clear();
    // Weak references to this bundle no longer lock at this point, so a template waiting for an
    // atlas ends through its "released" branch and does not reach Complete.
    for (auto& [name, p] : pending) {
        FinishPending(p, nullptr, ReleasedError(name));
    }
}

std::shared_ptr<Bundle> Bundle::Make(std::shared_ptr<BundleArchive> archive, std::string path,
                                     std::string name) {
    // StartLoad and PictureOf call weak_from_this, which needs the bundle to be owned by a
    // shared_ptr, as it is from here on.
    return std::shared_ptr<Bundle>(new Bundle(std::move(archive), std::move(path), std::move(name)));
}

std::shared_ptr<BundleOpenOperation> Bundle::OpenAsync(std::string path) {
    auto op = std::make_shared<BundleOpenOperation>();
    std::function<OpenResult()> work = [path] {
        OpenResult r;
        r.archive = BundleArchive::OpenFile(path, &r.error, &r.stats);
        return r;
    };
    std::function<void(OpenResult)> done = [op, path](OpenResult r) {
        if (!r.archive) {
            Log::Error("[Bundle::Open] " + r.error);
            op->Finish(std::move(r.error));
            return;
        }
        // The bundle and its timings are set before Finish, because Finish runs the callbacks that
        // may read them.
        op->m_bundle = Make(std::move(r.archive), path, path);
        op->m_bundle->m_timings.read = r.stats.read;
        op->m_bundle->m_timings.verify = r.stats.verify;
        op->m_bundle->m_timings.index = r.stats.index;
        op->Finish({});
    };
    BundleService::RunOnPoolThenMain(std::move(work), std::move(done));
    return op;
}

// OpenAsync is an ordinary call, so the open starts here even if the task is never awaited. The
// two load tasks further down work the same way.
Task<std::shared_ptr<Bundle>> Bundle::OpenTask(std::string path, CancellationToken token) {
    return AwaitOpen(OpenAsync(std::move(path)), std::move(token));
}

// Does the work of OpenAsync on the calling thread. On failure it returns null, logs, and fills
// `error` if one was given; on success `error` is left as it was.
std::shared_ptr<Bundle> Bundle::OpenSync(const std::string& path, std::string* error) {
    std::string why;
    BundleArchive::Stats stats;
    std::shared_ptr<BundleArchive> archive = BundleArchive::OpenFile(path, &why, &stats);
    if (!archive) {
        Log::Error("[Bundle::Open] " + why);
        if (error) {
            *error = why;
        }
        return nullptr;
    }
    std::shared_ptr<Bundle> bundle = Make(std::move(archive), path, path);
    bundle->m_timings.read = stats.read;
    bundle->m_timings.verify = stats.verify;
    bundle->m_timings.index = stats.index;
    return bundle;
}

std::shared_ptr<Bundle> Bundle::OpenMemory(std::vector<uint8_t> bytes, std::string name, std::string* error) {
    std::string why;
    BundleArchive::Stats stats;
    std::shared_ptr<BundleArchive> archive = BundleArchive::Open(std::move(bytes), name, &why, &stats);
    if (!archive) {
        Log::Error("[Bundle::Open] " + why);
        if (error) {
            *error = why;
        }
        return nullptr;
    }
    // A bundle from memory has an empty path, and just its index time is recorded.
    std::shared_ptr<Bundle> bundle = Make(std::move(archive), {}, name);
    bundle->m_timings.index = stats.index;
    return bundle;
}

std::shared_ptr<BundleOpenOperation> Bundle::OpenMemoryAsync(std::vector<uint8_t> bytes, std::string name) {
    auto op = std::make_shared<BundleOpenOperation>();
    // std::function needs a copyable callable; through the shared pointer its copies refer to one
    // buffer and do not duplicate the bytes. The work moves the bytes out, so it must run only
    // once.
    auto shared = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    std::function<OpenResult()> work = [shared, name] {
        OpenResult r;
        r.archive = BundleArchive::Open(std::move(*shared), name, &r.error, &r.stats);
        return r;
    };
    std::function<void(OpenResult)> done = [op, name](OpenResult r) {
        if (!r.archive) {
            Log::Error("[Bundle::Open] " + r.error);
            op->Finish(std::move(r.error));
            return;
        }
        op->m_bundle = Make(std::move(r.archive), {}, name);
        op->m_bundle->m_timings.index = r.stats.index;
        op->Finish({});
    };
    BundleService::RunOnPoolThenMain(std::move(work), std::move(done));
    return op;
}

const BundleAssetInfo* Bundle::FindAssetInfo(std::string_view name) const {
    for (const BundleAssetInfo& info : m_assets) {
        if (info.name == name) {
            return &info;
        }
    }
    return nullptr;
}

// [Loading]

std::string Bundle::UnloadedError(std::string_view asset) const {
    return "bundle '" + m_name + "': unloaded before " + EntryName::Quote(asset) + " was loaded";
}

// Finds finished assets only: one that is still loading gives null.
std::shared_ptr<BundleAsset> Bundle::FindLoadedAsset(std::string_view name) const {
    auto it = m_loaded.find(name);
    return it == m_loaded.end() ? nullptr : it->second;
}

// Returns the record to wait on: a new one already marked done if the asset is loaded, the running
// one if a load is under way, otherwise a fresh one. Callers must rule out an unloaded bundle
// first, and `asset` must come from the archive's index, since its address is kept.
std::shared_ptr<Bundle::PendingAsset> Bundle::StartLoad(const BundleIndexedAsset& asset) {
    if (std::shared_ptr<BundleAsset> loaded = FindLoadedAsset(asset.info.name)) {
        auto done = std::make_shared<PendingAsset>();
        done->asset = &asset;
        done->done = true;
        done->result = std::move(loaded);
        return done;
    }
    if (auto it = m_pending.find(asset.info.name); it != m_pending.end()) {
        return it->second;
    }
    auto pending = std::make_shared<PendingAsset>();
    pending->archive = m_archive;
    pending->asset = &asset;
    // Registered before any work starts: if the picture is already settled, make() below ends the
    // load inside this call, and Complete has to find the entry to erase it.
    m_pending.emplace(asset.info.name, pending);
    std::weak_ptr<Bundle> weakSelf = weak_from_this();

    if (asset.info.kind != BundleAssetKind::Template) {
        std::shared_ptr<PendingPicture> picture = PictureOf(asset, true);
        // The picture holds this waiter, so the waiter holds the picture by address only.
        PendingPicture* settled = picture.get();
        // The address stays good while this runs: it is called either below, where `picture` holds
        // the record, or from SettlePicture, whose caller holds it.
        auto make = [weakSelf, pending, settled] {
            std::shared_ptr<Bundle> self = weakSelf.lock();
            if (!self) {
                FinishPending(pending, nullptr, ReleasedError(pending->asset->info.name));
                return;
            }
            if (pending->done) {
                return; // failed by an unload meanwhile
            }
            std::string error;
            std::shared_ptr<BundleAsset> made = self->MakePictureAsset(*pending->asset, *settled, error);
            self->Complete(pending, std::move(made), std::move(error));
        };
        if (picture->done) {
            make();
        } else {
            picture->waiters.push_back(std::move(make));
        }
        return pending;
    }

    std::shared_ptr<BundleArchive> archive = m_archive;
    const BundleIndexedAsset* indexed = &asset;
    // `indexed` points into the archive's index, so the work holds the archive as well; Unload may
    // drop the bundle's own reference meanwhile.
    std::function<BundleDecodedAsset()> work = [archive, indexed] {
        return AssetDecoder::DecodeTemplate(*archive, *indexed);
    };
    std::function<void(BundleDecodedAsset)> done = [weakSelf, pending](BundleDecodedAsset decoded) {
        std::shared_ptr<Bundle> self = weakSelf.lock();
        if (!self) {
            FinishPending(pending, nullptr, ReleasedError(pending->asset->info.name));
            return;
        }
        self->OnDecoded(pending, std::move(decoded));
    };
    BundleService::RunOnPoolThenMain(std::move(work), std::move(done));
    return pending;
}

// Keeps one record per picture entry. With `decode` false a new record has no work behind it, so
// the caller must settle it, as LoadAssetSync does, or loads joining it later would wait on
// nothing. A failed picture stays recorded with its error, so later loads of it fail the same way
// without decoding again.
std::shared_ptr<Bundle::PendingPicture> Bundle::PictureOf(const BundleIndexedAsset& asset, bool decode) {
    if (auto it = m_pictures.find(asset.imageEntry); it != m_pictures.end()) {
        return it->second;
    }
    auto picture = std::make_shared<PendingPicture>();
    picture->archive = m_archive;
    m_pictures.emplace(asset.imageEntry, picture);
    if (!decode) {
        return picture;
    }
    std::shared_ptr<BundleArchive> archive = m_archive;
    const BundleIndexedAsset* indexed = &asset;
    std::function<BundleDecodedPicture()> work = [archive, indexed] {
        return AssetDecoder::DecodePicture(*archive, *indexed);
    };
    std::weak_ptr<Bundle> weakSelf = weak_from_this();
    std::function<void(BundleDecodedPicture)> done = [weakSelf, picture,
                                                      indexed](BundleDecodedPicture decoded) {
        // A released bundle has ended the loads waiting for the picture already.
        if (std::shared_ptr<Bundle> self = weakSelf.lock()) {
            self->SettlePicture(picture, *indexed, std::move(decoded));
        }
    };
    BundleService::RunOnPoolThenMain(std::move(work), std::move(done));
    return picture;
}

// Uploads the bitmap, if it is still wanted, and wakes the loads waiting for the picture. When two
// decodes of one picture race, the second to arrive is discarded and its times are not counted.
void Bundle::SettlePicture(const std::shared_ptr<PendingPicture>& picture, const BundleIndexedAsset& asset,
                           BundleDecodedPicture decoded) {
    if (picture->done) {
        return; // a blocking load of another asset naming it settled it first
    }
    m_timings.inflate += decoded.inflateSeconds;
    m_timings.decode += decoded.decodeSeconds;
    if (m_unloaded) {
        // Whoever waited has been failed by the unload; the pixels are not wanted any more.
    } else if (!decoded.bitmap) {
        picture->error = std::move(decoded.error);
        picture->errorIsWhole = decoded.errorIsWhole;
    } else if (!Runtime::HasCurrent()) {
        picture->error = "no engine runtime to upload its picture with";
    } else {
        auto start = std::chrono::steady_clock::now();
        picture->texture = Texture::FromBitmap(Graphics::Current().Backend(), *decoded.bitmap);
        m_timings.upload += SecondsSince(start);
        if (picture->texture) {
            picture->texture->SetDebugName(m_name + "/" + asset.info.name);
        } else {
            picture->error = "its texture cannot be made";
        }
    }
    picture->done = true;
    // After an unload this may free the archive, and `asset` with it, so `asset` must not be read
    // below. As in FinishPending, the record is marked done and its waiters are moved out before
    // they run.
    picture->archive.reset();
    std::vector<std::function<void()>> waiters = std::move(picture->waiters);
    picture->waiters.clear();
    for (auto& w : waiters) {
        w();
    }
}

// Ends a load in the bundle's tables and then for its waiters. A failed asset leaves m_pending
// without entering m_loaded, so the next request tries again; a template is then decoded anew,
// while a picture that failed answers with its recorded error.
void Bundle::Complete(const std::shared_ptr<PendingAsset>& pending, std::shared_ptr<BundleAsset> asset,
                      std::string error) {
    if (pending->done) {
        return;
    }
    const std::string& name = pending->asset->info.name;
    // The entry goes before the waiters run, so one that asks for the same asset finds it in
    // m_loaded or starts a new load. `name` belongs to the archive's index and not to the map
    // entry, so it outlives the erase.
    if (auto it = m_pending.find(name); it != m_pending.end() && it->second == pending) {
        m_pending.erase(it);
    }
    if (asset) {
        // A blocking load of the same asset may have finished first: everyone shares one copy.
        auto [it, inserted] = m_loaded.emplace(name, asset);
        asset = it->second;
    }
    FinishPending(pending, std::move(asset), std::move(error));
}

// Second half of a template load. With no atlases the asset is complete at once; otherwise the
// load stays pending until the last atlas has ended.
void Bundle::OnDecoded(const std::shared_ptr<PendingAsset>& pending, BundleDecodedAsset decoded) {
    if (pending->done) {
        return; // failed by an unload meanwhile
    }
    AddDecodeTimes(m_timings, decoded);
    if (!decoded.error.empty()) {
        Complete(pending, nullptr, std::move(decoded.error));
        return;
    }
    if (decoded.atlases.empty()) {
        Complete(pending, MakeTemplateAsset(*pending->asset, decoded, {}), {});
        return;
    }

    // A template waits for the atlases it names, then builds its resolver from them.
    struct Join {
        size_t remaining = 0;
        std::vector<std::shared_ptr<PendingAsset>> dependencies;
        BundleDecodedAsset decoded;
    };
    auto join = std::make_shared<Join>();
    // Moved into the shared Join because the callbacks below can run long after this function has
    // returned.
    join->decoded = std::move(decoded);
    for (const std::string& atlas : join->decoded.atlases) {
        // m_archive is still set here: Unload ends the pending loads, and the test at the top has
        // returned for those. The names passed to Find come from the scan that was given the
        // archive's atlas test.
        join->dependencies.push_back(StartLoad(*m_archive->Find(atlas)));
    }
    // The full count is set before any callback is registered, because WhenDone may call back at
    // once. With two atlases, one already loaded, the count goes from 2 to 1 within the loop and
    // reaches 0 when the other ends; counting up while registering would reach 0 too early.
    join->remaining = join->dependencies.size();
    std::weak_ptr<Bundle> weakSelf = weak_from_this();
    for (const auto& dependency : join->dependencies) {
        WhenDone(dependency, [weakSelf, pending, join] {
            if (--join->remaining > 0) {
                return;
            }
            std::shared_ptr<Bundle> self = weakSelf.lock();
            if (!self) {
                FinishPending(pending, nullptr, "the bundle was released before its template was loaded");
                return;
            }
            if (pending->done) {
                return;
            }
            std::vector<std::shared_ptr<BundleAsset>> atlases;
            // All atlases have ended by now, in whatever order. The first failed one in the
            // template's own order gives the error, extended with the template's name.
            for (const auto& d : join->dependencies) {
                if (!d->result) {
                    self->Complete(pending, nullptr,
                                   Format("{0} (needed by template {1})", d->error,
                                          EntryName::Quote(pending->asset->info.name)));
                    return;
                }
                atlases.push_back(d->result);
            }
            self->Complete(pending,
                           self->MakeTemplateAsset(*pending->asset, join->decoded, std::move(atlases)), {});
        });
    }
}

// Takes the document out of `decoded`, so one decode result serves one asset. The atlases are read
// into the resolver first and then moved into m_dependencies, which keeps them alive with the
// template even after the bundle has dropped them.
std::shared_ptr<BundleAsset>
Bundle::MakeTemplateAsset(const BundleIndexedAsset& indexed, BundleDecodedAsset& decoded,
                          std::vector<std::shared_ptr<BundleAsset>> dependencies) {
    const BundleAssetInfo& info = indexed.info;
    std::shared_ptr<BundleAsset> asset(new BundleAsset(info.name, info.kind, m_name + "/" + info.name));
    auto resolver = std::make_shared<BundleSpriteResolver>();
    for (const auto& atlas : dependencies) {
        // SpriteNames and Sprites are parallel lists, filled together by MakePictureAsset, so
        // index i means the same sprite in both.
        for (size_t i = 0; i < atlas->Sprites().size(); ++i) {
            resolver->Add(atlas->SpriteNames()[i], atlas->Sprites()[i]);
        }
    }
    asset->m_document = std::move(decoded.document);
    asset->m_resolver = std::move(resolver);
    asset->m_dependencies = std::move(dependencies);
    return asset;
}

// Returns null with `error` set when the picture has no texture. An image gives one sprite
// covering the whole picture, named after the asset. An atlas gives one sprite per region, all on
// the same texture; region "ok" of atlas "ui" is named "ui#ok", and a template's resolver is
// filled with these names.
std::shared_ptr<BundleAsset> Bundle::MakePictureAsset(const BundleIndexedAsset& indexed,
                                                      const PendingPicture& picture, std::string& error) {
    const BundleAssetInfo& info = indexed.info;
    if (!picture.texture) {
        error = picture.error.empty()
                    ? UnloadedError(info.name)
                    : AssetDecoder::PictureError(m_name, indexed, picture.error, picture.errorIsWhole);
        return nullptr;
    }
    const std::shared_ptr<Texture>& texture = picture.texture;
    std::shared_ptr<BundleAsset> asset(new BundleAsset(info.name, info.kind, m_name + "/" + info.name));
    asset->m_texture = texture;
    asset->m_pixelWidth = indexed.imageWidth;
    asset->m_pixelHeight = indexed.imageHeight;
    if (info.kind == BundleAssetKind::Image) {
        const Rect whole{0, 0, static_cast<float>(indexed.imageWidth),
                         static_cast<float>(indexed.imageHeight)};
        asset->m_sprites.push_back(
            std::make_shared<Sprite>(texture, whole, indexed.pivot, indexed.pixelsPerUnit));
        asset->m_spriteNames.push_back(info.name);
        return asset;
    }
    asset->m_sprites.reserve(indexed.regions.size());
    asset->m_spriteNames.reserve(indexed.regions.size());
    // In a picture 256 pixels high, a region with y 10 and h 32 gets a lower edge of 256 - 10 - 32
    // = 214.
    for (const BundleAtlasRegion& r : indexed.regions) {
        // Regions count y from the top row; texture space counts from the bottom row.
        const Rect rect{static_cast<float>(r.x), static_cast<float>(indexed.imageHeight - r.y - r.h),
                        static_cast<float>(r.w), static_cast<float>(r.h)};
        asset->m_sprites.push_back(
            std::make_shared<Sprite>(texture, rect, r.pivot, indexed.pixelsPerUnit, r.border));
        asset->m_spriteNames.push_back(info.name + "#" + r.name);
    }
    return asset;
}

// Joins any number of loads into one operation. It waits for all of them even after one has
// failed, then hands over the assets in the order asked for, or fails with the first error in that
// order. An unloaded bundle gives an operation that has already failed, an empty list one that has
// already succeeded.
std::shared_ptr<BundleLoadOperation> Bundle::StartOperation(std::vector<const BundleIndexedAsset*> assets) {
    auto op = std::make_shared<BundleLoadOperation>();
    if (m_unloaded) {
        std::string error = "bundle '" + m_name + "': unloaded";
        Log::Error("[Bundle::LoadAsset] " + error);
        op->Finish(std::move(error));
        return op;
    }
    struct Join {
        size_t remaining = 0;
        std::vector<std::shared_ptr<PendingAsset>> pendings;
    };
    auto join = std::make_shared<Join>();
    for (const BundleIndexedAsset* a : assets) {
        join->pendings.push_back(StartLoad(*a));
    }
    // Set before the loop below registers callbacks, as in OnDecoded. If the assets are all loaded
    // already, the callbacks run inside that loop and the operation is finished by the time it is
    // returned.
    join->remaining = join->pendings.size();
    if (join->pendings.empty()) {
        op->Finish({});
        return op;
    }
    for (const auto& pending : join->pendings) {
        WhenDone(pending, [op, join] {
            --join->remaining;
            const size_t total = join->pendings.size();
            // Progress counts loads that have ended, failed ones included: with four assets, the
            // third to end sets 0.75.
            op->SetProgress(static_cast<float>(total - join->remaining) / static_cast<float>(total));
            if (join->remaining > 0) {
                return;
            }
            std::vector<std::shared_ptr<BundleAsset>> loaded;
            for (const auto& p : join->pendings) {
                if (!p->result) {
                    Log::Error("[Bundle::LoadAsset] " + p->error);
                    op->Finish(p->error);
                    return;
                }
                loaded.push_back(p->result);
            }
            // The assets go in before Finish, whose callbacks may read them.
            op->m_assets = std::move(loaded);
            op->Finish({});
        });
    }
    return op;
}

// m_archive is null after an unload, so m_unloaded is tested before Find is called. The empty list
// passed in that case does not count as success, because StartOperation reports the unload before
// it looks at the list.
std::shared_ptr<BundleLoadOperation> Bundle::LoadAssetAsync(std::string_view name) {
    if (!m_unloaded && !m_archive->Find(name)) {
        auto op = std::make_shared<BundleLoadOperation>();
        std::string error = "bundle '" + m_name + "': no asset named " + EntryName::Quote(name);
        Log::Error("[Bundle::LoadAsset] " + error);
        op->Finish(std::move(error));
        return op;
    }
    if (m_unloaded) {
        return StartOperation({});
    }
    return StartOperation({m_archive->Find(name)});
}

// The operation's assets come in the order of the archive's index.
std::shared_ptr<BundleLoadOperation> Bundle::LoadAllAssetsAsync() {
    std::vector<const BundleIndexedAsset*> all;
    if (!m_unloaded) {
        for (const BundleIndexedAsset& a : m_archive->Assets()) {
            all.push_back(&a);
        }
    }
    return StartOperation(std::move(all));
}

Task<std::shared_ptr<BundleAsset>> Bundle::LoadAssetTask(std::string name, CancellationToken token) {
    return AwaitLoadOne(LoadAssetAsync(name), std::move(token));
}

Task<std::vector<std::shared_ptr<BundleAsset>>> Bundle::LoadAllAssetsTask(CancellationToken token) {
    return AwaitLoad(LoadAllAssetsAsync(), std::move(token));
}

// Loads on the calling thread and returns the copy kept in m_loaded. A template that is also
// loading asynchronously is decoded a second time here; whichever reaches m_loaded first is the
// one shared. Failures return null, are logged and are written to `error` if given; success leaves
// `error` as it was.
std::shared_ptr<BundleAsset> Bundle::LoadAssetSync(std::string_view name, std::string* error) {
    auto fail = [error](std::string why) -> std::shared_ptr<BundleAsset> {
        Log::Error("[Bundle::LoadAsset] " + why);
        if (error) {
            *error = std::move(why);
        }
        return nullptr;
    };
    if (m_unloaded) {
        return fail("bundle '" + m_name + "': unloaded");
    }
    if (std::shared_ptr<BundleAsset> loaded = FindLoadedAsset(name)) {
        return loaded;
    }
    const BundleIndexedAsset* indexed = m_archive->Find(name);
    if (!indexed) {
        return fail("bundle '" + m_name + "': no asset named " + EntryName::Quote(name));
    }
    if (indexed->info.kind != BundleAssetKind::Template) {
        if (!Runtime::HasCurrent()) { // no picture is settled then: a later load with a runtime may succeed
            return fail("bundle '" + m_name + "': no engine runtime to upload " + EntryName::Quote(name) +
                        " with");
        }
        // A picture still decoding for an asynchronous load is decoded here too (the blocking load cannot
        // wait for the main thread); whichever finishes first is kept.
        std::shared_ptr<PendingPicture> picture = PictureOf(*indexed, false);
        if (!picture->done) {
            // Settling runs the picture's waiters, so asynchronous loads of this asset end inside
            // this call and put their copy in m_loaded. The emplace below then keeps that copy and
            // returns it in place of the one made here.
            SettlePicture(picture, *indexed, AssetDecoder::DecodePicture(*m_archive, *indexed));
        }
        std::string why;
        std::shared_ptr<BundleAsset> asset = MakePictureAsset(*indexed, *picture, why);
        if (!asset) {
            return fail(std::move(why));
        }
        return m_loaded.emplace(indexed->info.name, asset).first->second;
    }
    BundleDecodedAsset decoded = AssetDecoder::DecodeTemplate(*m_archive, *indexed);
    AddDecodeTimes(m_timings, decoded);
    if (!decoded.error.empty()) {
        return fail(std::move(decoded.error));
    }
    std::vector<std::shared_ptr<BundleAsset>> atlases;
    for (const std::string& atlas : decoded.atlases) {
        std::string why;
        // This recurses one level at most: the names are those of atlases, and the picture branch
        // above loads no further assets.
        std::shared_ptr<BundleAsset> dependency = LoadAssetSync(atlas, &why);
        if (!dependency) {
            return fail(Format("{0} (needed by template {1})", why, EntryName::Quote(name)));
        }
        atlases.push_back(std::move(dependency));
    }
    std::shared_ptr<BundleAsset> asset = MakeTemplateAsset(*indexed, decoded, std::move(atlases));
    return m_loaded.emplace(indexed->info.name, asset).first->second;
}

// Loads in index order and stops at the first failure. The result is then empty, though the assets
// loaded so far stay in m_loaded and cost nothing to ask for again. A bundle without assets also
// gives an empty result, but leaves `error` untouched.
std::vector<std::shared_ptr<BundleAsset>> Bundle::LoadAllAssetsSync(std::string* error) {
    std::vector<std::shared_ptr<BundleAsset>> all;
    if (m_unloaded) {
        std::string why = "bundle '" + m_name + "': unloaded";
        Log::Error("[Bundle::LoadAsset] " + why);
        if (error) {
            *error = why;
        }
        return all;
    }
    for (const BundleAssetInfo& info : m_assets) {
        std::shared_ptr<BundleAsset> asset = LoadAssetSync(info.name, error);
        if (!asset) {
            return {};
        }
        all.push_back(std::move(asset));
    }
    return all;
}

// A template that is not loaded yet is loaded here on the calling thread, atlases included, so the
// first call can block; loading it ahead of time avoids that. Null means the load failed or the
// asset is an image or atlas, with the reason logged.
GameObject* Bundle::Instantiate(std::string_view templateName, GameObject* parent,
                                const InstantiateOptions& options) {
    std::shared_ptr<BundleAsset> asset = FindLoadedAsset(templateName);
    if (!asset) {
        asset = LoadAssetSync(templateName);
        if (!asset) {
            return nullptr;
        }
    }
    if (asset->Kind() != BundleAssetKind::Template) {
        Log::Error(Format("[Bundle::Instantiate] bundle '{0}': asset {1} is an {2}, not a template", m_name,
                          EntryName::Quote(templateName), BundleAssetKindName(asset->Kind())));
        return nullptr;
    }
    return asset->Instantiate(parent, options);
}

// [Unloading]

void Bundle::Unload(UnloadMode mode) {
    // Unloading is final. A second call does nothing even if its mode differs, so
    // ReleaseLoadedObjects has no effect on a bundle that was already unloaded another way.
    if (m_unloaded) {
        return;
    }
    // Set before the waiters run below, so a load started from one of them is refused and does not
    // reach for the archive that is dropped next.
    m_unloaded = true;
    m_archive.reset(); // loads still on the pool hold their own reference until they end
    std::map<std::string, std::shared_ptr<PendingAsset>, std::less<>> pending = std::move(m_pending);
    m_pending.clear();
    // An atlas may be failed before the template that waits for it. The template then ends through
    // the atlas's waiter, with "needed by template" in its error, and its own turn in this loop
    // changes nothing.
    for (auto& [name, p] : pending) {
        FinishPending(p, nullptr, UnloadedError(name));
    }
    m_pictures.clear(); // pictures still decoding settle unused (their waiters have been failed above)
    // Without this mode the assets are just dropped from the table and live on for as long as
    // callers, or templates that depend on them, hold them.
    if (mode == UnloadMode::ReleaseLoadedObjects) {
        for (auto& [name, asset] : m_loaded) {
            asset->Release();
        }
    }
    m_loaded.clear();
}

} // namespace engine
