// The hint offer chains on the real popups: which popups each configured logic shows, what a watched or a
// declined offer gives, the automatic offer's conditions, the pause flag and the single completion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OffersFixture.h"
#include "ads/contracts/IGameplayAds.h"

using namespace quillmoor::ads;

namespace {

// Every test starts at level 5 with no hints, so the hint count read after a chain is exactly what
// that chain gave. Tests drive the manager through its static calls and let Play act as the
// player.
class HintOfferChainsTest : public offerstest::OffersTest {
protected:
    HintOfferChainsTest() {
        GlobalGameData::SetAchievedLevel(5);
        GlobalGameData::SetBoosterHintCount(0);
    }
    // Runs before the base fixture is torn down, so popups left open by a test that stops
    // mid-chain are closed while the game objects still exist.
    ~HintOfferChainsTest() override { CloseAllPopups(); }

    // Plays a chain as a player who watches every offer (or declines the first one) and takes each
    // thank-you; the popups met, in order ("single", "follow-up", "thanks").
    std::vector<std::string> Play(bool watch, int frames = 1200) {
        std::vector<std::string> met;
        // The frame limit ends the loop even if a chain never finishes, so a stuck chain shows up
        // in the caller's checks instead of hanging the run.
        for (int i = 0; i < frames && HintForInAppOrAdsManager::IsChainRunning(); ++i) {
            Step();
            // A button is pressed only once the popup has finished opening and no ad is being
            // watched; on other frames the loop just steps on. This keeps one offer from being
            // answered twice while its ad runs.
            if (auto* p = HintForAdPopupController::Current(); p && !p->IsWatching() && Shown(p)) {
                Note(met, "single");
                Press(watch ? p->View()->AdBtn() : p->View()->CloseBtn());
            } else if (auto* f = Hint3ForAdPopupController::Current(); f && !f->IsWatching() && Shown(f)) {
                Note(met, "follow-up");
                Press(watch ? f->View()->AdBtn() : f->View()->CloseBtn());
            } else if (auto* t = AfterHint3ForAdPopupController::Current()) {
                // The thank-you is noted as soon as it exists, even while it is still animating,
                // but its button waits for the animation. It is taken the same way whether or not
                // offers are watched.
                Note(met, "thanks");
                auto* view = t->GetGameObject()->GetComponent<AfterHint3ForAdPopupView>();
                if (!view->IsAnimating()) {
                    Press(view->NextBtn());
                }
            }
        }
        return met;
    }
    // The popup must not be null, so callers test the pointer first. An object without a screen
    // view counts as not shown.
    static bool Shown(engine::Component* popup) {
        auto* view = popup->GetGameObject()->GetComponent<quillmoor::ui::BaseScreen>();
        return view && !view->IsAnimating() && popup->GetGameObject()->ActiveInHierarchy();
    }
    // Folds consecutive frames of one popup into one entry: "single" seen on three frames and then
    // "thanks" gives two entries. The same popup opened twice in a row would therefore also read
    // as one.
    static void Note(std::vector<std::string>& met, const char* name) {
        if (met.empty() || met.back() != name) {
            met.push_back(name);
        }
    }
};

} // namespace

