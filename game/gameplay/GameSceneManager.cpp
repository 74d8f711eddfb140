/*
 * Runs one level picture from validation to finish: it checks the authored scene on waking, lays
 * it out for the camera, counts found items and plays the closing reveal. A fresh level goes
 * InitForGame then StartGame, a saved one InitForGame, RestoreGame, then ContinueGame. Most
 * methods are passes over itemsList filtered by item kind, and progress is not stored but
 * recounted from each Game item's found flag. LayerRoutine is the hub: StartGame runs it to open
 * the layer, and the match that leaves nothing unfound runs it again to report completion. It
 * waits on mNowItemShowAnimCnt, which MatchItem raises and the find animation's callback lowers.
 */
#include "gameplay/GameSceneManager.h"

#include <memory>
#include <set>

#include "core/sound/SoundsController.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/GameItem.h"
#include "gameplay/GameLayers.h"
#include "gameplay/InGameInterstitialsModule.h"

namespace quillmoor::gameplay {

namespace {
// One camera handle shared by all scenes, overwritten by each InitForGame that gets past the
// playability check. It is separate from the member gameCamera, which belongs to a single scene.
engine::Handle<engine::Camera>& ClassCamera() {
    static engine::Handle<engine::Camera> camera;
    return camera;
}
} // namespace

// Both are defined here rather than in the header because the unique_ptr to
// InGameInterstitialsModule needs the complete type, which the header only forward-declares.
GameSceneManager::GameSceneManager() = default;
GameSceneManager::~GameSceneManager() = default;

engine::Camera* GameSceneManager::GameCamera() {
    return ClassCamera().Get();
}

// The strings are the template's field names, so they must stay in step with the authored scenes
// even if a member is renamed.
void GameSceneManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("SceneWidth", SceneWidth);
    v.Field("SceneHeight", SceneHeight);
    v.Field("GameLayerGO", GameLayerGO);
    v.Field("AnimationLayerGO", AnimationLayerGO);
    v.Field("itemsList", itemsList);
}

// Returns the first problem met, so a scene with several reports just one. An empty item list
// passes the loop and fails on the missing Game item.
std::string GameSceneManager::CheckPlayable(int width, int height, const engine::GameObject* gameLayer,
                                            const std::vector<GameItem*>& items) {
    if (width <= 0 || height <= 0) {
        return engine::Format("the picture is {0} by {1} units", width, height);
    }
    if (!gameLayer) {
        return "it has no game layer";
    }
    int games = 0, sketches = 0, backgrounds = 0;
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < items.size(); ++i) {
        const GameItem* item = items[i];
        // The null test has to precede every use of the item below; the reported index counts from
        // zero.
        if (!item) {
            return engine::Format("item {0} of the list is missing", i);
        }
        if (!IsKnownItemType(item->itemType)) {
            return engine::Format("item '{0}' ({1}) has the unknown kind {2}", item->itemName,
                                  item->GetGameObject()->Name(), static_cast<int>(item->itemType));
        }
        switch (item->itemType) {
        case ItemTypes::Game:
            ++games;
            // Names must be unique among Game items because MatchItem looks them up through
            // FirstItem, which returns the first hit. A second item of the same name could never
            // be marked found, and the unfound count would never reach zero. Sketches may share
            // names.
            if (!names.insert(item->itemName).second) {
                return engine::Format("two Game items are named '{0}'", item->itemName);
            }
            break;
        case ItemTypes::BG:
            ++backgrounds;
            break;
        // Either sketch kind alone satisfies the sketch requirement, although MatchItem pairs an
        // item only with a plain Sketch.
        case ItemTypes::BG_Sketch:
        case ItemTypes::Sketch:
            ++sketches;
            break;
        default:
            break;
        }
    }
    if (games == 0) {
        return "it has no Game item";
    }
    if (sketches == 0) {
        return "it has no sketch";
    }
    if (backgrounds == 0) {
        return "it has no BG item";
    }
    return {};
}

// Until this has run m_rejectReason is empty, so IsPlayable() reads true for a scene not yet
// checked. The animator is switched off here so that it stays idle until StartEndGameAnimation
// enables it.
void GameSceneManager::Awake() {
    m_rejectReason = CheckPlayable(SceneWidth, SceneHeight, GameLayerGO, itemsList);
    mAnimator = GetComponent<engine::Animator>();
    if (engine::Animator* animator = mAnimator.Get()) {
        animator->SetEnabled(false);
    }
}

void GameSceneManager::OnDestroy() {
    ClearInterstitials();
}

// Clears the module but keeps it allocated; callers that want it gone reset the pointer
// afterwards. Does nothing when there is no module, so repeated calls during teardown are
// harmless.
void GameSceneManager::ClearInterstitials() {
    if (mInGameInterModule) {
        mInGameInterModule->Clear();
    }
}

