// The level scene manager over packaged level bundles: preparing a scene for play in the play frame, the
// layer routine and the completion that waits for every find animation, restore and continue, the finish,
// and the refusal of scenes that cannot be played.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "core/sound/SoundPlayerAbstract.h"
#include "core/sound/SoundsController.h"
#include "engine/audio/AudioVoice.h"
#include "engine/content/Animator.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleAsset.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/GameItem.h"
#include "gameplay/GameLayers.h"
#include "gameplay/InGameInterstitialsModule.h"
#include "gameplay/SpriteRendererCircleMaskFx.h"
#include "gameplay/SpriteRendererDissolveAndLinearDodgeFx.h"

using namespace quillmoor::gameplay;
using testsupport::LogCapture;

namespace {

class SceneManager : public gameplaytest::GameplayTest {
protected:
    // Brings a scene to the point just before StartGame or RestoreGame, so that tests can add
    // their listeners first. Returns null when the scene did not load; LoadScene has recorded the
    // failure by then.
    GameSceneManager* Prepare(const std::string& scene) {
        GameSceneManager* manager = LoadScene(scene);
        if (!manager) {
            return nullptr;
        }
        engine::GameObject* cameraObject = engine::GameObject::Create("GameCamera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        m_camera = cameraObject->AddComponent<engine::Camera>();
        // The two points are opposite corners of the play frame as fractions of the screen: 0.95 -
        // 0.05 gives a width of 0.9, and 0.8 - 0.4 a height of 0.4.
        manager->InitForGame(m_camera, {0.05f, 0.4f}, {0.95f, 0.8f});
        return manager;
    }
    // Keeps the order of itemsList. The restore test depends on it, since the next active item is
    // the first one not found in that order.
    static std::vector<GameItem*> Items(GameSceneManager* scene, ItemTypes type) {
        std::vector<GameItem*> out;
        for (GameItem* item : scene->itemsList) {
            if (item->CurType() == type) {
                out.push_back(item);
            }
        }
        return out;
    }
    // Returns copies of the names, so a test can go on using them whatever happens to the items.
    static std::vector<std::string> Names(const std::vector<GameItem*>& items) {
        std::vector<std::string> out;
        for (GameItem* item : items) {
            out.push_back(item->itemName);
        }
        return out;
    }

    // The camera of the latest Prepare call. The world's object owns it, not the fixture.
    engine::Camera* m_camera = nullptr;
};

TEST_F(SceneManager, InitForGamePreparesThePictureInThePlayFrame) {
    // Loaded without Prepare, so that the animator can be checked before InitForGame has run.
    GameSceneManager* scene = LoadScene("name_level_1");
    ASSERT_NE(scene, nullptr);
    auto* animator = scene->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->Enabled()) << "switched off when the scene wakes";

    engine::GameObject* cameraObject = engine::GameObject::Create("GameCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    scene->InitForGame(camera, {0.05f, 0.4f}, {0.95f, 0.8f});

    // The picture is 1200 by 900 units. The orthographic size is half its height, 450, and the
    // camera moves to its centre, (600, 450).
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 450.0f);
    EXPECT_EQ(camera->GetTransform().LocalPosition().x, 600.0f);
    EXPECT_EQ(camera->GetTransform().LocalPosition().y, 450.0f);
    EXPECT_EQ(camera->GetTransform().LocalPosition().z, -10.0f) << "depth unchanged";
    const engine::Rect viewport = camera->ViewportRect();
    EXPECT_FLOAT_EQ(viewport.x, 0.05f);
    EXPECT_FLOAT_EQ(viewport.y, 0.4f);
    EXPECT_FLOAT_EQ(viewport.width, 0.9f);
    EXPECT_FLOAT_EQ(viewport.height, 0.4f);
    // The picture's 1200 units fill 0.9 of the screen's width, so the whole screen is 1200 / 0.9,
    // about 1333.33 units wide.
    EXPECT_NEAR(scene->SceneResolution().x, 1200 / 0.9f, 1e-2f);
    // No layer is open yet; StartGame moves on to layer 0.
    EXPECT_EQ(scene->CurrentLayer(), -1);
    EXPECT_EQ(scene->AllItemsCount(), 8);
    EXPECT_EQ(scene->CurrentActiveGameItemsCnt(), 8);
    EXPECT_FALSE(scene->CanInput());
    EXPECT_TRUE(scene->GameLayerGO->ActiveSelf());
    EXPECT_FALSE(scene->AnimationLayerGO->ActiveSelf());

