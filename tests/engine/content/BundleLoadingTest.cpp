// Opening and loading bundles the way the game does: asynchronously from a file, one named asset or all of
// them, then unloading while keeping what was loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ContentFixture.h"
#include "engine/base/MainThread.h"
#include "engine/base/ThreadPool.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleAsset.h"
#include "engine/content/BundleLoadOperation.h"
#include "engine/content/BundleOpenOperation.h"
#include "engine/content/ContentFile.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;
using contenttest::ZipBytes;

namespace {

// Writes a small bundle of three assets (a template, the atlas it names and a single picture) and
// opens or loads it by stepping frames until the operation is done. The helpers return the result
// even after a failure, so each test checks it before use.
class BundleLoading : public contenttest::ContentTest {
protected:
    std::string WriteSmallBundle(const std::string& relative = "bundles/small") {
        const std::vector<uint8_t> bytes = SmallBundle().Finish();
        const std::string path = WriteFile(relative, bytes);
        // Made from the very bytes written above, since opening a file compares it with the
        // manifest next to it.
        const std::string manifest = Manifest::Of(bytes).ToText();
        WriteFile(relative + ".manifest", std::vector<uint8_t>(manifest.begin(), manifest.end()));
        return path;
    }

    std::shared_ptr<Bundle> Open(const std::string& path) {
        std::shared_ptr<BundleOpenOperation> op = Bundle::OpenAsync(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns one. A failed open therefore gives the caller a null bundle.
        EXPECT_TRUE(StepUntil([&] { return op->IsDone(); }));
        EXPECT_TRUE(op->Succeeded()) << op->Error();
        return op->GetBundle();
    }

    std::vector<std::shared_ptr<BundleAsset>> LoadAll(Bundle& bundle) {
        std::shared_ptr<BundleLoadOperation> op = bundle.LoadAllAssetsAsync();
        // Completion is delivered in a frame, so waiting without stepping would never end.
        EXPECT_TRUE(StepUntil([&] { return op->IsDone(); }));
        EXPECT_TRUE(op->Succeeded()) << op->Error();
        return op->Assets();
    }
};

TEST_F(BundleLoading, AsyncOpenCompletesOnTheMainThreadAfterFramesAreStepped) {
    const std::string path = WriteSmallBundle();
    std::shared_ptr<BundleOpenOperation> op = Bundle::OpenAsync(path);
    int callbacks = 0;
    bool onMainThread = false;
    // Registered before the first frame, so it sees the completion itself. It counts its calls
    // because it must run exactly once.
    op->OnCompleted([&] {
        ++callbacks;
        onMainThread = MainThread::IsCurrent();
    });
    // Nothing can finish inside the call: results reach the main thread when a frame drains its queue.
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Progress(), 0.0f);
    EXPECT_EQ(op->GetBundle(), nullptr);

