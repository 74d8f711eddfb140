#pragma once
// A test tool, not part of the game: plays one packaged level on the real play screen without the gameplay
// controller that drives levels in the game. It builds the cameras and the play screen's UI from their
// templates, opens the level's scene bundle straight from the packaged content, prepares the scene in the
// play frame (InitForGame), dissolves the start curtain away while the sketches appear, starts the level and
// slides the strip in; from then on every match on the strip goes to the scene, and once the scene is
// complete its finish runs (pre-finish, then the end animation).
//
// It runs in the real binary as `--demo gameplay` (the first Regular level) or `--demo gameplay:<scene>`
// (any packaged scene, "name_level_1001"), so screenshots and input scripts drive it headless. When the
// level is ready it logs the layout a script needs (screen pixels with the origin at the top left, as input
// scripts and screenshots use):
//   [GameplayTestDriver] frame <left> <top> <right> <bottom>      the play frame's picture rectangle
//   [GameplayTestDriver] strip <name> <name> ...                  the strip's order, slot 0 first
//   [GameplayTestDriver] slot0 <x> <y>                            the centre of slot 0
//   [GameplayTestDriver] item <name> target <x> <y> finger <x> <y>
//        where the item belongs, and where a finger that lifted the element from slot 0 by moving straight
//        up kLiftRise pixels must rest for the lifted picture to cover that place
//   [GameplayTestDriver] ready at frame <n>
// and then "found <name> <k>/<n> at frame <f>", "level complete at frame <f>" and "finish animation playing
// at frame <f>".
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class RectTransform;
} // namespace engine

namespace quillmoor::gameplay {
class GameSceneManager;
class ItemsListPanelUI;
class SpriteRendererDissolveFxModified;
} // namespace quillmoor::gameplay

class GameplayTestDriver final : public engine::Component {
public:
    static constexpr const char* kDemoName = "gameplay";
    static constexpr const char* kFirstScene = "name_level_1";
    static constexpr float kCurtainSeconds = 2.0f;
    static constexpr float kSketchesAfterSeconds = 0.5f;
    static constexpr float kPreFinishSeconds = 1.2f;
    static constexpr float kLiftRise = 30.0f; // pixels: the lift rule lifts at more than 20

    struct Options {
        std::string sceneBundlePath; // a scene bundle file
        bool logLayout = true;
    };

    // Builds the play screen and the level in the current runtime and starts it; null (logged) when the
    // level cannot be made.
    static GameplayTestDriver* Build(const Options& options);
    // The packaged scene bundle of a scene name.
    static std::string PackagedScenePath(const std::string& sceneName);

    quillmoor::gameplay::GameSceneManager* Scene() const;
    quillmoor::gameplay::ItemsListPanelUI* Strip() const;
    engine::Camera* MainCamera() const;
    engine::Camera* GameCamera() const;
    quillmoor::gameplay::SpriteRendererDissolveFxModified* Curtain() const;
    // The picture's rectangle in screen pixels (bottom-left origin).
    engine::Rect PlayFrameScreenRect() const;
    // The centre of a strip slot in screen pixels (bottom-left origin).
    engine::Vec2 SlotScreenPos(int slot) const;
    // Where the finger must rest for the lifted picture of `itemName` to cover its place, after a lift at
    // `liftPoint` (screen pixels, bottom-left origin).
    engine::Vec2 FingerPointFor(const std::string& itemName, engine::Vec2 liftPoint) const;
    // The same for any point the lifted picture should rest on.
    engine::Vec2 FingerPointForPicture(engine::Vec2 picturePoint, engine::Vec2 liftPoint) const;
    // Where the item of that name lies on the screen (its place for the match; bottom-left origin).
    engine::Vec2 ItemScreenPos(const std::string& itemName) const;

    bool Ready() const { return m_ready; }
    bool Complete() const { return m_complete; }
    bool FinishPlaying() const { return m_finishPlaying; }
    int FoundCount() const { return m_found; }

protected:
    void OnDestroy() override;

private:
    bool Begin(const Options& options);
    engine::Routine StartRoutine();
    void OnMatch(const std::string& itemName);
    void OnComplete();
    void LogLayout() const;

    engine::Handle<engine::Camera> m_mainCamera;
    engine::Handle<engine::Camera> m_gameCamera;
    engine::Handle<quillmoor::gameplay::SpriteRendererDissolveFxModified> m_curtain;
    engine::Handle<quillmoor::gameplay::GameSceneManager> m_scene;
    engine::Handle<quillmoor::gameplay::ItemsListPanelUI> m_strip;
    engine::Handle<engine::RectTransform> m_bottomLeft;
    engine::Handle<engine::RectTransform> m_topRight;
    std::string m_sceneName;
    bool m_logLayout = true;
    bool m_ready = false;
    bool m_complete = false;
    bool m_finishPlaying = false;
    int m_found = 0;
};

// Registers the demos "gameplay" and "gameplay:<scene>" for every packaged scene bundle.
void RegisterGameplayDemos();
