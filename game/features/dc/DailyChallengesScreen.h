#pragma once
// The daily-challenges tab of the main menu.
//
// DailyChallengesScreen (the screen's component) shows one month page per calendar month from the feature's
// start month up to the current month in a horizontal paging carousel. Every show rebuilds the carousel
// behind its content preloader and then runs a fixed chain: the medal flight onto the day just won, the
// month's pending chests, the fill of the chest bar, the gold cup of a fully completed month and the
// one-time help screen. A page's play button starts the chosen day through the daily-challenge play flow.
// It never registers for the back key: while the tab is shown the bottom tab panel holds the back key.
//
// DailyChallengesScreenTab is the screen as the rest of the game reaches it (IDailyChallengesScreen): it
// logs "[DailyChallengesScreen] shown <request> medal <0|1>" and "[DailyChallengesScreen] hidden" (and the
// screen "[DailyChallengesScreen] step <medal|chests|progress|cup|help>" as each step of its chain starts),
// makes the screen from kViewPath under the main canvas on its first show (unless a scene gave it one through
// Attach) and keeps it, hiding it by deactivating its object.
//
// Sound behaviour: a show while a chest step is running takes down the open chest popup with it (the
// chest stays pending and comes again), and a selected date whose month is not listed (the start month
// moved past it) focuses the current month.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/input/EscapeReactObjAbstract.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "features/contracts/IDailyChallengesScreen.h"
#include "features/dc/DailyChallengesDataManager.h"

namespace engine {
class Button;
class FieldVisitor;
class GameObject;
class Sprite;
} // namespace engine

namespace quillmoor::ui {
class CarouselScrollViewHorizontalAdvanced;
class ICarouselScrollViewElementPublic;
} // namespace quillmoor::ui

namespace quillmoor::modules::dc {

class DCChestRewardAnimController;
class DailyChallengesScreen_ChallengeElem;
class DailyChallengesScreen_ContentPreloader;
class DailyChallengesScreen_MedalAnim;

class DailyChallengesScreen : public EscapeReactObjAbstract {
public:
    using ShowRequestTypes = DailyChallengesScreenShowRequestTypes;
    static constexpr const char* kViewPath = "prefabs/Features/DailyChallengesScreen";
    static constexpr const char* kChestPopupPath = "prefabs/Features/DCChestRewardAnim";

    ~DailyChallengesScreen() override;

    // [Template fields]
    engine::Handle<engine::Button> settingsBtn;
    engine::Handle<ui::CarouselScrollViewHorizontalAdvanced> m_ScrollView;
    engine::Handle<DailyChallengesScreen_MedalAnim> m_MedalAnim;
    std::string m_ChestRewardAnimPrefab = kChestPopupPath;
    engine::Handle<engine::GameObject> m_BodyGO;
    engine::Handle<engine::GameObject> m_Blocker;
    engine::Handle<DailyChallengesScreen_ContentPreloader> m_ContentPreloader;
    std::vector<std::shared_ptr<engine::Sprite>> m_ClosedChestSpritesBig;
    std::vector<std::shared_ptr<engine::Sprite>> m_OpenChestSpritesBigTop;
    std::vector<std::shared_ptr<engine::Sprite>> m_OpenChestSpritesBigBottom;

    void Show(ShowRequestTypes requestType, bool needShowMedalAnim);
    void SetPreloaderMode();
    void Hide();
    void OnPlayClick(int year, int month, int day);
    void OnElementUpdated(ui::ICarouselScrollViewElementPublic* elem);

    // The chain's steps.
    void ShowMedalAnim(std::function<void()> complete);
    void ShowChestRewardAnim(std::function<void(bool)> complete);
    void ShowChestsProgressAnim(int completedDays, std::function<void()> complete);
    void ShowGoldCupAnim(std::function<void()> complete);
    void ShowHelpScreen();
    void SetNonCompletedState();
    void PreInitProgressChestsForExistedRewards();
    std::vector<DailyChallengesDataManager::RewardData> GetRewardsInfo() const;
    static bool ExistsNotReceivedReward(const std::vector<DailyChallengesDataManager::RewardData>& rewards);
    int GetCurIndx() const;
    DailyChallengesScreen_ChallengeElem* GetCurElem() const;
    void EnableBlocker(bool enable);

    // [Observable state]
    // The first day of each listed month, in calendar order.
    const std::vector<engine::DateTime>& UsedMonths() const { return mUsedMonthesList; }
    bool ChainDone() const { return mChainDone; }
    // The steps of the last chain in the order they ran: "medal", "chests", "progress", "cup", "help".
    const std::vector<std::string>& ChainSteps() const { return mChainSteps; }
    DCChestRewardAnimController* ChestController() const { return mChestRewardAnimController.get(); }
    DailyChallengesScreen_ChallengeElem* PageOfMonth(int year, int month) const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void EscapeRequest() override {}

private:
    engine::Routine Init();
    engine::Routine HidePreloaderAndShow();
    void StartChain();
    // Logs "[DailyChallengesScreen] step <name>" as a step of the chain starts.
    void NoteStep(const char* step);
    void OnSettingsClick();
    void CancelChestStep();
    DailyChallengesScreen_ChallengeElem* PageOfIndex(int index) const;
    int IndexOfMonth(int year, int month) const;

    std::vector<engine::DateTime> mUsedMonthesList;
    bool mNeedShowMedalAnim = false;
    std::unique_ptr<DCChestRewardAnimController> mChestRewardAnimController;
    bool mChainDone = false;
    std::vector<std::string> mChainSteps;
};

class DailyChallengesScreenTab final : public IDailyChallengesScreen {
public:
    static DailyChallengesScreenTab& Instance();

    void ShowDailyChallengesScreen(DailyChallengesScreenShowRequestTypes showReqType,
                                   bool needShowMedalAnim) override;
    void HideDailyChallengesScreen() override;

    // A screen that is a fixed object of a scene, in place of the one made from the template (a screen
    // attaches itself when it wakes and the tab has none).
    void Attach(DailyChallengesScreen* screen);
    bool HasScreen() const { return m_screen.IsAlive(); }
    // The screen, made and kept on first use; null without a UI root or when it cannot be made.
    DailyChallengesScreen* Screen();

    // What it recorded.
    bool Shown() const { return m_shown; }
    int ShowCount() const { return m_showCount; }
    DailyChallengesScreenShowRequestTypes LastRequest() const { return m_lastRequest; }
    bool LastMedal() const { return m_lastMedal; }
    void ResetForTests();

private:
    engine::Handle<DailyChallengesScreen> m_screen;
    bool m_shown = false;
    int m_showCount = 0;
    DailyChallengesScreenShowRequestTypes m_lastRequest = DailyChallengesScreenShowRequestTypes::BottomMenu;
    bool m_lastMedal = false;
};

} // namespace quillmoor::modules::dc
