/*
 * Puts one packaged level on the play screen without the gameplay controller, and tells test
 * scripts where to press and drag. Build makes the driver, Begin assembles cameras, canvas, level
 * and strip, and StartRoutine then plays the opening and switches input on. From there the strip's
 * match event feeds the scene, and the scene's completion event starts the finish animations.
 * Objects are held through handles and looked up again after each wait, since they can be
 * destroyed in between. The screen-point methods serve LogLayout as well as outside callers.
 */
#include "core/wiring/GameplayTestDriver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "core/sound/SoundsController.h"
#include "core/state/GlobalGameData.h"
#include "core/util/VXTools.h"
#include "core/wiring/GameComponents.h"
#include "engine/app/Demos.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameItem.h"
#include "gameplay/GameLayers.h"
#include "gameplay/GameSceneManager.h"
#include "gameplay/ItemsListPanelUI.h"
#include "gameplay/ItemsListPanelUIElement.h"
#include "gameplay/LevelSceneLoader.h"
#include "gameplay/SpriteRendererDissolveFxModified.h"

using quillmoor::gameplay::GameLayers;
using quillmoor::gameplay::GameSceneManager;
using quillmoor::gameplay::ItemsListPanelUI;
using quillmoor::gameplay::ItemsListPanelUIElement;
using quillmoor::gameplay::SpriteRendererDissolveFxModified;

namespace {

constexpr engine::Color kBackground{0.965f, 0.933f, 0.882f, 1}; // the main scene's paper colour
constexpr float kMainOrthographicSize = 9.6f;

// A null root, a missing path and a missing component all give null, so callers need one test.
template <class T> T* FindIn(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = root ? root->Find(path) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
}

// The number after the last '_' of a scene name (its level or preview number), 0 when none.
int SceneNumber(const std::string& scene) {
    // "Level_12" gives 12. Text after the last '_' that does not start with a number gives 0, the
    // same as no '_' at all.
    const size_t at = scene.rfind('_');
    return at == std::string::npos ? 0 : std::atoi(scene.c_str() + at + 1);
}

} // namespace

std::string GameplayTestDriver::PackagedScenePath(const std::string& sceneName) {
    return (std::filesystem::path(engine::Resources::Root()) / "bundles" / "scenes" / sceneName).string();
}

// The driver belongs to the object created here, so the returned pointer is not the caller's to
// delete. When Begin fails, that object is destroyed at once and the result is null.
GameplayTestDriver* GameplayTestDriver::Build(const Options& options) {
    engine::GameObject* root = engine::GameObject::Create("GameplayTestDriver");
    auto* driver = root->AddComponent<GameplayTestDriver>();
    if (!driver->Begin(options)) {
        engine::Object::DestroyImmediate(root);
        return nullptr;
    }
    return driver;
}

