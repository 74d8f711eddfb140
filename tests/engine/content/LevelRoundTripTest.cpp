// The content tool's level files read back by the engine: the tool writes one level into a temporary
// folder, the engine opens its scene bundle and both previews as the game does, instantiates the scene with
// stand-ins for the game's components and plays its finish animation.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "ContentFixture.h"
#include "engine/content/Animator.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleAsset.h"
#include "engine/content/BundleLoadOperation.h"
#include "engine/content/BundleOpenOperation.h"
#include "engine/content/ContentFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "levelgen/ContentTree.h"
#include "levelgen/LevelBuilder.h"

using namespace engine;

namespace {

constexpr int kWidth = 600; // a small picture keeps the test fast; the format is the same
constexpr int kHeight = 450;

// Stand-ins for the game's components, with the fields the level scene fills.
class StandInGameItem final : public Component {
public:
    // The start value is not 2, so an item whose type was never filled cannot slip into the count
    // of type 2 items that the scene test makes.
    int itemType = -1;
    std::string itemName;
    int layer = 0;
    // The quoted names tie the members to the scene's data. They must match what the tool writes,
    // while the members may be called otherwise, as "itemsList" and items are in the class below.
    void VisitFields(FieldVisitor& v) override {
        v.Field("itemType", itemType);
        v.Field("itemName", itemName);
        v.Field("layer", layer);
    }
};

class StandInSceneManager final : public Component {
public:
    int sceneWidth = 0;
    int sceneHeight = 0;
    GameObject* gameLayer = nullptr;
    GameObject* animationLayer = nullptr;
    std::vector<StandInGameItem*> items;
    void VisitFields(FieldVisitor& v) override {
        v.Field("SceneWidth", sceneWidth);
        v.Field("SceneHeight", sceneHeight);
        v.Field("GameLayerGO", gameLayer);
        v.Field("AnimationLayerGO", animationLayer);
        v.Field("itemsList", items);
    }
};

// The level is built once and shared through the statics, because building and writing it is the
// costly part. Each test opens its own bundles and instantiates its own objects, so the tests
// depend on the files but not on each other's order.
class LevelRoundTrip : public contenttest::ContentTest {
protected:
    static void SetUpTestSuite() {
        s_root = new testsupport::TempDir();
        levelgen::LevelSpec levelInput;
        // These inputs come back in the expectations: scene number 1002 gives the name
        // "name_level_1002", and 9 items give nine items of type 2. The fixed seed is part of the
        // input, so a change here may need the expected values changed too.
        levelInput.type = levelgen::LevelType::Rare;
        levelInput.number = 2;
        levelInput.seed = 777;
        levelInput.theme = "kitchen";
        levelInput.items = 9;
        levelInput.sceneNumber = 1002;
        s_level = new levelgen::BuiltLevel(levelgen::LevelBuilder(kWidth, kHeight).Build(levelInput));
        // All three files go out with a manifest, since the scene test checks presence and hash
        // before it opens anything.
        for (const levelgen::ContentFile* f :
             {&s_level->scene, &s_level->previewActive, &s_level->previewHidden}) {
            levelgen::ContentTree::WriteWithManifest(s_root->Path(), f->path, f->bytes);
        }
    }
    static void TearDownTestSuite() {
        delete s_level;
        delete s_root;
    }

    // The constructor runs anew for each test, but the registry is reached through static calls
    // and outlives the fixture, so the types are registered just the first time. One lookup stands
    // for both names because they are registered together.
    LevelRoundTrip() {
        if (!ComponentRegistry::IsRegistered("GameSceneManager")) {
            ComponentRegistry::Register<StandInSceneManager>("GameSceneManager");
            ComponentRegistry::Register<StandInGameItem>("GameItem");
        }
    }

    static std::string PathOf(const levelgen::ContentFile& f) { return s_root->File(f.path); }

    // ASSERT macros return from the function they stand in, so a failure here ends Await but not
    // its caller. Callers must therefore check the result themselves before they use it.
    template <class Op> void Await(const std::shared_ptr<Op>& op) {
        ASSERT_TRUE(StepUntil([&] { return op->IsDone(); }));
        ASSERT_TRUE(op->Succeeded()) << op->Error();
    }