    const std::optional<int> frames = StepUntil([&] { return op->IsDone(); });
    ASSERT_TRUE(frames);
    // At least one frame had to pass, in agreement with the operation being unfinished right after
    // the call.
    EXPECT_GE(*frames, 1);
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(onMainThread);
    std::shared_ptr<Bundle> bundle = op->GetBundle();
    ASSERT_NE(bundle, nullptr);
    // The name is the path it was opened from, while the index name comes from inside the bundle.
    EXPECT_EQ(bundle->Name(), path);
    EXPECT_EQ(bundle->IndexName(), "small");
    ASSERT_EQ(bundle->Assets().size(), 3u);
    EXPECT_EQ(bundle->Assets()[0].name, "scene");
    EXPECT_EQ(bundle->Assets()[1].kind, BundleAssetKind::Atlas);
    EXPECT_EQ(bundle->Assets()[2].entry, "picture.png");
    // Opening decodes nothing: no texture exists until an asset is loaded.
    EXPECT_EQ(Textures(), 0u);
}

TEST_F(BundleLoading, AllAssetsLoadInIndexOrderAsTemplateAtlasSpritesAndImageSprite) {
    std::shared_ptr<Bundle> bundle = Open(WriteSmallBundle());
    ASSERT_NE(bundle, nullptr);
    std::vector<std::shared_ptr<BundleAsset>> assets = LoadAll(*bundle);
    // An ASSERT, as the lines below index into the list. Its order is that of the bundle's index
    // and not the order in which the loads finished.
    ASSERT_EQ(assets.size(), 3u);
    EXPECT_EQ(assets[0]->Name(), "scene");
    EXPECT_EQ(assets[0]->Kind(), BundleAssetKind::Template);
    ASSERT_NE(assets[0]->Document(), nullptr);
    ASSERT_EQ(assets[0]->Dependencies().size(), 1u);
    EXPECT_EQ(assets[0]->Dependencies()[0], assets[1]); // the template holds the atlas it names

    const BundleAsset& items = *assets[1];
    EXPECT_EQ(items.SpriteNames(), (std::vector<std::string>{"items#dot", "items#leaf"}));
    ASSERT_NE(items.GetTexture(), nullptr);
    EXPECT_EQ(items.GetTexture()->Width(), 16);
    EXPECT_EQ(items.PixelHeight(), 8);
    std::shared_ptr<Sprite> leaf = items.FindSprite("leaf");
    ASSERT_NE(leaf, nullptr);
    // A sprite is found by its short name or by the full name with the atlas in front. Both give
    // the same object, and a mere ending such as "eaf" matches nothing.
    EXPECT_EQ(items.FindSprite("items#leaf"), leaf);
    EXPECT_EQ(items.FindSprite("eaf"), nullptr);
    // Rows counted from the top (y 2, 6 high) of a picture 8 high are rows 0..5 from the bottom.
    EXPECT_EQ(leaf->PixelRect(), (Rect{4, 0, 8, 6}));
    EXPECT_EQ(leaf->Pivot(), (Vec2{0, 0}));
    EXPECT_EQ(leaf->PixelsPerUnit(), 1.0f);
    // The same turn from top to bottom for dot: y 0 and 2 high in a picture 8 high gives 8 - 0 - 2
    // = 6.
    EXPECT_EQ(items.FindSprite("dot")->PixelRect(), (Rect{0, 6, 4, 2}));

    const BundleAsset& picture = *assets[2];
    ASSERT_EQ(picture.Sprites().size(), 1u);
    EXPECT_EQ(picture.FirstSprite()->PixelRect(), (Rect{0, 0, 6, 4}));
    EXPECT_EQ(picture.FirstSprite()->Pivot(), (Vec2{0, 0}));
    // 6 by 4 pixels cover 3 by 2 units, so this picture has 2 pixels per unit, unlike the atlas
    // with 1.
    EXPECT_EQ(picture.FirstSprite()->WorldSize(), (Vec2{3, 2}));
    // One texture per picture, uploaded with the picture's pixels.
    EXPECT_EQ(Textures(), 2u);
    const NullBackend::TextureRecord* record = m_backend.FindTexture(picture.GetTexture()->Handle());
    ASSERT_NE(record, nullptr);
    // 6 by 4 pixels of four bytes each.
    ASSERT_EQ(record->pixels.size(), 6u * 4u * 4u);
    EXPECT_EQ(record->pixels[0], 255);
    EXPECT_EQ(record->pixels[1], 0);

    GameObject* root = bundle->Instantiate("scene");
    ASSERT_NE(root, nullptr);
    auto* dot = root->Find("Dot")->GetComponent<SpriteRenderer>();
    ASSERT_NE(dot, nullptr);
    // The renderer shares the atlas's sprite object and has no copy of its own, which is why its
    // texture counts once.
    EXPECT_EQ(dot->GetSprite(), items.FindSprite("dot"));
    EXPECT_EQ(root->Find("Leaf")->GetComponent<SpriteRenderer>()->GetSprite(), leaf);
    EXPECT_EQ(root->Find("Leaf")->GetComponent<SpriteRenderer>()->Alpha(), 0.5f);
    EXPECT_EQ(root->Find("Dot")->GetTransform().LocalPosition(), (Vec3{10, 20, 0}));
}

TEST_F(BundleLoading, UnloadKeepingLoadedObjectsLeavesSpritesAndTemplatesUsable) {
    std::shared_ptr<Bundle> bundle = Open(WriteSmallBundle());
    ASSERT_NE(bundle, nullptr);
    // Only the template is asked for by name; the atlas comes along because the template refers to
    // it.
    std::shared_ptr<BundleLoadOperation> op = bundle->LoadAssetAsync("scene");
    ASSERT_TRUE(StepUntil([&] { return op->IsDone(); }));
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    std::shared_ptr<BundleAsset> scene = op->Asset();
    // Loading the template loaded the atlas it names, and nothing else.
    EXPECT_NE(bundle->FindLoadedAsset("items"), nullptr);
    EXPECT_EQ(bundle->FindLoadedAsset("picture"), nullptr);
    EXPECT_EQ(Textures(), 1u);

    bundle->Unload(UnloadMode::KeepLoadedObjects);
    // From here on the template asset alone keeps the atlas alive, through its list of
    // dependencies.
    bundle.reset();
    EXPECT_EQ(Textures(), 1u);

    // Instantiated through the asset, since the bundle no longer exists.
    GameObject* root = scene->Instantiate();
    ASSERT_NE(root, nullptr);
    std::shared_ptr<Sprite> dot = root->Find("Dot")->GetComponent<SpriteRenderer>()->GetSprite();
    ASSERT_NE(dot, nullptr);
    ASSERT_NE(dot->GetTexture(), nullptr);
    // The texture must still exist in the backend, not just as an object on the engine's side.
    EXPECT_NE(m_backend.FindTexture(dot->GetTexture()->Handle()), nullptr);

    // The texture goes when its last holder does.
    Object::DestroyImmediate(root);
    dot.reset();
    scene.reset();
    // The operation also holds the asset it loaded. If any of these holders were left out, the
    // texture would still be counted below.
    op.reset();
    EXPECT_EQ(Textures(), 0u);
}

TEST_F(BundleLoading, UnloadReleasingLoadedObjectsEmptiesAssetsButNotRenderersSprites) {
    std::shared_ptr<Bundle> bundle = Open(WriteSmallBundle());
    ASSERT_NE(bundle, nullptr);
    // Kept in a local list, so that the asset objects outlive the unloading and can be examined
    // after it.
    std::vector<std::shared_ptr<BundleAsset>> assets = LoadAll(*bundle);
    ASSERT_EQ(assets.size(), 3u);
    GameObject* root = bundle->Instantiate("scene");
    ASSERT_NE(root, nullptr);

    bundle->Unload(UnloadMode::ReleaseLoadedObjects);
    EXPECT_TRUE(bundle->IsUnloaded());
    // The asset objects stay valid but lose their contents, so later use gives null and doesn't
    // reach freed data.
    EXPECT_EQ(assets[0]->Document(), nullptr);
    EXPECT_EQ(assets[0]->Instantiate(), nullptr);
    EXPECT_TRUE(assets[1]->Sprites().empty());
    EXPECT_EQ(assets[2]->GetTexture(), nullptr);
    // The picture had no other holder; the atlas is still drawn by the instantiated renderers.
    EXPECT_EQ(Textures(), 1u);
    EXPECT_NE(root->Find("Dot")->GetComponent<SpriteRenderer>()->GetSprite()->GetTexture(), nullptr);

    std::string error;
    // A blocking load from an unloaded bundle gives null and puts the reason into the string.
    EXPECT_EQ(bundle->LoadAssetSync("picture", &error), nullptr);
    EXPECT_NE(error.find("unloaded"), std::string::npos) << error;
    std::shared_ptr<BundleLoadOperation> late = bundle->LoadAllAssetsAsync();
    // The refusal is already known during the call, so no frame has to be stepped for it.
    EXPECT_TRUE(late->IsDone());
    EXPECT_FALSE(late->Succeeded());
}

TEST_F(BundleLoading, RequestsForTheSameAssetShareOneLoad) {
    std::shared_ptr<Bundle> bundle = Open(WriteSmallBundle());
    ASSERT_NE(bundle, nullptr);
    // All three requests are made before any frame runs, so the later ones meet a load that is
    // still under way and must join it.
    std::shared_ptr<BundleLoadOperation> a = bundle->LoadAssetAsync("items");
    std::shared_ptr<BundleLoadOperation> b = bundle->LoadAssetAsync("items");
    std::shared_ptr<BundleLoadOperation> all = bundle->LoadAllAssetsAsync();
    ASSERT_TRUE(StepUntil([&] { return a->IsDone() && b->IsDone() && all->IsDone(); }));
    ASSERT_TRUE(a->Succeeded() && b->Succeeded() && all->Succeeded());
    // The same asset object and not merely an equal one.
    EXPECT_EQ(a->Asset(), b->Asset());
    EXPECT_EQ(all->Assets()[1], a->Asset());
    EXPECT_EQ(Textures(), 2u); // items and picture, each uploaded once

    // A loaded asset answers during the call.
    std::shared_ptr<BundleLoadOperation> again = bundle->LoadAssetAsync("items");
    // No frame is stepped between the request and this check.
    EXPECT_TRUE(again->Succeeded());
    EXPECT_EQ(again->Asset(), a->Asset());
}

TEST_F(BundleLoading, APictureNamedByManyAssetsIsDecodedAndUploadedOnceForThemAll) {
    // An atlas and many image assets name one picture: a small bundle that would otherwise decode and upload
    // it once per asset.
    constexpr int kImages = 300;
    std::string index = R"({"format": "qm-bundle", "version": 1, "assets": [
        {"name": "items", "kind": "atlas", "entry": "items.atlas.json"})";
    for (int i = 0; i < kImages; ++i) {
        // The names differ, but every entry points at the same items.png that the atlas uses.
        index += R"(, {"name": "i)" + std::to_string(i) + R"(", "kind": "image", "entry": "items.png"})";
    }
    index += "]}";
    ZipBytes zip;
    zip.Add("bundle.json", index);
    zip.Add("items.atlas.json", R"({"format": "qm-atlas", "version": 1, "image": "items.png",
        "size": [16, 8], "pixelsPerUnit": 1, "regions": {"dot": {"x": 0, "y": 0, "w": 4, "h": 2}}})");
    zip.Add("items.png", Png(16, 8, {0, 1, 0, 1}));
    const std::vector<uint8_t> bytes = zip.Finish();

    std::shared_ptr<Bundle> bundle = Bundle::OpenMemory(bytes, "shared");
    ASSERT_NE(bundle, nullptr);
    std::vector<std::shared_ptr<BundleAsset>> assets = LoadAll(*bundle);
    // The images and the atlas, which is first in the index.
    ASSERT_EQ(assets.size(), kImages + 1u);
    EXPECT_EQ(Textures(), 1u);
    const std::shared_ptr<Texture>& shared = assets[0]->GetTexture();
    // Counts the assets that hold another texture than the first one; there must be none.
    EXPECT_EQ(
        std::count_if(assets.begin(), assets.end(), [&](const auto& a) { return a->GetTexture() != shared; }),
        0);
    EXPECT_EQ(assets[0]->FindSprite("dot")->PixelRect(), (Rect{0, 6, 4, 2}));
    // An image asset has one sprite named after the asset itself, here "i299". Sharing the picture
    // must not make the assets share names or areas: the atlas sprite covers 4 by 2 pixels and
    // this one all 16 by 8.
    EXPECT_EQ(assets[kImages]->SpriteNames(), std::vector<std::string>{"i" + std::to_string(kImages - 1)});
    EXPECT_EQ(assets[kImages]->FirstSprite()->PixelRect(), (Rect{0, 0, 16, 8}));

    // A blocking load while an asynchronous one of the same picture is still decoding: one texture still.
    std::shared_ptr<Bundle> second = Bundle::OpenMemory(bytes, "second");
    ASSERT_NE(second, nullptr);
    std::shared_ptr<BundleLoadOperation> atlas = second->LoadAssetAsync("items");
    // Returns without stepping a frame, so the operation above is still open and both meet on one
    // picture.
    std::shared_ptr<BundleAsset> image = second->LoadAssetSync("i0");
    ASSERT_NE(image, nullptr);
    // StepUntil's result is held as an optional elsewhere in these tests. An empty optional is
    // less than any number, so giving up fails here while finishing in any number of frames
    // passes.
    ASSERT_GE(StepUntil([&] { return atlas->IsDone(); }), 0);
    ASSERT_TRUE(atlas->Succeeded()) << atlas->Error();
    EXPECT_EQ(atlas->Asset()->GetTexture(), image->GetTexture());
    EXPECT_EQ(second->LoadAssetSync("i1")->GetTexture(), image->GetTexture());
    // One texture for each of the two bundles; a picture is shared within a bundle and not between
    // bundles with equal bytes.
    EXPECT_EQ(Textures(), 2u);

    // The budget of decoded pixels counts the picture once too: four pictures of the largest side fill it,
    // and naming one of them from many more assets does not pass it.
    std::string big = R"({"format": "qm-bundle", "version": 1, "assets": [)";
    for (int i = 0; i < 4 + kImages; ++i) {
        // The first four assets name b0.png to b3.png, and std::min sends the 300 after them to
        // b3.png. Counted once, the pictures are 4 x 4096 x 4096 = 67108864 pixels; counted per
        // asset, they would be 304 such pictures.
        big += (i ? ", " : "") + std::string(R"({"name": "b)") + std::to_string(i) +
               R"(", "kind": "image", "entry": "b)" + std::to_string(std::min(i, 3)) + R"(.png"})";
    }
    big += "]}";
    ZipBytes bigZip;
    bigZip.Add("bundle.json", big);
    for (int i = 0; i < 4; ++i) {
        // A header is enough, because opening reads the size of a picture but does not decode it.
        bigZip.Add("b" + std::to_string(i) + ".png", contenttest::PngHeaderOnly(4096, 4096));
    }
    std::string error;
    EXPECT_NE(Bundle::OpenMemory(bigZip.Finish(), "big", &error), nullptr) << error;
}