bool GameplayTestDriver::Begin(const Options& options) {
    m_logLayout = options.logLayout;
    // Only the file name is kept; StartRoutine takes the scene's number from it.
    m_sceneName = std::filesystem::path(options.sceneBundlePath).filename().string();

    engine::GameObject* mainCameraObject = engine::GameObject::Create("MainCamera");
    auto* mainCamera = mainCameraObject->AddComponent<engine::Camera>();
    mainCamera->SetMain(true);
    mainCamera->SetOrthographicSize(kMainOrthographicSize);
    mainCamera->SetBackgroundColor(kBackground);
    mainCamera->SetCullingMask(GameLayers::kMainCameraMask);
    m_mainCamera = mainCamera;

    engine::GameObject* cameras = engine::Templates::Instantiate("prefabs/Gameplay/GameplayCameras");
    engine::GameObject* canvas = engine::Templates::Instantiate("prefabs/Gameplay/GameplayCanvas");
    if (!cameras || !canvas) {
        engine::Log::Error("[GameplayTestDriver::Begin] the play screen's templates could not be made");
        return false;
    }
    // The canvas draws through the main camera; named, rather than looked up as "the main camera" by every
    // conversion of every frame.
    if (auto* canvasComponent = canvas->GetComponent<engine::Canvas>()) {
        canvasComponent->SetWorldCamera(mainCamera);
    }
    m_gameCamera = FindIn<engine::Camera>(cameras, "GameCamera");
    m_curtain = FindIn<SpriteRendererDissolveFxModified>(cameras, "CurtainCamera/PreStartCurtain");
    m_strip = FindIn<ItemsListPanelUI>(canvas, "BottomBar/ItemsList");
    m_bottomLeft = FindIn<engine::RectTransform>(canvas, "PlayFrame/BottomLeft");
    m_topRight = FindIn<engine::RectTransform>(canvas, "PlayFrame/TopRight");
    // The curtain is left out of this test because the driver can do without it: its uses check
    // for null first.
    if (!m_gameCamera || !m_strip || !m_bottomLeft || !m_topRight) {
        engine::Log::Error("[GameplayTestDriver::Begin] the play screen lacks its camera, strip or frame");
        return false;
    }

    // The level hangs under the driver's own object, so destroying the driver takes the level with
    // it. The cameras and the canvas are created without that parent.
    engine::GameObject* level = engine::GameObject::Create("Level", GetGameObject());
    GameSceneManager* scene =
        quillmoor::gameplay::LevelSceneLoader::InstantiateFile(options.sceneBundlePath, level);
    if (!scene) {
        engine::Log::Error("[GameplayTestDriver::Begin] no level from " + options.sceneBundlePath);
        return false;
    }
    m_scene = scene;

    // The curtain must cover the level before the first frame; otherwise the pictures would be
    // visible until StartRoutine begins to draw it away.
    if (SpriteRendererDissolveFxModified* curtain = m_curtain.Get()) {
        curtain->SetShowed();
    }

    // The canvas was made a moment ago, so its layout is forced now. Without it the two corner
    // markers could be read at positions from before the layout, and InitForGame would get a wrong
    // play area.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Vec3 bl = mainCamera->WorldToViewportPoint(m_bottomLeft->GetTransform().Position());
    const engine::Vec3 tr = mainCamera->WorldToViewportPoint(m_topRight->GetTransform().Position());
    m_gameCamera->SetEnabled(true);
    scene->InitForGame(m_gameCamera.Get(), {bl.x, bl.y}, {tr.x, tr.y});

    // The strip's scale as the gameplay controller takes it: UI units per picture unit.
    float ratio = 1;
    // The three listed aspects keep a ratio of 1. Otherwise it is the canvas's reference width
    // over the scene's width: 1080 over a scene 1350 wide gives 0.8. The 1080 also stands in when
    // the canvas has no scaler.
    const auto aspect = vxtools::VXTools::GetCurRatio();
    if (aspect != vxtools::VXTools::RatioTypes::RATIO_3_X_2 &&
        aspect != vxtools::VXTools::RatioTypes::RATIO_4_X_3 &&
        aspect != vxtools::VXTools::RatioTypes::RATIO_5_X_3) {
        auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
        const float referenceWidth = scaler ? scaler->ReferenceResolution().x : 1080.0f;
        ratio = referenceWidth / scene->SceneResolution().x;
    }
    m_strip->Init(ratio, scene->GetAllActiveGameItems());
    m_strip->OnDragItemMatchEvent.Add(this, &GameplayTestDriver::OnMatch);
    scene->OnLevelCompleteEvent().Add(this, &GameplayTestDriver::OnComplete);
    // Input stays off until StartRoutine has seen the curtain finish, so nothing can be dragged
    // during the opening.
    scene->SetCanInput(false);
    StartCoroutine(StartRoutine());
    return true;
}

engine::Routine GameplayTestDriver::StartRoutine() {
    // The flag is shared with the callback because the animation may end after this routine is
    // gone; a reference to a local would then dangle. The routine polls it once a frame.
    auto curtainDone = std::make_shared<bool>(false);
    if (SpriteRendererDissolveFxModified* curtain = m_curtain.Get()) {
        // Even numbers play the curtain reversed: scene 12 does, scene 7 does not. A name without
        // a number counts as 0 and is reversed too.
        curtain->SetReversed(SceneNumber(m_sceneName) % 2 == 0);
        SoundsController::PlaySound(SoundTypes::ShaderFade);
        curtain->HideAnim(kCurtainSeconds, [curtainDone] { *curtainDone = true; });
    } else {
        *curtainDone = true;
    }
    // This wait runs alongside the curtain's animation, so the sketches can start to appear while
    // the curtain is still moving.
    co_await engine::Wait::Seconds(kSketchesAfterSeconds);
    if (GameSceneManager* scene = m_scene.Get()) {
        scene->ShowSketchesDissolveAnim();
    }
    while (!*curtainDone) {
        co_await engine::Wait::NextFrame();
    }
    // The scene is looked up again, as it may have been destroyed during the waits above; in that
    // case the driver never becomes ready.
    GameSceneManager* scene = m_scene.Get();
    if (!scene) {
        co_return;
    }
    // Input is on before the strip's own start animation has ended. Tests should wait for
    // `m_ready`, which is set after it, because slots may still be moving until then.
    scene->SetCanInput(true);
    scene->StartGame();
    auto stripDone = std::make_shared<bool>(false);
    m_strip->ShowStartAnim([stripDone] { *stripDone = true; });
    while (!*stripDone) {
        co_await engine::Wait::NextFrame();
    }
    m_ready = true;
    if (m_logLayout) {
        LogLayout();
    }
    engine::Log::Info(engine::Format("[GameplayTestDriver] ready at frame {0}", engine::Time::FrameCount()));
}