    // Every object of the scene is on the level's layer, seen by the game camera alone.
    std::function<void(engine::GameObject*)> expectLayer = [&](engine::GameObject* go) {
        EXPECT_EQ(go->Layer(), GameLayers::kLevel) << go->Name();
        for (size_t i = 0; i < go->ChildCount(); ++i) {
            expectLayer(go->Child(i));
        }
    };
    expectLayer(scene->GetGameObject());

    // Items that will be revealed start hidden with their effect already attached: a circle mask
    // for Game and BG, a dissolve for both sketch kinds. Other kinds get neither effect.
    for (GameItem* item : scene->itemsList) {
        SCOPED_TRACE(item->GetGameObject()->Name());
        switch (item->CurType()) {
        case ItemTypes::Game:
        case ItemTypes::BG:
            EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
            EXPECT_NE(item->CircleFx(), nullptr);
            break;
        case ItemTypes::BG_Sketch:
        case ItemTypes::Sketch:
            EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
            EXPECT_NE(item->DissolveFx(), nullptr);
            break;
        default:
            EXPECT_EQ(item->CircleFx(), nullptr);
            EXPECT_EQ(item->DissolveFx(), nullptr);
        }
    }
}

TEST_F(SceneManager, LevelCompletesOnlyAfterEveryFindAnimationHasEnded) {
    GameSceneManager* scene = Prepare("name_level_1");
    ASSERT_NE(scene, nullptr);
    int nextLayers = 0;
    int completedAt = -1;
    int runningAtComplete = -1;
    // Counted by hand next to each Step, so that the listener below can note when completion came.
    // The event is raised inside Step, before the count goes up, so completedAt is the number of
    // frames finished before that one.
    int frame = 0;
    // Added before StartGame, which raises this event itself: the count is 1 as soon as the call
    // returns.
    scene->OnNextLayerEvent().Add([&] { ++nextLayers; });
    scene->OnLevelCompleteEvent().Add([&] {
        completedAt = frame;
        runningAtComplete = scene->RunningFindAnimations();
    });
    scene->StartGame();
    EXPECT_EQ(nextLayers, 1);
    EXPECT_EQ(scene->CurrentLayer(), 0);
    EXPECT_FLOAT_EQ(scene->Progress(), 0);

    const std::vector<std::string> names = Names(Items(scene, ItemTypes::Game));
    int lastMatchFrame = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        scene->MatchItem(names[i]);
        lastMatchFrame = frame;
        EXPECT_EQ(completedAt, -1) << "never in the frame of a match";
        // No frames are stepped after the last match, so lastMatchFrame marks the start of the
        // last animation. With eight items the matches fall on frames 0, 10 and so on up to 70,
        // and the first animation, about 75 frames long, is still running when the last one
        // starts.
        if (i + 1 < names.size()) {
            for (int k = 0; k < 10; ++k) { // several find animations overlap
                Step();
                ++frame;
            }
        }
    }
    // Progress counts matches, not finished animations, so it reaches 100 well before the level
    // completes.
    EXPECT_FLOAT_EQ(scene->Progress(), 100);
    // The limit ends the loop when the event never comes; the assertion after it then fails
    // instead of the test hanging.
    while (completedAt < 0 && frame < lastMatchFrame + 200) {
        Step();
        ++frame;
    }
    ASSERT_GE(completedAt, 0);
    EXPECT_EQ(runningAtComplete, 0);
    EXPECT_GE(completedAt - lastMatchFrame, 75) << "the last find animation takes about 1.25 s";
    EXPECT_EQ(nextLayers, 1);
    // Completion moves the layer number on to 1, yet the next-layer event is not raised again.
    EXPECT_EQ(scene->CurrentLayer(), 1);
    EXPECT_EQ(scene->GetActiveItem(), nullptr);
    // A late report of a found item changes nothing: the level completes once.
    scene->MatchItem(names.front());
    // Longer than a whole find animation, so a second completion would have had time to move the
    // layer on to 2.
    Step(200);
    EXPECT_EQ(scene->CurrentLayer(), 1);
}