TEST_F(BundleLoading, UnloadWhileLoadingFailsTheLoadAndUploadsNothing) {
    std::shared_ptr<Bundle> bundle = Open(WriteSmallBundle());
    ASSERT_NE(bundle, nullptr);
    std::shared_ptr<BundleLoadOperation> op = bundle->LoadAllAssetsAsync();
    // No frame has run since the request, so none of its results can have arrived.
    bundle->Unload(UnloadMode::KeepLoadedObjects);
    // Unloading ends the operation during the call, and its error names the first asset in the
    // index that was still waiting.
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    EXPECT_NE(op->Error().find("unloaded before \"scene\" was loaded"), std::string::npos) << op->Error();
    // Lets the work already on the pool finish, and the two frames then take in whatever it handed
    // back. Without both, a count of 0 might only mean that the results were not there yet.
    ThreadPool::WaitIdle();
    Step(2);
    EXPECT_EQ(Textures(), 0u);
}

TEST_F(BundleLoading, LoadsFinishingAfterTheirRuntimeIsGoneReachNothingOfTheNextRuntime) {
    std::shared_ptr<Bundle> bundle = Open(WriteSmallBundle());
    ASSERT_NE(bundle, nullptr);
    std::shared_ptr<BundleLoadOperation> load = bundle->LoadAllAssetsAsync();
    // A second file, so that an open and a load are both under way when the runtime goes.
    std::shared_ptr<BundleOpenOperation> open = Bundle::OpenAsync(WriteSmallBundle("bundles/second"));
    // Reset on its own first: the assignment below builds the new runtime before it would destroy
    // an old one, and the two would exist side by side.
    m_runtime.reset(); // the application quits with work still on the pool
    m_runtime = std::make_unique<Runtime>();
    Graphics::Current().Install(m_backend, nullptr, kScreen);
    // Taken again after the new graphics are installed, so that textures made by the installation
    // are part of the base and not counted as uploads.
    m_baseTextures = m_backend.LiveTextures();
    ThreadPool::WaitIdle();
    Step(2);
    // The results belonged to the runtime that is gone, so the operations stay open and don't
    // complete in the new one.
    EXPECT_FALSE(load->IsDone());
    EXPECT_FALSE(open->IsDone());
    EXPECT_EQ(Textures(), 0u) << "nothing was uploaded for the runtime that asked";
    // Dropping the bundle ends its loads, which frees what they hold (the archive, the operations).
    bundle.reset();
    // The test still holds the operation, which must end with an error when its bundle goes and
    // not wait forever.
    EXPECT_TRUE(load->IsDone());
    EXPECT_NE(load->Error().find("released before"), std::string::npos) << load->Error();
    Step();
}