    // Opens the scene bundle, loads the template by the scene's name and unloads the bundle keeping it.
    std::shared_ptr<BundleAsset> LoadScene() {
        std::shared_ptr<BundleOpenOperation> open = Bundle::OpenAsync(PathOf(s_level->scene));
        Await(open);
        // Await may have come back with a failure recorded, and GetBundle is wanted only after a
        // successful open. LoadScene returns a value, so it cannot use ASSERT itself; it returns
        // null and the tests assert on that.
        if (!open->Succeeded()) {
            return nullptr;
        }
        std::shared_ptr<Bundle> bundle = open->GetBundle();
        bundle->SetName(s_level->scene.path);
        std::shared_ptr<BundleLoadOperation> load = bundle->LoadAssetAsync(s_level->sceneName);
        Await(load);
        // The template is used after this point: both callers instantiate it once the bundle is
        // unloaded, so the mode that keeps loaded objects is required here.
        bundle->Unload(UnloadMode::KeepLoadedObjects);
        return load->Asset();
    }

    static inline testsupport::TempDir* s_root = nullptr;
    static inline levelgen::BuiltLevel* s_level = nullptr;
};

TEST_F(LevelRoundTrip, SceneTemplateInstantiatesWithEverySpriteFromItsAtlases) {
    ASSERT_TRUE(ContentFile::IsPresent(PathOf(s_level->scene)));
    ASSERT_TRUE(ContentFile::Verify(PathOf(s_level->scene)));
    std::shared_ptr<BundleAsset> scene = LoadScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Name(), "name_level_1002");
    EXPECT_EQ(scene->SourceName(), "scenes/name_level_1002/name_level_1002");
    EXPECT_EQ(scene->Kind(), BundleAssetKind::Template);

    // Sprites are gathered by address, so the later lookup shows that a renderer holds the very
    // sprite object of an atlas and not an equal copy.
    std::set<const Sprite*> atlasSprites;
    std::set<std::string> atlasNames;
    for (const auto& atlas : scene->Dependencies()) {
        atlasNames.insert(atlas->Name());
        for (const auto& sprite : atlas->Sprites()) {
            atlasSprites.insert(sprite.get());
        }
    }
    // Comparing sets makes the order of the dependencies irrelevant.
    EXPECT_EQ(atlasNames, (std::set<std::string>{"background", "background_sketch", "items"}));

    GameObject* root = scene->Instantiate();
    ASSERT_NE(root, nullptr) << Templates::LastError();
    auto* manager = root->GetComponent<StandInSceneManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->sceneWidth, kWidth);
    EXPECT_EQ(manager->sceneHeight, kHeight);
    EXPECT_EQ(manager->gameLayer, root->Find("GameLayer"));
    EXPECT_EQ(manager->animationLayer, root->Find("AnimationLayer"));
    EXPECT_FALSE(manager->animationLayer->ActiveSelf());

    std::vector<SpriteRenderer*> renderers;
    root->GetComponentsInChildren(renderers, true);
    ASSERT_FALSE(renderers.empty());
    for (SpriteRenderer* r : renderers) {
        // This has to stop the test on null, because the renderer's sprite is looked up by its
        // pointer in the next step and a null would only give a vaguer failure.
        ASSERT_NE(r->GetSprite(), nullptr) << r->GetGameObject()->Name();
        EXPECT_TRUE(atlasSprites.count(r->GetSprite().get())) << r->GetGameObject()->Name();
    }
    // Every sprite object has its item, and the manager lists them all.
    EXPECT_EQ(manager->items.size(), renderers.size());
    int games = 0;
    for (StandInGameItem* item : manager->items) {
        ASSERT_NE(item, nullptr);
        // The list also holds items for sprites that are not to be found by the player's count,
        // such as the background, so its size cannot be compared with 9 directly.
        games += item->itemType == 2 ? 1 : 0;
    }
    EXPECT_EQ(games, 9);
    // World units are picture pixels: the background covers the picture from its centre.
    auto* bg = root->Find("GameLayer/Background/BG")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(bg->GetSprite()->WorldSize(), (Vec2{kWidth, kHeight}));
    // For the 600 by 450 picture the centre is (300, 225, 0).
    EXPECT_EQ(bg->GetTransform().Position(), (Vec3{kWidth / 2.0f, kHeight / 2.0f, 0}));
}