TEST_F(SceneManager, RestoredProgressAndTheActiveItemFollowTheFoundItems) {
    GameSceneManager* scene = Prepare("name_level_1001");
    ASSERT_NE(scene, nullptr);
    const std::vector<std::string> names = Names(Items(scene, ItemTypes::Game));
    ASSERT_EQ(names.size(), 12u);
    // Takes the place of StartGame. Three of the twelve items are given as found, which makes the
    // progress 3 / 12, or 25.
    scene->RestoreGame(3, {names[0], names[2], names[5]});
    EXPECT_EQ(scene->CurrentLayer(), 0) << "the saved layer is not used";
    EXPECT_FLOAT_EQ(scene->Progress(), 25);
    EXPECT_EQ(scene->GetFoundItems(), (std::vector<std::string>{names[0], names[2], names[5]}));
    ASSERT_NE(scene->GetActiveItem(), nullptr);
    EXPECT_EQ(scene->GetActiveItem()->ItemName(), names[1]) << "found items are skipped in list order";
    ASSERT_NE(scene->GetActiveItemByName(names[2]), nullptr) << "found or not";
    EXPECT_EQ(scene->GetActiveItemByName("no_such_item"), nullptr);
    // The lookup returns an interface, so a cast is needed to reach the item's game object.
    auto* shown = dynamic_cast<GameItem*>(scene->GetActiveItemByName(names[2]));
    EXPECT_TRUE(shown->GetGameObject()->ActiveSelf()) << "restored as found: shown at once";

    // The three restored names are matched again on purpose. If they counted twice, progress would
    // pass 100: 15 / 12 is 125.
    for (const std::string& name : names) {
        scene->MatchItem(name);
    }
    EXPECT_FLOAT_EQ(scene->Progress(), 100);
    EXPECT_EQ(scene->GetActiveItem(), nullptr);
}

TEST_F(SceneManager, ContinueShowsTheSketchesOfUnfoundItemsWhenFoundSketchesHide) {
    // Each pass builds its own scene after the setting is in place, and destroys it at the end so
    // that the next pass does not run beside it.
    for (int hide : {1, 0}) {
        SCOPED_TRACE(hide);
        Config().HideSketchesForFoundedItems = hide;
        GameSceneManager* scene = Prepare("name_level_1");
        ASSERT_NE(scene, nullptr);
        const std::vector<std::string> names = Names(Items(scene, ItemTypes::Game));
        const std::vector<std::string> found{names[1], names[4]};
        scene->RestoreGame(0, found);
        scene->ContinueGame();
        EXPECT_TRUE(scene->CanInput());
        for (GameItem* sketch : scene->itemsList) {
            if (!IsSketchType(sketch->CurType())) {
                continue;
            }
            const bool ofFound = std::find(found.begin(), found.end(), sketch->itemName) != found.end();
            // Sketches belong to items by name. With hide at 1, those named after names[1] and
            // names[4] stay hidden and the rest show; with hide at 0 all of them show.
            EXPECT_EQ(sketch->GetGameObject()->ActiveSelf(), !(hide && ofFound)) << sketch->itemName;
        }
        engine::Object::DestroyImmediate(scene->GetGameObject());
    }
}

TEST_F(SceneManager, AMatchOfAnUnknownNamePlaysTheSuccessSoundAndChangesNothingElse) {
    // The headless backend lets a voice report that it is playing without any sound hardware.
    ASSERT_TRUE(engine::AudioDevice::Init(engine::AudioBackend::Headless));
    engine::GameObject* sounds = engine::GameObject::Create("Sounds");
    sounds->AddComponent<SoundsController>();
    Step();
    GameSceneManager* scene = Prepare("name_level_1");
    ASSERT_NE(scene, nullptr);
    scene->StartGame();
    // The return type is written out to keep this a reference; a plain lambda would deduce a value
    // and try to copy the voice. Each call then reads the live state.
    const auto voice = [](SoundTypes type) -> const engine::AudioVoice& {
        return dynamic_cast<SoundPlayerAbstract*>(SoundsController::instance->GetPlayer(type))->AudioSource();
    };
    // Shows that starting the game has not played this sound, so the check after the match can
    // only be answered by the match.
    ASSERT_FALSE(voice(SoundTypes::Success).IsPlaying());
    scene->MatchItem("no_such_item");
    EXPECT_TRUE(voice(SoundTypes::Success).IsPlaying());
    EXPECT_FALSE(voice(SoundTypes::Nextlayer).IsPlaying());
    EXPECT_EQ(scene->CurrentActiveGameItemsCnt(), 8);
    EXPECT_EQ(scene->RunningFindAnimations(), 0);
    EXPECT_TRUE(scene->GetFoundItems().empty());
    // The sounds go first, so that no voice is left when the audio device shuts down.
    engine::Object::DestroyImmediate(sounds);
    engine::AudioDevice::Shutdown();
}