void GameplayTestDriver::OnMatch(const std::string& itemName) {
    GameSceneManager* scene = m_scene.Get();
    if (!scene) {
        return;
    }
    scene->MatchItem(itemName);
    // The count is taken from the scene and not increased by one, so it stays right even if a
    // match adds nothing.
    m_found = static_cast<int>(scene->GetFoundItems().size());
    engine::Log::Info(engine::Format("[GameplayTestDriver] found {0} {1}/{2} at frame {3}", itemName, m_found,
                                     scene->AllItemsCount(), engine::Time::FrameCount()));
}

// Finishing has two stages: `m_complete` is set at once, and `m_finishPlaying` only when the
// pre-finish animation has ended and the final one has been started.
void GameplayTestDriver::OnComplete() {
    m_complete = true;
    engine::Log::Info(
        engine::Format("[GameplayTestDriver] level complete at frame {0}", engine::Time::FrameCount()));
    // The callback comes later, when the driver may no longer exist, so it holds a handle and not
    // `this`. It also checks the scene again before using it.
    engine::Handle<GameplayTestDriver> self(this);
    m_scene->StartPreFinishAnim(kPreFinishSeconds, [self] {
        GameplayTestDriver* driver = self.Get();
        if (!driver || !driver->m_scene) {
            return;
        }
        driver->m_scene->StartEndGameAnimation();
        driver->m_finishPlaying = true;
        engine::Log::Info(engine::Format("[GameplayTestDriver] finish animation playing at frame {0}",
                                         engine::Time::FrameCount()));
    });
}

void GameplayTestDriver::OnDestroy() {
    // The strip sits on the canvas, which is not under the driver's object and can outlive it.
    // Left subscribed, the strip would call a destroyed driver at the next match.
    if (ItemsListPanelUI* strip = m_strip.Get()) {
        strip->OnDragItemMatchEvent.Remove(this, &GameplayTestDriver::OnMatch);
    }
}

// Like the other accessors below, this returns null before Begin has set the handle and after the
// object is destroyed.
GameSceneManager* GameplayTestDriver::Scene() const {
    return m_scene.Get();
}
ItemsListPanelUI* GameplayTestDriver::Strip() const {
    return m_strip.Get();
}
engine::Camera* GameplayTestDriver::MainCamera() const {
    return m_mainCamera.Get();
}
engine::Camera* GameplayTestDriver::GameCamera() const {
    return m_gameCamera.Get();
}
SpriteRendererDissolveFxModified* GameplayTestDriver::Curtain() const {
    return m_curtain.Get();
}

engine::Rect GameplayTestDriver::PlayFrameScreenRect() const {
    engine::Camera* camera = m_gameCamera.Get();
    return camera ? camera->PixelRect() : engine::Rect{};
}

// Without a strip or its container the result is a default point, so callers should make sure the
// strip exists before pressing there.
engine::Vec2 GameplayTestDriver::SlotScreenPos(int slot) const {
    ItemsListPanelUI* strip = m_strip.Get();
    if (!strip || !strip->containerRT) {
        return {};
    }
    const engine::Vec2 anchored = strip->SlotPos(slot);
    // Elements hang from the container's left middle; the container's pivot is on its left edge.
    engine::Rect rect = strip->containerRT->GetRect();
    // The slot's offset is added to the container's left edge and vertical middle. With a rect
    // whose y is -60 and height 120 the middle is 0, so an offset of (90, 5) becomes the local
    // point (rect.x + 90, 5).
    const engine::Vec3 world = strip->containerRT->GetTransform().TransformPoint(
        {rect.x + anchored.x, rect.y + rect.height * 0.5f + anchored.y, 0});
    return strip->containerRT->WorldToScreenPoint(world);
}

engine::Vec2 GameplayTestDriver::ItemScreenPos(const std::string& itemName) const {
    GameSceneManager* scene = m_scene.Get();
    // The cast is needed because the scene's lookup returns a more general type. A name that is
    // not active, or is not a GameItem, gives a default point and no error.
    auto* item =
        scene ? dynamic_cast<quillmoor::gameplay::GameItem*>(scene->GetActiveItemByName(itemName)) : nullptr;
    return item ? item->CenteredScreenPos() : engine::Vec2{};
}

// An unknown item is not reported: the result is then worked out from the default point. Check
// first that the item is active, as LogLayout does.
engine::Vec2 GameplayTestDriver::FingerPointFor(const std::string& itemName, engine::Vec2 liftPoint) const {
    return FingerPointForPicture(ItemScreenPos(itemName), liftPoint);
}