TEST_F(LevelRoundTrip, PreviewBundlesGiveThePictureAsTheirFirstSprite) {
    for (const levelgen::ContentFile* f : {&s_level->previewActive, &s_level->previewHidden}) {
        SCOPED_TRACE(f->path);
        std::shared_ptr<BundleOpenOperation> open = Bundle::OpenAsync(PathOf(*f));
        Await(open);
        std::shared_ptr<Bundle> bundle = open->GetBundle();
        // Await cannot end this test on a failed open, so the bundle is checked before it is used.
        ASSERT_NE(bundle, nullptr);
        std::shared_ptr<BundleLoadOperation> load = bundle->LoadAllAssetsAsync();
        Await(load);
        bundle->Unload(UnloadMode::KeepLoadedObjects);
        ASSERT_EQ(load->Assets().size(), 1u);
        // The reference relies on load, which stays in scope to the end of the loop body and still
        // holds the asset after the unload.
        const BundleAsset& picture = *load->Asset();
        EXPECT_EQ(picture.Kind(), BundleAssetKind::Image);
        EXPECT_EQ(picture.Name(), std::filesystem::path(f->path).filename().string());
        ASSERT_NE(picture.FirstSprite(), nullptr);
        // Both previews are expected at 480 by 360 although the level is built at 600 by 450; the
        // two sizes share the ratio 4:3.
        EXPECT_EQ(picture.FirstSprite()->PixelRect(), (Rect{0, 0, 480, 360}));
    }
}

TEST_F(LevelRoundTrip, FinishClipMovesAnObjectWhenTheAnimatorIsEnabled) {
    std::shared_ptr<BundleAsset> scene = LoadScene();
    ASSERT_NE(scene, nullptr);
    GameObject* root = scene->Instantiate();
    ASSERT_NE(root, nullptr) << Templates::LastError();
    auto* animator = root->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_EQ(animator->Clips().size(), 1u);
    const AnimationClip& clip = animator->Clips()[0];
    EXPECT_EQ(clip.name, "finish");
    EXPECT_TRUE(clip.loop);
    EXPECT_TRUE(animator->PlayOnEnable());

    // As the game does: the animator is off while the level is played, on for the finish.
    animator->SetEnabled(false);
    const AnimationTrack* moving = nullptr;
    for (const AnimationTrack& t : clip.tracks) {
        // Position tracks with two keys or fewer are passed over, and the first longer one is
        // followed. The pointer refers into the animator's own clip, so it is good only while the
        // instantiated root lives.
        if (t.property == AnimatedProperty::Position && t.keys.size() > 2) {
            moving = &t;
            break;
        }
    }
    ASSERT_NE(moving, nullptr) << "the finish clip moves no item";
    Transform& target = root->Find(moving->path)->GetTransform();
    const Vec3 authored = target.LocalPosition();
    Step(10);
    EXPECT_EQ(target.LocalPosition(), authored); // nothing plays while disabled

    root->Find("AnimationLayer")->SetActive(true);
    // Enabling is what starts the clip, through the play-on-enable flag checked above, so playing
    // is expected at once, before a step. The layer is made active first so that the clip starts
    // with it already showing.
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->IsPlaying());
    std::set<float> ys;
    // Counting starts at 1 because the comparison follows a step: after the first step one frame
    // time has passed, after the thirtieth, thirty. The clip loops, so the running time is turned
    // into clip time before the track is asked.
    for (int frame = 1; frame <= 30; ++frame) {
        Step();
        const float t = clip.LocalTime(frame * testsupport::kFrame);
        auto expected = moving->ValueAt(t);
        const Vec3 p = target.LocalPosition();
        EXPECT_NEAR(p.x, expected[0], 1e-3) << frame;
        EXPECT_NEAR(p.y, expected[1], 1e-3) << frame;
        // Rounding to hundredths keeps float noise from counting as movement: 12.341 and 12.344
        // both become 12.34. Without this set, a track with a constant value would pass every
        // comparison above.
        ys.insert(std::round(p.y * 100) / 100);
    }
    EXPECT_GT(ys.size(), 5u) << "the item did not move";
}

} // namespace
