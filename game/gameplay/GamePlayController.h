#pragma once
// Runs one level session in the main scene: loads the level's scene through the level-content downloader,
// builds it into the HUD's play frame, reveals it under the start curtain, counts the seconds played, keeps
// the found items and wrong tries, runs hints, handles the back button and the back key, saves the in-level
// progress on leaving and on focus loss, sends the level-finish and level-progress events, runs the finish
// animation and reports the end to its caller. It also shows a finished picture without play, the
// daily-quests finish state and the way back to the menu, and unloads the scene.
//
// Calling order: InitForGame (wait for its callback) -> StartGame -> the finish callback with Success or
// Exit; then ExitSceneAnim (ShowDQNextState first for the daily-quest state) and UnloadUnUsed before the
// next load. Viewing a completed level: InitForFinishPreview (wait) -> StartGameEndAnimOnly. The daily flows
// use the DC variants (IDailyGamePlayController) in the same order.
//
// Where the level cannot be built (no scene from the loader, no scene object from a daily flow) the
// initialisation still calls back: InitForGame and InitForFinishPreview with false, the daily variants
// with nothing built (HasLevel() false); no level session starts on it.
//
// Template fields: "gameCamera" (the camera the level is drawn with), "canvasUI" (the UI root with the
// CanvasScaler whose reference width sets the strip's scale), "gamePlayUI" (the HUD).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/contracts/LevelDiff.h"
#include "content/contracts/LevelTypes.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "gameplay/ITutorGameFinishChecker.h"
#include "gameplay/ITutorItemsInGame.h"
#include "gameplay/contracts/FinishResults.h"
#include "gameplay/contracts/IDailyGamePlayController.h"
#include "gameplay/contracts/TopWrongItem.h"

namespace engine {
class BundleAsset;
class Camera;
class GameObject;
class Sprite;
} // namespace engine
namespace quillmoor::content {
class IDLCLoader;
}
enum class LevelFinishResultTypes;