// A module that records what the scene asks of it, installed as the ads area will install its own.
struct RecordingModule final : InGameInterstitialsModule {
    // The parameter hides the member of the same name. The listener captures this and not the
    // parameter, so it has to write this->log to reach the vector.
    explicit RecordingModule(std::vector<std::string>& log, ICorrectMoveDispatcher* moves) : log(log) {
        moves->OnGameCorrectMoveEvent().Add([this, moves] {
            this->log.push_back("correct move, " + std::to_string(moves->CurrentActiveGameItemsCnt()) +
                                " of " + std::to_string(moves->GameItemsCntOnStart()) + " left");
        });
        log.push_back("created");
    }
    // Logged from the destructor, which lets a test see that the scene lets go of the module and
    // does not merely clear it.
    ~RecordingModule() override { log.push_back("gone"); }
    void Start() override { log.push_back("start"); }
    void Clear() override { log.push_back("clear"); }
    // A reference to the test's own vector, which has to outlive the module.
    std::vector<std::string>& log;
};

TEST_F(SceneManager, TheInterstitialsModuleIsMadeStartedAndClearedWithPlay) {
    std::vector<std::string> log;
    // Installed before Prepare, because the module has been created by the time Prepare returns.
    InGameInterstitialsModule::InstallFactory([&log](engine::Component* host, ICorrectMoveDispatcher* moves) {
        EXPECT_NE(dynamic_cast<GameSceneManager*>(host), nullptr) << "the scene hosts its module";
        return std::make_unique<RecordingModule>(log, moves);
    });
    GameSceneManager* scene = Prepare("name_level_1");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"created"}));
    scene->StartGame();
    const std::vector<std::string> names = Names(Items(scene, ItemTypes::Game));
    scene->MatchItem(names[0]);
    scene->MatchItem(names[1]);
    // A find animation takes about 75 frames, so 80 are enough for both, which started in the same
    // frame.
    Step(80); // both find animations end
    scene->StartEndGameAnimation();
    // Both lines say 6 left because the correct-move event waits for the find animation, and by
    // then both items have been matched. An event raised inside MatchItem would have logged 7
    // first.
    EXPECT_EQ(log, (std::vector<std::string>{"created", "start", "correct move, 6 of 8 left",
                                             "correct move, 6 of 8 left", "clear", "gone"}));
    // The factory is shared by the whole process and holds a reference to this test's log. Null
    // takes it out again, and Create then returns the module that does nothing.
    InGameInterstitialsModule::InstallFactory(nullptr);
    EXPECT_NE(dynamic_cast<NoInGameInterstitials*>(InGameInterstitialsModule::Create(scene, scene).get()),
              nullptr);
}

TEST_F(SceneManager, AFrameHalfAsWideDoublesTheSceneResolution) {
    GameSceneManager* scene = Prepare("name_level_1");
    ASSERT_NE(scene, nullptr);
    // Both frames have the same height, so only the width changes. The full one gives 1200 / 1
    // units across and the half one 1200 / 0.5, or 2400; the vertical value doubles with it, since
    // the scale follows the width.
    scene->SetNewViewportSizes({0, 0}, {1, 0.5f});
    const engine::Vec2 full = scene->SceneResolution();
    scene->SetNewViewportSizes({0.25f, 0}, {0.75f, 0.5f});
    const engine::Vec2 half = scene->SceneResolution();
    EXPECT_FLOAT_EQ(half.x, 2 * full.x);
    EXPECT_FLOAT_EQ(half.y, 2 * full.y);
    // The new frame is also applied to the camera that was handed over in InitForGame.
    EXPECT_FLOAT_EQ(m_camera->ViewportRect().x, 0.25f);
}

