#pragma once
// The root component of a level scene (authored in the scene bundle): the picture's size, its game layer
// (the playable picture) and animation layer (the finish animation), and the list of its items. The gameplay
// controller drives the level through IGameSceneManager; the in-level interstitials module sees the scene as
// its ICorrectMoveDispatcher, the hint and the tutorial as ITutorItemsInGame.
//
// Preparing for play (InitForGame) points the game camera at the picture's centre with the picture's full
// height in view, draws it into the play frame (the camera's viewport rectangle), moves every object of the
// scene to GameLayers::kLevel, gives each item its effect and hides every playable sprite. A layer starts
// with StartGame; each MatchItem plays the item's find animation, and once the last one has ended the scene
// raises OnLevelCompleteEvent (never in the frame of the match).
//
// A scene that cannot be played (no Game item, no sketch or no background, an item of an unknown kind, two
// Game items of one name, a picture without width or height, a missing game layer or list entry) is found
// out when it wakes: IsPlayable() is false, RejectReason() says why, and LevelSceneLoader refuses it. Such a
// scene ignores InitForGame.
//
// Template fields: "SceneWidth", "SceneHeight" (int, picture units), "GameLayerGO", "AnimationLayerGO"
// (object references), "itemsList" (GameItem references in authored order).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/ICorrectMoveDispatcher.h"
#include "gameplay/IGameSceneManager.h"
#include "gameplay/ITutorItemsInGame.h"
#include "gameplay/ItemTypes.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
} // namespace engine

namespace quillmoor::gameplay {

class GameItem;
class InGameInterstitialsModule;

class GameSceneManager final : public engine::Component,
                               public IGameSceneManager,
                               public ICorrectMoveDispatcher,
                               public ITutorItemsInGame {
public:
    static constexpr float kSketchFadeSeconds = 0.2f;
    static constexpr float kSketchShowSeconds = 1.0f;
    // Sorting orders the playable sprites are gathered on (see InitForGame): the items of a kind never
    // overlap in a level picture, so one order per kind changes nothing on screen and lets the batcher draw
    // all sprites of one material and texture together.
    static constexpr int kSketchesSortingOrder = 10;
    static constexpr int kItemsSortingOrder = 100;

    // [Template fields]
    int SceneWidth = 512;
    int SceneHeight = 512;
    engine::GameObject* GameLayerGO = nullptr;
    engine::GameObject* AnimationLayerGO = nullptr;
    std::vector<GameItem*> itemsList;

    GameSceneManager();
    ~GameSceneManager() override;

    // The game camera of the scene prepared last (scene items project their position with it); null when
    // none or gone.
    static engine::Camera* GameCamera();

    bool IsPlayable() const { return m_rejectReason.empty(); }
    const std::string& RejectReason() const { return m_rejectReason; }
    // Why a scene with these values cannot be played ("" when it can).
    static std::string CheckPlayable(int width, int height, const engine::GameObject* gameLayer,
                                     const std::vector<GameItem*>& items);

    // [IGameSceneManager]
    engine::Event<>& OnLevelCompleteEvent() override { return m_onLevelComplete; }
    engine::Event<>& OnNextLayerEvent() override { return m_onNextLayer; }
    engine::Vec2 SceneResolution() const override;
    float Progress() const override;
    void SetCanInput(bool canInput) override { mCanInput = canInput; }
    void InitForGame(engine::Camera* camera, engine::Vec2 bottomLeft, engine::Vec2 topRight) override;
    void StartGame() override;
    void ContinueGame() override;
    void ShowSketchesDissolveAnim() override;
    void ShowSketchesDissolveImmediate() override;
    void StartPreFinishAnim(float duration, std::function<void()> complete) override;
    void StartEndGameAnimation() override;
    void SetNewViewportSizes(engine::Vec2 bottomLeft, engine::Vec2 topRight) override;
    std::vector<IGameItemUI*> GetAllActiveGameItems() override;
    ITutorInGameItem* GetActiveItem() override;
    ITutorInGameItem* GetActiveItemByName(const std::string& name) override;
    std::vector<std::string> GetFoundItems() const override;
    int AllItemsCount() const override;
    void MatchItem(const std::string& itemName) override;
    void RestoreGame(int layer, const std::vector<std::string>& foundItems) override;
    int CurrentLayer() const override { return mCurLayer; }
    int CurrentActiveGameItemsCnt() const override;
    void DestroyScene() override;

    // [ICorrectMoveDispatcher]
    engine::Event<>& OnGameCorrectMoveEvent() override { return m_onGameCorrectMove; }
    int GameItemsCntOnStart() const override { return AllItemsCount(); }

    bool CanInput() const { return mCanInput; }
    engine::Rect UsedCamRect() const { return mUsedCamRect; }
    int RunningFindAnimations() const { return mNowItemShowAnimCnt; }
    InGameInterstitialsModule* InterstitialsModule() const { return mInGameInterModule.get(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine LayerRoutine();
    engine::Routine PreFinishRoutine(float duration, std::function<void()> complete);
    GameItem* FirstItem(ItemTypes type, const std::string& name) const;
    void ClearInterstitials();

    std::string m_rejectReason;
    engine::Handle<engine::Camera> gameCamera;
    float mWidthScaleKoeff = 1;
    engine::Rect mUsedCamRect{0, 0, 0, 0};
    bool mCanInput = false;
    engine::Handle<engine::Animator> mAnimator;
    int mCurLayer = -1;
    int mCurLayerAllItemsCnt = 0;
    std::unique_ptr<InGameInterstitialsModule> mInGameInterModule;
    int mNowItemShowAnimCnt = 0;
    engine::Event<> m_onLevelComplete;
    engine::Event<> m_onNextLayer;
    engine::Event<> m_onGameCorrectMove;
};

} // namespace quillmoor::gameplay
