#pragma once
// The contract between the gameplay controller and a level scene: prepare the scene in the play frame, play
// it (new or restored), report matches, read progress and items, and run the finish.
//
// Calling order: InitForGame, then StartGame, or RestoreGame and ContinueGame; MatchItem for every drop on
// the right place; after OnLevelCompleteEvent StartPreFinishAnim and StartEndGameAnimation; DestroyScene
// from any state.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"

namespace engine {
class Camera;
}

namespace quillmoor::gameplay {

class IGameItemUI;
class ITutorInGameItem;

class IGameSceneManager {
public:
    virtual ~IGameSceneManager() = default;

    // Raised once every Game item is found and no find animation runs any more (never in the frame of the
    // last match).
    virtual engine::Event<>& OnLevelCompleteEvent() = 0;
    // Raised when a layer starts (in practice once, when play starts).
    virtual engine::Event<>& OnNextLayerEvent() = 0;

    // The picture's size divided by the play frame's share of the screen width.
    virtual engine::Vec2 SceneResolution() const = 0;
    // Percentage of the Game items found on the current layer (0 to 100).
    virtual float Progress() const = 0;
    virtual void SetCanInput(bool canInput) = 0;

    // bottomLeft and topRight: the play frame's corners in the main camera's viewport coordinates (0..1).
    // Counts and items can be read as soon as it returns.
    virtual void InitForGame(engine::Camera* camera, engine::Vec2 bottomLeft, engine::Vec2 topRight) = 0;
    virtual void StartGame() = 0;
    virtual void ContinueGame() = 0;
    virtual void ShowSketchesDissolveAnim() = 0;
    virtual void ShowSketchesDissolveImmediate() = 0;
    // Fades the sketches, reveals the coloured background over `duration` seconds, then `complete`.
    virtual void StartPreFinishAnim(float duration, std::function<void()> complete) = 0;
    virtual void StartEndGameAnimation() = 0;
    virtual void SetNewViewportSizes(engine::Vec2 bottomLeft, engine::Vec2 topRight) = 0;

    // Every Game item in list order (the strip is built from them).
    virtual std::vector<IGameItemUI*> GetAllActiveGameItems() = 0;
    virtual ITutorInGameItem* GetActiveItem() = 0;
    virtual ITutorInGameItem* GetActiveItemByName(const std::string& name) = 0;
    // Names of the found Game items in list order.
    virtual std::vector<std::string> GetFoundItems() const = 0;
    virtual int AllItemsCount() const = 0;
    virtual void MatchItem(const std::string& itemName) = 0;
    // After InitForGame and before ContinueGame; the saved layer is not used (a level has one layer).
    virtual void RestoreGame(int layer, const std::vector<std::string>& foundItems) = 0;
    virtual int CurrentLayer() const = 0;
    virtual int CurrentActiveGameItemsCnt() const = 0;
    virtual void DestroyScene() = 0;
};

} // namespace quillmoor::gameplay