TEST_F(SceneManager, TheFinishFadesTheSketchesRevealsTheBackgroundAndPlaysTheClip) {
    GameSceneManager* scene = Prepare("name_level_1");
    ASSERT_NE(scene, nullptr);
    scene->StartGame();
    // Puts the sketches on screen at once, so that the pre-finish has something to fade.
    scene->ShowSketchesDissolveImmediate();
    for (const std::string& name : Names(Items(scene, ItemTypes::Game))) {
        scene->MatchItem(name);
    }
    bool complete = false;
    // Adding the listener after the last match is early enough, since completion waits for the
    // find animations and cannot come before the next frame.
    scene->OnLevelCompleteEvent().Add([&] { complete = true; });
    StepUntil([&] { return complete; }, 120);
    ASSERT_TRUE(complete);

    bool preFinished = false;
    scene->StartPreFinishAnim(1.2f, [&] { preFinished = true; });
    const int frames = StepUntil([&] { return preFinished; }, 200);
    // 0.2 s of sketch fade, then 1.2 s of circle reveal.
    EXPECT_GE(frames, 84);
    // 1.4 s is 84 frames, and six more are allowed for frame steps at the joins. StepUntil returns
    // -1 on a timeout, which fails the lower bound.
    EXPECT_LE(frames, 90);
    for (GameItem* item : scene->itemsList) {
        if (IsSketchType(item->CurType())) {
            EXPECT_FALSE(item->GetGameObject()->ActiveSelf()) << item->itemName;
        }
    }
    // There is at least one BG item, since the loader refuses a scene without one.
    GameItem* bg = Items(scene, ItemTypes::BG).front();
    EXPECT_TRUE(bg->GetGameObject()->ActiveSelf());
    // The circle mask attached by InitForGame is gone once the reveal has ended.
    EXPECT_EQ(bg->CircleFx(), nullptr);

    scene->StartEndGameAnimation();
    // The finish swaps the two layers: the playable picture goes off and the animated one comes
    // on, driven by the animator that was switched off when the scene woke.
    EXPECT_FALSE(scene->GameLayerGO->ActiveSelf());
    EXPECT_TRUE(scene->AnimationLayerGO->ActiveSelf());
    auto* animator = scene->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->Enabled());
    Step(30);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(scene->InterstitialsModule(), nullptr);
}