engine::Vec2 GameplayTestDriver::FingerPointForPicture(engine::Vec2 picturePoint,
                                                       engine::Vec2 liftPoint) const {
    ItemsListPanelUI* strip = m_strip.Get();
    // The picture rides CursorAddY canvas units above the element, which follows the shifted finger.
    engine::Canvas* canvas = strip && strip->containerRT ? strip->containerRT->GetCanvas() : nullptr;
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // The offset is in canvas units and the points are in pixels, hence the scale: an offset of
    // 100 at scale 0.5 puts the finger 50 pixels below the picture.
    const engine::Vec2 shifted{picturePoint.x, picturePoint.y - GlobalGameData::CursorAddY() * scale};
    if (!GlobalGameData::ItemDynamicShift_Active()) {
        return shifted;
    }
    // Undoes the dynamic shift, in which the element runs ahead of the finger by a multiple of the
    // distance from the lift point. With a multiplier of 0.5, a lift at x 100 and a finger at 300,
    // the element is at 300 + 0.5 * 200 = 400; backwards, (400 + 50) / 1.5 = 300.
    const float kx = GlobalGameData::ItemDynamicShift_XMultiplier();
    const float ky = GlobalGameData::ItemDynamicShift_YMultiplier();
    engine::Vec2 finger;
    finger.x = (shifted.x + kx * liftPoint.x) / (1 + kx);
    // Vertically the shift is undone only at or above the lift point; below it the finger and the
    // shifted point share the same y.
    finger.y = shifted.y >= liftPoint.y ? (shifted.y + ky * liftPoint.y) / (1 + ky) : shifted.y;
    return finger;
}

void GameplayTestDriver::LogLayout() const {
    const float height = static_cast<float>(engine::Graphics::Current().ScreenSize().height);
    const engine::Rect frame = PlayFrameScreenRect();
    // Screen y grows upwards, while the log counts from the top, so y values are subtracted from
    // the height. The order is left, top, right, bottom: on a screen 1920 high, a frame at y 400
    // with height 1200 is logged with top 320 and bottom 1520.
    engine::Log::Info(engine::Format("[GameplayTestDriver] frame {0} {1} {2} {3}", std::lround(frame.x),
                                     std::lround(height - frame.y - frame.height),
                                     std::lround(frame.x + frame.width), std::lround(height - frame.y)));
    std::string order;
    for (ItemsListPanelUIElement* element : m_strip->Elements()) {
        order += " " + element->ItemName();
    }
    engine::Log::Info("[GameplayTestDriver] strip" + order);
    const engine::Vec2 slot = SlotScreenPos(0);
    engine::Log::Info(engine::Format("[GameplayTestDriver] slot0 {0} {1}", std::lround(slot.x),
                                     std::lround(height - slot.y)));
    // One lift point, just above slot 0, is used for every item, whatever its slot. With the
    // dynamic shift active, the logged finger points therefore hold for a drag that was lifted
    // there.
    const engine::Vec2 lift{slot.x, slot.y + kLiftRise};
    for (ItemsListPanelUIElement* element : m_strip->Elements()) {
        auto* item =
            dynamic_cast<quillmoor::gameplay::GameItem*>(m_scene->GetActiveItemByName(element->ItemName()));
        if (!item) {
            continue;
        }
        const engine::Vec2 target = item->CenteredScreenPos();
        const engine::Vec2 finger = FingerPointFor(element->ItemName(), lift);
        engine::Log::Info(engine::Format("[GameplayTestDriver] item {0} target {1} {2} finger {3} {4}",
                                         element->ItemName(), std::lround(target.x),
                                         std::lround(height - target.y), std::lround(finger.x),
                                         std::lround(height - finger.y)));
    }
}

void RegisterGameplayDemos() {
    std::vector<std::string> scenes;
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::path(engine::Resources::Root()) / "bundles" / "scenes";
    // With the error code overload a missing folder yields an empty listing and no exception, so
    // the fixed demo below is still registered. Files with an extension are passed over.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && !entry.path().has_extension()) {
            scenes.push_back(entry.path().filename().string());
        }
    }
    // The scene name is captured by value because the returned function runs long after this one
    // has ended. Components are registered inside it, since RunGameWith starts a demo before
    // reaching its own registration.
    auto builder = [](std::string scene) {
        return [scene] {
            RegisterGameComponents();
            GameplayTestDriver::Options options;
            options.sceneBundlePath = GameplayTestDriver::PackagedScenePath(scene);
            return GameplayTestDriver::Build(options) != nullptr;
        };
    };
    // Registered whether or not the scene's file was found above; if it cannot be loaded, Build
    // returns null and the demo reports false.
    engine::Demos::Register(
        GameplayTestDriver::kDemoName,
        "a test tool: the first Regular level on the play screen, without the gameplay controller",
        builder(GameplayTestDriver::kFirstScene));
    for (const std::string& scene : scenes) {
        engine::Demos::Register(std::string(GameplayTestDriver::kDemoName) + ":" + scene,
                                "a test tool: the packaged level " + scene + " on the play screen",
                                builder(scene));
    }
}