// Scales the picture size up to what the full screen width would span, given that the picture
// fills only the viewport's width fraction. A 512 by 512 picture in a viewport 0.8 wide gives 640
// by 640. Height is divided by the width factor too, and a factor of zero or less counts as 1.
engine::Vec2 GameSceneManager::SceneResolution() const {
    const float k = mWidthScaleKoeff > 0 ? mWidthScaleKoeff : 1.0f;
    return {SceneWidth / k, SceneHeight / k};
}

// Percentage from 0 to 100: with 10 items and 4 still unfound, (1 - 4/10) * 100 = 60. The total is
// set by LayerRoutine or RestoreGame, and the guard avoids dividing by zero before either has run.
float GameSceneManager::Progress() const {
    if (mCurLayerAllItemsCnt <= 0) {
        return 0;
    }
    return (1.0f - static_cast<float>(CurrentActiveGameItemsCnt()) / mCurLayerAllItemsCnt) * 100.0f;
}

void GameSceneManager::InitForGame(engine::Camera* camera, engine::Vec2 bottomLeft, engine::Vec2 topRight) {
    if (!IsPlayable()) {
        engine::Log::Error("[GameSceneManager::InitForGame] the scene cannot be played: " + m_rejectReason);
        return;
    }
    // Starts one below the first layer, since LayerRoutine increments before use and so opens
    // layer 0.
    mCurLayer = -1;
    mNowItemShowAnimCnt = 0;
    mCanInput = false;
    gameCamera = camera;
    ClassCamera() = camera;

    // The previous module is cleared before the assignment below destroys it, which matters when a
    // scene is prepared a second time.
    ClearInterstitials();
    mInGameInterModule = InGameInterstitialsModule::Create(this, this);

    if (camera) {
        // Orthographic size is half the visible height, so a 512-unit picture needs 256. The
        // camera's own z is kept, as only x and y are centred.
        camera->SetOrthographicSize(SceneHeight * 0.5f);
        engine::Transform& t = camera->GetTransform();
        t.SetLocalPosition({SceneWidth * 0.5f, SceneHeight * 0.5f, t.LocalPosition().z});
    }
    // Must follow the assignment of gameCamera, because the viewport is applied through that
    // handle.
    SetNewViewportSizes(bottomLeft, topRight);

    // Only the game camera sees the level's layer, so the picture is drawn inside the play frame alone.
    SetLayerRecursively(GetGameObject(), GameLayers::kLevel);

    GameLayerGO->SetActive(true);
    if (AnimationLayerGO) {
        AnimationLayerGO->SetActive(false);
    }

    for (GameItem* item : itemsList) {
        if (item->CurType() == ItemTypes::Game) {
            item->InitGameItem();
            if (engine::SpriteRenderer* sr = item->SRComp()) {
                sr->SetSortingOrder(kItemsSortingOrder);
            }
        }
    }
    for (GameItem* item : itemsList) {
        if (item->CurType() == ItemTypes::BG) {
            item->InitBackItem();
        }
    }
    for (GameItem* item : itemsList) {
        // Only the plain Sketch kind moves to the shared order; other kinds accepted by
        // IsSketchType are initialised below but keep the order they had.
        if (item->CurType() == ItemTypes::Sketch) {
            if (engine::SpriteRenderer* sr = item->SRComp()) {
                sr->SetSortingOrder(kSketchesSortingOrder);
            }
        }
        if (IsSketchType(item->CurType())) {
            item->InitSketchItem();
        }
    }

    for (GameItem* item : itemsList) {
        if (item->CurType() == ItemTypes::BG || item->CurType() == ItemTypes::Game) {
            item->DeactivateItem();
        }
    }
    for (GameItem* item : itemsList) {
        if (IsSketchType(item->CurType())) {
            item->DeactivateItem();
        }
    }
}