// Scenes that cannot be played are refused when they are made, with a log line, and leave nothing behind.
// Each case edits the shipped template of the first level.
TEST_F(SceneManager, UnplayableScenesAreRefusedWhenLoaded) {
    std::string error;
    auto bundle = engine::Bundle::OpenSync(gameplaytest::ScenePath("name_level_1"), &error);
    ASSERT_NE(bundle, nullptr) << error;
    auto asset = bundle->LoadAssetSync("name_level_1", &error);
    ASSERT_NE(asset, nullptr) << error;
    // A reference into the loaded asset. Each case edits its own copy, so one case's changes
    // cannot reach the next.
    const engine::Json& shipped = *asset->Document();

    // Applies `edit` to every GameItem component of the template (with the object's path) and to the root's
    // GameSceneManager.
    using ItemEdit = std::function<void(const std::string& path, engine::Json& item)>;
    using RootEdit = std::function<void(engine::Json & manager)>;
    // A null function means that this part of the template is left as shipped.
    struct Case {
        const char* name;
        ItemEdit item;
        RootEdit root;
        const char* reason; // "" for a scene that is accepted
    };
    auto typeOf = [](const engine::Json& item) { return item["itemType"].get<int>(); };
    const Case cases[] = {
        {"the shipped scene", nullptr, nullptr, ""},
        {"no Game item",
         [&](const std::string&, engine::Json& i) {
             // Kind 2 is Game, 1 and 3 are the sketches and 0 is BG. Changing them to 4, a known
             // kind that is none of these, removes the role without setting off the check for
             // unknown kinds.
             if (typeOf(i) == 2) {
                 i["itemType"] = 4;
             }
         },
         nullptr, "it has no Game item"},
        {"no sketch",
         [&](const std::string&, engine::Json& i) {
             if (typeOf(i) == 1 || typeOf(i) == 3) {
                 i["itemType"] = 4;
             }
         },
         nullptr, "it has no sketch"},
        {"no BG",
         [&](const std::string&, engine::Json& i) {
             if (typeOf(i) == 0) {
                 i["itemType"] = 4;
             }
         },
         nullptr, "it has no BG item"},
        {"an unknown kind",
         [&](const std::string& path, engine::Json& i) {
             if (path == "GameLayer/Items/pear_04") {
                 i["itemType"] = 7;
             }
         },
         nullptr, "has the unknown kind 7"},
        {"two Game items of one name",
         [&](const std::string& path, engine::Json& i) {
             // The item and its sketch are renamed together, so they still match and the repeated
             // name is the only thing wrong.
             if (path == "GameLayer/Items/pear_04" || path == "GameLayer/Sketches/pear_04") {
                 i["itemName"] = "heart_05";
             }
         },
         nullptr, "two Game items are named 'heart_05'"},
        {"no width", nullptr, [](engine::Json& m) { m["SceneWidth"] = 0; }, "the picture is 0 by 900 units"},
        {"no height", nullptr, [](engine::Json& m) { m["SceneHeight"] = 0; },
         "the picture is 1200 by 0 units"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Json doc = shipped;
        // A std::function because the lambda calls itself by name, which one declared with auto
        // could not do.
        std::function<void(engine::Json&, const std::string&)> walk = [&](engine::Json& node,
                                                                          const std::string& path) {
            for (engine::Json& component : node["components"]) {
                if (component["type"] == "GameItem" && c.item) {
                    c.item(path, component);
                }
                if (component["type"] == "GameSceneManager" && c.root) {
                    c.root(component);
                }
            }
            if (node.contains("children")) {
                for (engine::Json& child : node["children"]) {
                    // The root's name is left out, so paths start at its children, as in
                    // GameLayer/Items/pear_04.
                    walk(child, path.empty() ? child["name"].get<std::string>()
                                             : path + "/" + child["name"].get<std::string>());
                }
            }
        };
        walk(doc, "");
        // Taken before the scene is made, so an equal count afterwards proves that the rejected
        // root was destroyed.
        const size_t roots = engine::World::Current().Roots().size();
        LogCapture log;
        engine::TemplateContext context;
        context.sourceName = c.name;
        // The edited document does not come through the asset's own loading, so the context needs
        // the asset's resolvers for what the template refers to. Options keeps only a pointer to
        // the context, which must live through the call below.
        asset->InstallResolvers(context);
        engine::InstantiateOptions options;
        options.context = &context;
        engine::GameObject* root = engine::Templates::InstantiateJson(doc, c.name, nullptr, options);
        // Even an unplayable template is instantiated without error; refusing it is the work of
        // Accept.
        ASSERT_NE(root, nullptr) << engine::Templates::LastError();
        GameSceneManager* scene = LevelSceneLoader::Accept(root, c.name);
        if (std::string(c.reason).empty()) {
            ASSERT_NE(scene, nullptr);
            EXPECT_TRUE(scene->IsPlayable());
            // An accepted scene is left to the caller to destroy. A refused one has already been
            // destroyed by Accept, so root must not be used after this branch.
            engine::Object::DestroyImmediate(root);
            continue;
        }
        EXPECT_EQ(scene, nullptr);
        EXPECT_TRUE(log.Contains(std::string("[LevelSceneLoader::Instantiate] ") + c.name + " is rejected: "))
            << testing::PrintToString(log.Lines());
        EXPECT_TRUE(log.Contains(c.reason)) << testing::PrintToString(log.Lines());
        EXPECT_EQ(engine::World::Current().Roots().size(), roots) << "nothing of the scene is kept";
    }
}

TEST_F(SceneManager, AnUnplayableSceneIgnoresPlayWithoutDividingByZero) {
    GameSceneManager* scene = LoadScene("name_level_1");
    ASSERT_NE(scene, nullptr);
    // Made past the loader: the same scene with a picture of no width.
    engine::GameObject* go = engine::GameObject::Create("Broken");
    // Kept inactive while the fields are filled in, so that the component wakes with them set and
    // not empty.
    go->SetActive(false);
    auto* broken = go->AddComponent<GameSceneManager>();
    broken->SceneWidth = 0;
    // Borrows the layer and items of a playable scene, which leaves the zero width as the only
    // reason for refusal.
    broken->GameLayerGO = scene->GameLayerGO;
    broken->itemsList = scene->itemsList;
    go->SetActive(true);
    EXPECT_FALSE(broken->IsPlayable());
    LogCapture log;
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Compared after the call to show that a refused InitForGame leaves the camera as it was.
    const float sizeBefore = camera->OrthographicSize();
    broken->InitForGame(camera, {0, 0}, {1, 1});
    EXPECT_TRUE(log.Contains("[GameSceneManager::InitForGame] the scene cannot be played"));
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), sizeBefore);
    EXPECT_FLOAT_EQ(broken->Progress(), 0);
}

} // namespace