TEST_F(BundleLoading, AwaitableFormsReturnTheBundleAndAssetsOrThrowTheError) {
    const std::string path = WriteSmallBundle();
    struct Result {
        std::shared_ptr<BundleAsset> scene;
        std::vector<std::shared_ptr<BundleAsset>> all;
        std::string openError;
        std::string loadError;
        bool done = false;
    };
    // Shared between the test and the coroutine, so it stays valid for the coroutine even if an
    // ASSERT ends the test early.
    auto result = std::make_shared<Result>();
    struct Flow {
        // The parameters are taken by value so that the coroutine keeps its own copies while it is
        // suspended.
        static Task<void> Run(std::string path, std::string missing, std::shared_ptr<Result> r) {
            std::shared_ptr<Bundle> bundle = co_await Bundle::OpenTask(path);
            r->scene = co_await bundle->LoadAssetTask("scene");
            r->all = co_await bundle->LoadAllAssetsTask();
            // Each failing call has its own try block, so that the first error doesn't skip the
            // second or the lines after it.
            try {
                co_await bundle->LoadAssetTask("nothing");
            } catch (const BundleError& e) {
                r->loadError = e.what();
            }
            try {
                co_await Bundle::OpenTask(missing);
            } catch (const BundleError& e) {
                r->openError = e.what();
            }
            // Unloaded while the result still holds the assets, which the checks below go on to
            // use.
            bundle->Unload(UnloadMode::KeepLoadedObjects);
            // Set last: an exception that no block catches leaves it false, and the wait below
            // then fails.
            r->done = true;
        }
    };
    Flow::Run(path, m_scratch.File("bundles/missing"), result).Forget();
    ASSERT_TRUE(StepUntil([&] { return result->done; }));
    ASSERT_NE(result->scene, nullptr);
    EXPECT_EQ(result->scene->Name(), "scene");
    EXPECT_EQ(result->all.size(), 3u);
    // Loading all the assets gives back the template already loaded by name, not a second one.
    EXPECT_EQ(result->all[0], result->scene);
    EXPECT_NE(result->loadError.find("no asset named \"nothing\""), std::string::npos) << result->loadError;
    EXPECT_NE(result->openError.find("bundles/missing': no such file"), std::string::npos)
        << result->openError;
}