// Takes two opposite corners and stores origin plus size: (0.1, 0.2) and (0.9, 0.8) become x 0.1,
// y 0.2, width 0.8, height 0.6. The width also becomes the divisor in SceneResolution. Without a
// camera the values are still recorded.
void GameSceneManager::SetNewViewportSizes(engine::Vec2 bottomLeft, engine::Vec2 topRight) {
    mUsedCamRect = {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
    mWidthScaleKoeff = mUsedCamRect.width;
    if (engine::Camera* camera = gameCamera.Get()) {
        camera->SetViewportRect(mUsedCamRect);
    }
}

void GameSceneManager::StartGame() {
    mCanInput = true;
    if (mInGameInterModule) {
        mInGameInterModule->Start();
    }
    StartCoroutine(LayerRoutine());
}

// Serves both ends of a layer. With unfound items left it puts the Game items in play, fixes the
// total used by Progress and raises the next-layer event; with none left it raises the completion
// event. Waiting for the running find animations first keeps completion from cutting off the last
// one.
engine::Routine GameSceneManager::LayerRoutine() {
    while (mNowItemShowAnimCnt > 0) {
        co_await engine::Wait::NextFrame();
    }
    ++mCurLayer;
    if (CurrentActiveGameItemsCnt() > 0) {
        for (GameItem* item : itemsList) {
            if (item->CurType() == ItemTypes::Game) {
                item->SetInGame();
            }
        }
        mCurLayerAllItemsCnt = AllItemsCount();
        m_onNextLayer.Raise();
        co_return;
    }
    while (mNowItemShowAnimCnt > 0) {
        co_await engine::Wait::NextFrame();
    }
    m_onLevelComplete.Raise();
}

// Compares the exact kind, so a search for Sketch skips a BG_Sketch of the same name. The first
// match in list order wins, and null means there is none.
GameItem* GameSceneManager::FirstItem(ItemTypes type, const std::string& name) const {
    for (GameItem* item : itemsList) {
        if (item->CurType() == type && item->itemName == name) {
            return item;
        }
    }
    return nullptr;
}

void GameSceneManager::MatchItem(const std::string& itemName) {
    engine::Log::Info(
        engine::Format("[GameSceneManager::MatchItem] itemName:{0}; curLayer:{1};", itemName, mCurLayer));
    GameItem* game = FirstItem(ItemTypes::Game, itemName);
    GameItem* sketch = FirstItem(ItemTypes::Sketch, itemName);
    // A name already found changes nothing, so the level completes once however often it is reported.
    const bool found = game && !game->IsFound();
    if (found) {
        // Counted before the animation starts, so the callback's decrement always has a matching
        // increment and the counter cannot drop below zero.
        ++mNowItemShowAnimCnt;
        // The callback runs later, so it holds the sketch by handle and checks it again; a sketch
        // destroyed meanwhile, or one that never existed, is skipped.
        engine::Handle<GameItem> sketchHandle(sketch);
        game->ShowFindAnim([this, sketchHandle] {
            --mNowItemShowAnimCnt;
            if (GlobalGameData::HideSketchesForFoundedItems()) {
                if (GameItem* s = sketchHandle.Get()) {
                    s->DeactivateItemWithAlphaAnim(kSketchFadeSeconds, nullptr);
                }
            }
            m_onGameCorrectMove.Raise();
        });
        // Set at once rather than when the animation ends, so a repeated report is ignored and the
        // count checked below already includes this item.
        game->SetIsFound(true);
    }
    SoundsController::PlaySound(SoundTypes::Success);
    if (found && CurrentActiveGameItemsCnt() == 0) {
        SoundsController::PlaySound(SoundTypes::Nextlayer);
        StartCoroutine(LayerRoutine());
    }
}

// Rebuilds the state LayerRoutine would have set up, but raises no event and plays no find
// animation. With 10 items and 4 saved names, Progress then gives 40. Saved names that match no
// Game item are ignored.
void GameSceneManager::RestoreGame(int /*layer*/, const std::vector<std::string>& foundItems) {
    mCurLayer = 0;
    for (GameItem* item : itemsList) {
        if (item->CurType() == ItemTypes::Game) {
            item->SetInGame();
        }
    }
    mCurLayerAllItemsCnt = AllItemsCount();
    for (GameItem* item : itemsList) {
        if (item->CurType() != ItemTypes::Game) {
            continue;
        }
        for (const std::string& name : foundItems) {
            if (name == item->itemName) {
                item->ShowNow();
                item->SetIsFound(true);
                break;
            }
        }
    }
}

// Resumes without LayerRoutine, so it relies on RestoreGame having set the layer and the total.
void GameSceneManager::ContinueGame() {
    if (mInGameInterModule) {
        mInGameInterModule->Start();
    }
    mCanInput = true;
    const bool hideFound = GlobalGameData::HideSketchesForFoundedItems();
    for (GameItem* item : itemsList) {
        if (!IsSketchType(item->CurType())) {
            continue;
        }
        if (hideFound) {
            GameItem* game = FirstItem(ItemTypes::Game, item->itemName);
            // Only sketches whose Game item is found stay hidden; a sketch with no Game item of
            // its name is still shown.
            if (game && game->IsFound()) {
                continue;
            }
        }
        item->ShowWithDissolve(nullptr);
    }
}

// Shows every sketch whatever has been found, unlike ContinueGame.
void GameSceneManager::ShowSketchesDissolveAnim() {
    SoundsController::PlaySound(SoundTypes::SketchShow);
    for (GameItem* item : itemsList) {
        if (IsSketchType(item->CurType())) {
            item->ShowWithDissolve(nullptr);
        }
    }
}

void GameSceneManager::ShowSketchesDissolveImmediate() {
    for (GameItem* item : itemsList) {
        if (IsSketchType(item->CurType())) {
            item->ShowWithDissolveImmediate();
        }
    }
}

void GameSceneManager::StartPreFinishAnim(float duration, std::function<void()> complete) {
    StartCoroutine(PreFinishRoutine(duration, std::move(complete)));
}

// Runs in strict order: sketches fade, the background is revealed, then complete is called. The
// callback is taken by value so that it lives in the coroutine's frame across the waits.
engine::Routine GameSceneManager::PreFinishRoutine(float duration, std::function<void()> complete) {
    GameItem* lastSketch = nullptr;
    for (GameItem* item : itemsList) {
        if (IsSketchType(item->CurType())) {
            lastSketch = item;
        }
    }
    // Flags the items' callbacks set: shared, since an item may outlive this routine.
    auto sketchesDone = std::make_shared<bool>(lastSketch == nullptr);
    for (GameItem* item : itemsList) {
        if (!IsSketchType(item->CurType())) {
            continue;
        }
        // All fades last the same kSketchFadeSeconds, so the last sketch's callback stands for the
        // whole group.
        if (item == lastSketch) {
            item->DeactivateItemWithAlphaAnim(kSketchFadeSeconds, [sketchesDone] { *sketchesDone = true; });
        } else {
            item->DeactivateItemWithAlphaAnim(kSketchFadeSeconds, nullptr);
        }
    }
    while (!*sketchesDone) {
        co_await engine::Wait::NextFrame();
    }
    // A scene that reached play has a background (unplayable scenes are refused); should it be missing all
    // the same, the finish goes on without the reveal instead of waiting for good.
    GameItem* background = nullptr;
    for (GameItem* item : itemsList) {
        if (item->CurType() == ItemTypes::BG) {
            background = item;
            break;
        }
    }
    if (background) {
        auto revealed = std::make_shared<bool>(false);
        background->ShowFinalAnim(duration, [revealed] { *revealed = true; });
        while (!*revealed) {
            co_await engine::Wait::NextFrame();
        }
    }
    if (complete) {
        complete();
    }
}

// Swaps the playable picture for the animation layer, and enables the animator only once that
// layer is active.
void GameSceneManager::StartEndGameAnimation() {
    ClearInterstitials();
    mInGameInterModule.reset();
    if (GameLayerGO) {
        GameLayerGO->SetActive(false);
    }
    if (AnimationLayerGO) {
        AnimationLayerGO->SetActive(true);
    }
    if (engine::Animator* animator = mAnimator.Get()) {
        animator->SetEnabled(true);
    }
}

// Found items are included; the filter looks at the kind alone.
std::vector<IGameItemUI*> GameSceneManager::GetAllActiveGameItems() {
    std::vector<IGameItemUI*> out;
    for (GameItem* item : itemsList) {
        if (item->CurType() == ItemTypes::Game) {
            out.push_back(item);
        }
    }
    return out;
}

// First unfound Game item whose layer is the current one, or null. Before the first layer opens
// mCurLayer is -1.
ITutorInGameItem* GameSceneManager::GetActiveItem() {
    for (GameItem* item : itemsList) {
        if (item->CurType() == ItemTypes::Game && !item->IsFound() && item->Layer() == mCurLayer) {
            return item;
        }
    }
    return nullptr;
}

// Checks neither the found flag nor the layer, so it can return an item already found.
ITutorInGameItem* GameSceneManager::GetActiveItemByName(const std::string& name) {
    return FirstItem(ItemTypes::Game, name);
}

// Names come in list order, not in the order of finding, and are in the form RestoreGame accepts.
std::vector<std::string> GameSceneManager::GetFoundItems() const {
    std::vector<std::string> out;
    for (GameItem* item : itemsList) {
        if (item->CurType() == ItemTypes::Game && item->IsFound()) {
            out.push_back(item->itemName);
        }
    }
    return out;
}

int GameSceneManager::AllItemsCount() const {
    int n = 0;
    for (GameItem* item : itemsList) {
        n += item->CurType() == ItemTypes::Game ? 1 : 0;
    }
    return n;
}

// Counts unfound Game items across the whole list, regardless of layer; zero is what ends the
// level.
int GameSceneManager::CurrentActiveGameItemsCnt() const {
    int n = 0;
    for (GameItem* item : itemsList) {
        n += item->CurType() == ItemTypes::Game && !item->IsFound() ? 1 : 0;
    }
    return n;
}

// References and the list are dropped before the object is destroyed, so item queries made during
// teardown walk an empty list. The later ClearInterstitials in OnDestroy then finds no module.
void GameSceneManager::DestroyScene() {
    ClearInterstitials();
    mInGameInterModule.reset();
    gameCamera.Reset();
    GameLayerGO = nullptr;
    AnimationLayerGO = nullptr;
    itemsList.clear();
    engine::Object::Destroy(GetGameObject());
}

} // namespace quillmoor::gameplay