TEST_F(HintOfferChainsTest, EachLogicShowsItsPopupsAndGivesItsHints) {
    struct Case {
        int logic;
        std::vector<std::string> popups;
        int hints;
        // What RewardedHintGrantedInThisLevel must return once the chain is over.
        bool rewardedFlag;
        int attempts; // rewarded attempts at the Hint placement (chain 4)
    };
    // The hint totals add up per step: the single offer gives 1 and the follow-up 2 more, so logic
    // 2 ends at 1 + 2 = 3. Logic 4 also reaches 3, with its first hint coming from an ad that has
    // no popup before it.
    const Case cases[] = {
        {1, {}, 0, false, 0},        {2, {"single", "follow-up", "thanks"}, 3, true, 0},
        {3, {"single"}, 1, true, 0}, {4, {"follow-up", "thanks"}, 3, true, 1},
        {5, {"single"}, 1, true, 0}, {6, {"single", "follow-up", "thanks"}, 3, true, 0},
        {7, {"single"}, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("logic " + std::to_string(c.logic));
        SetLogic(c.logic);
        GlobalGameData::SetBoosterHintCount(0);
        // Clears the granted flag set by the case before; otherwise a chain that failed to set it
        // would still pass.
        HintForInAppOrAdsManager::OnNewLevelStarted();
        // The attempt count must cover this case alone, or logic 4's attempt would be counted
        // again for logics 5 to 7.
        m_ads.calls.clear();
        GlobalGameData::Pause = false;
        int completions = 0;
        HintForInAppOrAdsManager::ShowPopups(nullptr, false, [&] {
            ++completions;
            EXPECT_FALSE(GlobalGameData::Pause) << "the pause flag is given back before the completion";
        });
        // Logic 1 has no popup to wait for, so nothing is claimed about the pause after its call.
        if (c.logic != 1) {
            EXPECT_TRUE(GlobalGameData::Pause) << "paused while the chain runs";
        }
        EXPECT_EQ(Play(true), c.popups);
        // The extra second gives closing popups time to leave the container and would reveal a
        // second completion.
        StepSeconds(1);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(HintForInAppOrAdsManager::IsChainRunning());
        EXPECT_EQ(GlobalGameData::BoosterHintCount(), c.hints);
        EXPECT_EQ(HintForInAppOrAdsManager::RewardedHintGrantedInThisLevel(), c.rewardedFlag);
        EXPECT_EQ(m_ads.Count("try Hint"), c.attempts);
        EXPECT_EQ(quillmoor::ui::UIManager::DynamicPopupsContainer()->GetGameObject()->ChildCount(), 0u)
            << "every popup is gone";
    }
}

// Both starting values of the pause flag are tried, because the chain has to put back the value it
// found and not simply write false.
TEST_F(HintOfferChainsTest, ADeclinedOfferEndsTheChainAndGivesThePauseBack) {
    for (int logic : {2, 4, 6, 7}) {
        for (bool wasPaused : {false, true}) {
            SCOPED_TRACE("logic " + std::to_string(logic) + (wasPaused ? " paused" : ""));
            SetLogic(logic);
            HintForInAppOrAdsManager::OnNewLevelStarted();
            GlobalGameData::SetBoosterHintCount(0);
            m_ads.tryWatchResult = false; // chain 4's first ad is cancelled
            GlobalGameData::Pause = wasPaused;
            int completions = 0;
            HintForInAppOrAdsManager::ShowPopups(nullptr, false, [&] { ++completions; });
            const std::vector<std::string> met = Play(false);
            // Logics 2, 6 and 7 end at the close button of the single offer. Logic 4 has no such
            // popup: its first attempt fails, so the follow-up never opens and the list stays
            // empty.
            EXPECT_EQ(met, logic == 4 ? std::vector<std::string>{} : std::vector<std::string>{"single"});
            StepSeconds(1);
            EXPECT_EQ(completions, 1);
            EXPECT_EQ(GlobalGameData::Pause, wasPaused);
            EXPECT_EQ(GlobalGameData::BoosterHintCount(), 0);
            EXPECT_FALSE(HintForInAppOrAdsManager::RewardedHintGrantedInThisLevel());
        }
    }
}

TEST_F(HintOfferChainsTest, AnUnknownLogicCompletesAtOnceAndLeavesThePause) {
    // The values 0 and 8 sit directly beside the configured range 1 to 7; the other two lie well
    // outside it.
    for (int logic : {0, 8, -3, 99}) {
        SetLogic(logic);
        GlobalGameData::Pause = false;
        int completions = 0;
        HintForInAppOrAdsManager::ShowPopups(nullptr, false, [&] { ++completions; });
        // No frame is stepped before this check, so the completion has to run inside ShowPopups
        // itself.
        EXPECT_EQ(completions, 1) << logic;
        EXPECT_FALSE(GlobalGameData::Pause);
        EXPECT_FALSE(HintForInAppOrAdsManager::IsChainRunning());
        EXPECT_EQ(HintForAdPopupController::Current(), nullptr);
    }
}

TEST_F(HintOfferChainsTest, TheAutomaticOfferComesOnlyWithTheLastHintOncePerLevel) {
    struct Case {
        const char* what;
        int logic;
        int hints;
        int level;
        int autoshow;
        bool grantedBefore;
        bool offered;
    };
    // Each refused row differs from the first row in one field only, so a failure points at a
    // single condition. The rows at levels 4 and 3 mark the start level as inclusive.
    const Case cases[] = {
        {"last hint", 2, 1, 5, 1, false, true},
        {"at the start level", 7, 1, 4, 1, false, true},
        {"two hints left", 2, 2, 5, 1, false, false},
        {"no hint left", 2, 0, 5, 1, false, false},
        {"below the start level", 2, 1, 3, 1, false, false},
        {"automatic offer off", 2, 1, 5, 0, false, false},
        {"standard", 0, 1, 5, 1, false, false},
        {"ad at once", 4, 1, 5, 1, false, false},
        {"a chain ad already watched in this level", 2, 1, 5, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The manager is reached through static calls, so what one row leaves behind would
        // otherwise decide the next.
        HintForInAppOrAdsManager::ResetForTests();
        // Plays logic 7 to its watched ad to set the flag for this level. The row's own logic and
        // hint count are written afterwards, so the hint earned here does not disturb them.
        if (c.grantedBefore) {
            SetLogic(7);
            GlobalGameData::SetBoosterHintCount(0);
            HintForInAppOrAdsManager::ShowPopups(nullptr, false, {});
            Play(true);
            ASSERT_TRUE(HintForInAppOrAdsManager::RewardedHintGrantedInThisLevel());
        }
        SetLogic(c.logic);
        m_configs.config.HintForInApp_Autoshow = c.autoshow;
        GlobalGameData::SetAchievedLevel(c.level);
        GlobalGameData::SetBoosterHintCount(c.hints);
        int completions = 0;
        HintForInAppOrAdsManager::AutoShowPopups(nullptr, [&] { ++completions; });
        EXPECT_EQ(HintForInAppOrAdsManager::IsChainRunning(), c.offered);
        EXPECT_EQ(HintForAdPopupController::Current() != nullptr, c.offered);
        // Declines the offer if there is one; with no chain running the loop ends at once.
        Play(false);
        StepSeconds(1);
        // The completion is due exactly once even when nothing was offered, so a caller can wait
        // for it in either case.
        EXPECT_EQ(completions, 1);
    }
    // The next level may offer again.
    SetLogic(2);
    GlobalGameData::SetBoosterHintCount(1);
    // Level, autoshow setting and the watched-ad flag are still those of the last row, which was
    // refused because of that flag. Starting a new level is what lifts the refusal.
    HintForInAppOrAdsManager::OnNewLevelStarted();
    HintForInAppOrAdsManager::AutoShowPopups(nullptr, {});
    EXPECT_TRUE(HintForInAppOrAdsManager::IsChainRunning());
}

TEST_F(HintOfferChainsTest, TheAdAtOnceChainGivesItsHintBeforeTheFollowUp) {
    SetLogic(4);
    // The fake keeps the answer callback instead of calling it, which holds the chain between its
    // first ad and the follow-up.
    m_ads.holdTryWatch = true;
    HintForInAppOrAdsManager::ShowPopups(nullptr, false, {});
    StepSeconds(1);
    EXPECT_EQ(Hint3ForAdPopupController::Current(), nullptr) << "waits for the attempt";
    ASSERT_TRUE(m_ads.heldTryWatch);
    // The callback is taken out of the holder before it runs, so the holder is already empty if
    // the answer leads to another attempt.
    std::exchange(m_ads.heldTryWatch, nullptr)(true);
    Step();
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 1);
    // The three named fields are joined in order, so the hint must be reported as action "get",
    // reason "ads" and value 1.
    EXPECT_EQ(Events("booster_action", {"action", "reason", "value"}), std::vector<std::string>{"get ads 1"});
    EXPECT_NE(Hint3ForAdPopupController::Current(), nullptr);
}

TEST_F(HintOfferChainsTest, AnOpenSingleHintPopupAnswersTheChainAtOnce) {
    SetLogic(2);
    HintForAdPopupController::Show({}); // opened by someone else
    Step();
    ASSERT_NE(HintForAdPopupController::Current(), nullptr);
    int completions = 0;
    // The popup already on screen belongs to another caller, so the chain cannot use its outcome
    // and ends as if the offer had been declined.
    HintForInAppOrAdsManager::ShowPopups(nullptr, false, [&] { ++completions; });
    EXPECT_EQ(completions, 1) << "not watched: the chain ends with no follow-up";
    EXPECT_EQ(Hint3ForAdPopupController::Current(), nullptr);
    EXPECT_FALSE(GlobalGameData::Pause);
}

TEST_F(HintOfferChainsTest, TheLevelSessionReachesTheChainsThroughItsContract) {
    ASSERT_NE(IGameplayAds::Current(), nullptr);
    SetLogic(7);
    GlobalGameData::SetBoosterHintCount(0);
    int completions = 0;
    IGameplayAds::Current()->HintOffersShowPopups(nullptr, false, [&] { ++completions; });
    EXPECT_NE(HintForAdPopupController::Current(), nullptr);
    // Play watches the manager's own chain state, so it only gets anywhere if the contract call
    // started that same chain.
    Play(true);
    StepSeconds(1);
    EXPECT_EQ(completions, 1);
    IGameplayAds::Current()->HintOffersOnNewLevelStarted();
    // The watched ad had set this flag; finding it cleared shows that the contract's level start
    // reaches the manager too.
    EXPECT_FALSE(HintForInAppOrAdsManager::RewardedHintGrantedInThisLevel());
}