namespace quillmoor::gameplay {

class GamePlayUI;
class GameSceneManager;
class IGameSceneManager;
class ItemsListPanelUIElement;

class GamePlayController final : public engine::Component,
                                 public ITutorGameFinishChecker,
                                 public ITutorItemsInGame,
                                 public IDailyGamePlayController {
public:
    using LoadCallback = std::function<void(bool loaded)>;

    static constexpr float kCurtainRevealSeconds = 2.0f;
    static constexpr float kSketchesAfterSeconds = 0.5f;
    static constexpr float kPreFinishSeconds = 1.2f;
    static constexpr float kDQFrameScale = 0.71f;
    static constexpr float kDQFrameMoveY = 200.0f;
    static constexpr float kDQFrameSeconds = 0.8f;
    static constexpr float kExitFrameScale = 0.8f;
    static constexpr float kExitFrameScaleDQ = 0.63f;
    static constexpr float kExitPreloaderDelay = 1.0f;

    // [Template fields]
    engine::Camera* gameCamera = nullptr;
    engine::GameObject* canvasUI = nullptr;
    GamePlayUI* gamePlayUI = nullptr;

    GamePlayController();
    ~GamePlayController() override;

    // The controller of the main scene (the last one created), or null.
    static GamePlayController* Instance();

    // [Life cycle]
    void InitForGame(bool needRestore, LevelTypes levelType, LevelTypes openedByLevelTypeSection,
                     LevelDiffPtr levelDiff, std::shared_ptr<engine::Sprite> previewSprite,
                     LoadCallback completeCallback);
    void InitForFinishPreview(LevelTypes levelType, LevelTypes openedByLevelTypeSection,
                              LevelDiffPtr levelDiff, LoadCallback completeCallback);
    // [IDailyGamePlayController]
    void InitForGameDC(int year, int month, int day, std::shared_ptr<engine::BundleAsset> sceneGO,
                       bool needRestore, LevelTypes levelType, LevelTypes openedByLevelTypeSection,
                       LevelDiffPtr levelDiff, CompleteCallback completeCallback) override;
    void InitForFinishPreviewDC(int year, int month, int day, std::shared_ptr<engine::BundleAsset> sceneGO,
                                LevelTypes levelType, LevelTypes openedByLevelTypeSection,
                                LevelDiffPtr levelDiff, CompleteCallback completeCallback) override;
    void StartGame(FinishCallback finishCallback) override;
    void StartGameEndAnimOnly(FinishCallback finishCallback) override;
    void ShowDQNextState(CompleteCallback complete) override;
    void ExitSceneAnim(float duration, CompleteCallback complete) override;
    void UnloadUnUsed(CompleteCallback completeCallback) override;
    void DebugRestart();

    IGameSceneManager* GameManager() const;
    GameSceneManager* Scene() const { return m_gameManager.Get(); }
    bool HasLevel() const { return m_gameManager.Get() != nullptr; }
    // [ITutorItemsInGame]
    ITutorInGameItem* GetActiveItem() override;
    ITutorInGameItem* GetActiveItemByName(const std::string& name) override;
    // [ITutorGameFinishChecker]
    engine::Event<>& OnGameFinishEvent() override { return m_onGameFinish; }

    // [Moves, hints and leaving]
    bool CanUseHint() const;
    bool CheckCanQuit() const;
    void QuitGame(bool isExit);
    void SaveData();
    void SendFinishEvent(LevelFinishResultTypes result);
    void SendCacheFinishEvent();
    std::vector<TopWrongItem> GetTopWrongItems() const;
    static std::vector<TopWrongItem> TopWrongItemsOf(const std::vector<TopWrongItem>& records);
    void UpdateProgress();

    // [State, for tests and tools]
    int SecondsInGame() const { return m_mSecsInGame; }
    int HintsUsed() const { return m_mHintUsed; }
    int HintOfferShowCount() const { return m_mHintOfferShowCnt; }
    int ItemsCountOnStart() const { return m_mItemsCntOnStart; }
    bool LastItemFound() const { return m_mLastItemFound; }
    bool NeedRestore() const { return m_mNeedRestore; }
    bool Playing() const { return m_playing; }
    bool HintRunning() const { return m_hintRunning; }
    const std::vector<TopWrongItem>& WrongTries() const { return m_mTopWrongItems; }
    LevelDiffPtr CurLevelDiff() const { return m_mCurLevelDiff; }
    LevelTypes CurLevelType() const { return m_curLevelType; }
    GamePlayUI* HUD() const { return gamePlayUI; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void ResetLevelCounters();
    void PrepareLoad(bool needRestore, LevelTypes levelType, LevelTypes section, LevelDiffPtr levelDiff);
    engine::Routine LoadRoutine(LoadCallback completeCallback, bool finishPreview);
    // Builds the scene from the template; false when nothing could be built.
    bool BuildLevel(const std::shared_ptr<engine::BundleAsset>& sceneTemplate, bool segmentedAlways);
    void Restore();
    void FinishPreviewSetup();
    engine::Routine StartRoutine();
    engine::Routine SecondsCounter();
    engine::Routine FinishRoutine();
    engine::Routine HintRoutine();
    engine::Routine FrameAnimRoutine(float duration, float scale, bool withFader, CompleteCallback complete);
    engine::Routine UnloadRoutine(CompleteCallback completeCallback);
    void CurtainReveal(std::shared_ptr<bool> done);
    void ClearAll();
    void SetFinishViewport();
    bool ExitPopupCondition() const;
    bool TouchesBlockInput() const;
    void DetachPlayHandlers();
    content::IDLCLoader* DlcLoader();

    // [Handlers]
    void OnItemMatchDetected(const std::string& itemName);
    void OnItemWrongMatchDetected();
    void OnItemRelease(ItemsListPanelUIElement* element);
    void OnItemListUIActionStart();
    void OnStupidPanelShowed();
    void OnHintClick();
    void OnBackBtnClick();
    void OnNativeBackBtnClick();
    void OnLevelComplete();
    void OnNextLayer();

    engine::Event<> m_onGameFinish;
    engine::Handle<GameSceneManager> m_gameManager;
    bool m_mLastItemFound = false;
    int m_mItemsCntOnStart = 0;
    bool m_mNeedRestore = false;
    LevelTypes m_curLevelType{};
    LevelTypes m_mOpenedByLevelTypeSection{};
    LevelDiffPtr m_mCurLevelDiff;
    std::shared_ptr<engine::Sprite> m_previewSprite;
    FinishCallback m_finishCallback;
    int m_mHintUsed = 0;
    int m_mHintOfferShowCnt = 0;
    std::vector<TopWrongItem> m_mTopWrongItems;
    int m_mSecsInGame = 0;
    int m_mYear = 0, m_mMonth = 0, m_mDay = 0;
    content::IDLCLoader* m_mDlcLoader = nullptr;
    bool m_playing = false;
    bool m_hintRunning = false;
    bool m_levelSessionActive = false;
    LevelTypes m_lastPlayedLevelType{};
};

} // namespace quillmoor::gameplay