TEST_F(BundleLoading, AsyncOpenOfACopyThatDoesNotMatchItsManifestDeletesIt) {
    const std::string path = WriteSmallBundle("cache/scenes/s");
    // Overwrites the bundle only; the manifest still describes the first bytes, as it would for a
    // copy damaged in a cache.
    WriteFile("cache/scenes/s", ZipBytes::Bytes("changed after the manifest was written"));
    std::shared_ptr<BundleOpenOperation> op = Bundle::OpenAsync(path);
    ASSERT_TRUE(StepUntil([&] { return op->IsDone(); }));
    EXPECT_FALSE(op->Succeeded());
    EXPECT_NE(op->Error().find("the file and its manifest were deleted"), std::string::npos) << op->Error();
    // Removing both files leaves nothing behind that a later open could take for a usable copy.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(ContentFile::IsPresent(path));
}

} // namespace

// Bytes received over the network open without blocking the caller: the archive is checked on the pool and
// the operation completes in a later frame; a damaged archive fails the same way with the reader's error.
TEST_F(BundleLoading, MemoryOpensCompleteOnALaterFrameAndRefuseDamagedBytes) {
    std::shared_ptr<BundleOpenOperation> op = Bundle::OpenMemoryAsync(SmallBundle().Finish(), "from-web");
    // Even with the bytes already in memory, the result waits for a later frame.
    EXPECT_FALSE(op->IsDone());
    ASSERT_GE(StepUntil([&] { return op->IsDone(); }), 0);
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    EXPECT_EQ(op->GetBundle()->Name(), "from-web");
    EXPECT_EQ(LoadAll(*op->GetBundle()).size(), 3u);

    std::vector<uint8_t> damaged = SmallBundle().Finish();
    // A ZIP archive has its directory at the end, so cutting off the second half removes it.
    damaged.resize(damaged.size() / 2);
    std::shared_ptr<BundleOpenOperation> bad = Bundle::OpenMemoryAsync(damaged, "damaged");
    ASSERT_GE(StepUntil([&] { return bad->IsDone(); }), 0);
    EXPECT_FALSE(bad->Succeeded());
    EXPECT_FALSE(bad->Error().empty());
    // A failed open reports through Succeeded and Error, and its bundle stays null.
    EXPECT_EQ(bad->GetBundle(), nullptr);
}
