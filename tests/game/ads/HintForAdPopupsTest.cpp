// The hint-for-ad popups on their templates: the watch flow with its readiness loop, what a watched ad
// gives, the daily allowance across dates and unreadable stored times, the back key, the single instance and
// the analytics of each path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OffersFixture.h"
#include "core/saves/Saves.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace quillmoor::ads;

namespace {

// Opens the real popups over the offers fixture's scripted ads. m_answers counts the answers of
// the single-hint popup and m_answer keeps the last; both are members because an answer may come
// as late as the fixture's destructor.
class HintForAdPopupsTest : public offerstest::OffersTest {
protected:
    // Starts from no hints, so the tests can compare the count with the exact reward.
    HintForAdPopupsTest() { GlobalGameData::SetBoosterHintCount(0); }
    // A popup still open answers its caller when it goes: before this fixture does.
    ~HintForAdPopupsTest() override { CloseAllPopups(); }

    // Opens the single-hint popup and waits for its show animation; the answer lands in m_answer.
    HintForAdPopupController* OpenSingle() {
        HintForAdPopupController::Show([this](bool watched) {
            ++m_answers;
            m_answer = watched;
        });
        // Waits out the show animation before the controller is looked up. Each call opens a new
        // popup only if the previous one has gone.
        StepSeconds(0.6);
        return HintForAdPopupController::Current();
    }
    // Reads the text below the button's label object, where the remaining allowance also appears
    // when there is a limit.
    static std::string Label(HintForAdPopupView* view) {
        return view->AdBtnText()->GetComponentInChildren<engine::Text>(true)->GetText();
    }
    static float AdAlpha(HintForAdPopupView* view) {
        return view->AdBtn()->GetGameObject()->GetComponent<engine::CanvasGroup>()->Alpha();
    }
    // Local time as tick text, the form in which the allowance keeps the time of its last reward.
    static std::string Ticks(engine::DateTime local) {
        return engine::ToText(static_cast<long long>(local.Ticks()));
    }
    // The manual clock at a local time (the fixture's device has no offset).
    void SetNow(int y, int mo, int d, int h = 12) { m_clock->Set(gamedatatest::Utc(y, mo, d, h)); }

    int m_answers = 0;
    bool m_answer = false;
};

} // namespace

TEST_F(HintForAdPopupsTest, AWatchedAdGivesOneHintClosesThePopupAndAnswersTrue) {
    HintForAdPopupController* popup = OpenSingle();
    ASSERT_NE(popup, nullptr);
    HintForAdPopupView* view = popup->View();
    EXPECT_EQ(view->CountText()->GetText(), "1");
    EXPECT_EQ(Label(view), "Get a hint") << "the unlimited chain's label";
    EXPECT_FALSE(view->CirclePreloader()->GetGameObject()->ActiveSelf());

    // Holds the ad's result back so that the popup can be examined while it waits.
    m_ads.holdShows = true;
    ASSERT_TRUE(Press(view->AdBtn()));
    EXPECT_TRUE(popup->IsWatching());
    EXPECT_FALSE(view->CloseBtn()->IsInteractable()) << "no close while the ad is awaited";
    EXPECT_FALSE(view->AdBtnIcon()->ActiveSelf());
    EXPECT_TRUE(view->CirclePreloader()->GetGameObject()->ActiveSelf());
    // The order of the watch flow: a silent readiness check, repeated until an ad is ready, then
    // one that is not silent, then the show.
    EXPECT_EQ(m_ads.calls,
              (std::vector<std::string>{"ready HintForAd silent", "ready HintForAd", "show HintForAd"}));

    // The list is moved out of the fixture before its callback runs. The temporary lives to the
    // end of this statement, so the callback stays valid throughout the call.
    std::exchange(m_ads.heldShows, {}).front()(AdShowResTypes::Watched);
    // The hint is given as soon as the result arrives, before any frame is stepped. The answer to
    // the caller comes later, after the hide.
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 1);
    EXPECT_EQ(Events("booster_action", {"action", "reason", "value", "booster_name"}),
              std::vector<std::string>{"get ads 1 hint"});
    StepSeconds(0.6);
    EXPECT_EQ(m_answers, 1);
    EXPECT_TRUE(m_answer);
    EXPECT_EQ(HintForAdPopupController::Current(), nullptr);
    EXPECT_EQ(PopupEvents(), (std::vector<std::string>{"hint_ad show", "hint_ad go", "hint_ad close"}));
    // The unlimited chain keeps the allowance all the same.
    EXPECT_EQ(m_store->GetInt(HintForAdPopupController::kAllowanceCountKey, -1), 4);
    EXPECT_EQ(m_store->GetString(HintForAdPopupController::kAllowanceLastDtKey, ""),
              Ticks(engine::Clock::Now()));
}

TEST_F(HintForAdPopupsTest, NothingWatchedReturnsThePopupToItsIdleState) {
    struct Case {
        const char* what;
        bool ready;
        AdShowResTypes result;
        double secondsToIdle;
        std::vector<std::string> calls;
    };
    // In the row without an ad the scripted result is Watched on purpose: if the popup tried to
    // show an ad after all, the hint count would give it away. Its calls are four silent checks,
    // then the one that is not silent, and no show.
    const Case cases[] = {
        {"cancelled",
         true,
         AdShowResTypes::Canceled,
         0.1,
         {"ready HintForAd silent", "ready HintForAd", "show HintForAd"}},
        {"clicked only",
         true,
         AdShowResTypes::Clicked,
         0.1,
         {"ready HintForAd silent", "ready HintForAd", "show HintForAd"}},
        {"no ad within four checks",
         false,
         AdShowResTypes::Watched,
         4.1,
         {"ready HintForAd silent", "ready HintForAd silent", "ready HintForAd silent",
          "ready HintForAd silent", "ready HintForAd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The calls are compared whole, so those of the row before have to go.
        m_ads.calls.clear();
        m_ads.allReady = c.ready;
        m_ads.showResult = c.result;
        HintForAdPopupController* popup = OpenSingle();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Press(popup->View()->AdBtn()));
        StepSeconds(c.secondsToIdle - 0.2);
        // Only the row without an ad lasts long enough for a look in between: after 3.9 of its 4.1
        // s the loop must still be running.
        if (c.secondsToIdle > 1) {
            EXPECT_TRUE(popup->IsWatching()) << "still checking";
        }
        StepSeconds(0.2);
        EXPECT_FALSE(popup->IsWatching());
        EXPECT_EQ(m_ads.calls, c.calls);
        EXPECT_TRUE(popup->View()->CloseBtn()->IsInteractable());
        EXPECT_TRUE(popup->View()->AdBtn()->IsInteractable());
        EXPECT_TRUE(popup->View()->AdBtnIcon()->ActiveSelf());
        EXPECT_FALSE(popup->View()->CirclePreloader()->GetGameObject()->ActiveSelf());
        EXPECT_EQ(GlobalGameData::BoosterHintCount(), 0);
        // An attempt without a reward must not use up any of the day's allowance.
        EXPECT_FALSE(m_store->HasKey(HintForAdPopupController::kAllowanceLastDtKey));
        ASSERT_TRUE(Press(popup->View()->CloseBtn()));
        StepSeconds(0.6);
        EXPECT_EQ(HintForAdPopupController::Current(), nullptr);
    }
    // One answer per row, from closing the popup and not from the failed ad, which leaves it open.
    EXPECT_EQ(m_answers, 3);
    EXPECT_FALSE(m_answer);
}

TEST_F(HintForAdPopupsTest, TheDailyAllowanceComparesWholeLocalDates) {
    // Selects a logic with a daily limit, which adds the remaining and total numbers to the label.
    SetLogic(6);
    struct Case {
        const char* what;
        std::optional<int> storedCount;
        std::optional<std::string> storedLast; // local time, as ticks, or an unreadable text
        std::string label;
        bool enabled;
        bool keysDeleted;
    };
    const auto ticks = [](int y, int mo, int d, int h = 9) {
        return engine::ToText(static_cast<long long>(engine::DateTime::FromParts(y, mo, d, h).Ticks()));
    };
    // Today is the 15th of March 2026, noon.
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, "Get a hint 5/5", true, false},
        {"two left today", 2, ticks(2026, 3, 15), "Get a hint 2/5", true, false},
        {"none left today", 0, ticks(2026, 3, 15, 0), "Get a hint 0/5", false, false},
        {"two left yesterday", 2, ticks(2026, 3, 14, 23), "Get a hint 5/5", true, true},
        {"the same day of another month", 1, ticks(2026, 2, 15), "Get a hint 5/5", true, true},
        {"the same day of another year", 0, ticks(2025, 3, 15), "Get a hint 5/5", true, true},
        {"an unreadable time counts as now", 3, std::string("soon"), "Get a hint 3/5", true, false},
        {"a negative time counts as now", 3, std::string("-5"), "Get a hint 3/5", true, false},
        {"a time past the clock's range counts as now", 1, std::string("99999999999999999999"),
         "Get a hint 1/5", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both keys are removed so that the first row, and any optional left empty, really means
        // nothing stored.
        m_store->DeleteKey(HintForAdPopupController::kAllowanceCountKey);
        m_store->DeleteKey(HintForAdPopupController::kAllowanceLastDtKey);
        if (c.storedCount) {
            m_store->SetInt(HintForAdPopupController::kAllowanceCountKey, *c.storedCount);
        }
        if (c.storedLast) {
            m_store->SetString(HintForAdPopupController::kAllowanceLastDtKey, *c.storedLast);
        }
        HintForAdPopupController* popup = OpenSingle();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Label(popup->View()), c.label);
        // At 0/5 the button is blocked and drawn at half alpha; the popup itself still opens and
        // can be closed.
        EXPECT_EQ(popup->View()->AdBtn()->IsInteractable(), c.enabled);
        EXPECT_FLOAT_EQ(AdAlpha(popup->View()), c.enabled ? 1.f : 0.5f);
        // Both keys are absent in two cases: an old date had them deleted, or the row stored
        // nothing to begin with. A valid allowance has to leave them in place.
        EXPECT_EQ(!m_store->HasKey(HintForAdPopupController::kAllowanceCountKey) &&
                      !m_store->HasKey(HintForAdPopupController::kAllowanceLastDtKey),
                  c.keysDeleted || (!c.storedCount && !c.storedLast));
        Press(popup->View()->CloseBtn());
        StepSeconds(0.6);
    }
}

TEST_F(HintForAdPopupsTest, TheLastRewardOfTheDayDisablesTheButtonUntilMidnight) {
    SetLogic(3);
    // A limit of two lets the loop use up the whole day: 2/2 and 1/2 are shown before each reward,
    // which leaves 0 stored.
    m_configs.config.LimitedBoostersForAdsDaily_BoosterHint = 2;
    // Late in the evening, so that a short step of the clock reaches the next date.
    SetNow(2026, 3, 15, 23);
    for (const char* expected : {"Get a hint 2/2", "Get a hint 1/2"}) {
        HintForAdPopupController* popup = OpenSingle();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Label(popup->View()), expected);
        ASSERT_TRUE(Press(popup->View()->AdBtn()));
        StepSeconds(0.6);
        EXPECT_EQ(HintForAdPopupController::Current(), nullptr) << "closed after the watched ad";
    }
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 2);
    EXPECT_EQ(m_store->GetInt(HintForAdPopupController::kAllowanceCountKey, -1), 0);
    HintForAdPopupController* popup = OpenSingle();
    EXPECT_EQ(Label(popup->View()), "Get a hint 0/2");
    // Press reports false for a button that cannot be pressed, so no ad is requested.
    EXPECT_FALSE(Press(popup->View()->AdBtn())) << "nothing left today";
    Press(popup->View()->CloseBtn());
    StepSeconds(0.6);

    // 23:00 plus an hour and a half is 00:30 on the next date, far less than a day after the last
    // reward.
    m_clock->Advance(engine::TimeSpan::FromHours(1.5)); // past midnight
    popup = OpenSingle();
    EXPECT_EQ(Label(popup->View()), "Get a hint 2/2");
    // Opening the popup is enough to clear the old record; a new one is written only with the next
    // reward.
    EXPECT_FALSE(m_store->HasKey(HintForAdPopupController::kAllowanceCountKey));
    EXPECT_TRUE(Press(popup->View()->AdBtn()));
}

TEST_F(HintForAdPopupsTest, TheBackKeyClosesAnIdlePopupButNotOneWhoseAdIsOnScreen) {
    HintForAdPopupController* popup = OpenSingle();
    ASSERT_NE(popup, nullptr);
    // The first half uses the key on an idle popup: it closes and answers false, since nothing was
    // watched.
    PressBack();
    StepSeconds(0.6);
    EXPECT_EQ(HintForAdPopupController::Current(), nullptr);
    EXPECT_EQ(m_answers, 1);
    EXPECT_FALSE(m_answer);
    EXPECT_EQ(PopupEvents(), std::vector<std::string>{"hint_ad show"}) << "no close event for the back key";

    popup = OpenSingle();
    // The second half repeats it with the ad's result held back, where closing would take the
    // popup away from under the running ad.
    m_ads.holdShows = true;
    ASSERT_TRUE(Press(popup->View()->AdBtn()));
    PressBack();
    StepSeconds(0.6);
    ASSERT_NE(HintForAdPopupController::Current(), nullptr) << "held while the ad is on screen";
    // A click followed by a full view counts as watched as well, so it gives the hint and answers
    // true.
    std::exchange(m_ads.heldShows, {}).front()(AdShowResTypes::ClickAndWatch);
    StepSeconds(0.6);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 1);
    EXPECT_EQ(m_answers, 2);
    EXPECT_TRUE(m_answer);
}

TEST_F(HintForAdPopupsTest, AWatchedAdIsRewardedEvenWhenThePopupIsGoneBeforeItsAnswer) {
    HintForAdPopupController* popup = OpenSingle();
    m_ads.holdShows = true;
    ASSERT_TRUE(Press(popup->View()->AdBtn()));
    // Destroys the popup between the show and its result. The caller is answered on destruction,
    // while the reward still depends on the ad.
    engine::Object::Destroy(popup->GetGameObject()); // a scene change, say
    Step();
    EXPECT_EQ(m_answers, 1) << "the caller still gets its answer";
    EXPECT_EQ(HintForAdPopupController::Current(), nullptr);
    // The result now arrives with no popup left to receive it. The hint must be given all the
    // same, because the player did watch the ad.
    std::exchange(m_ads.heldShows, {}).front()(AdShowResTypes::Watched);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 1);
    // Further frames bring out any work that would still reach for the destroyed popup.
    Step(5);
}

TEST_F(HintForAdPopupsTest, TheFollowUpGivesTwoHints) {
    int answers = 0;
    bool watched = false;
    Hint3ForAdPopupController::Show([&](bool w) {
        ++answers;
        watched = w;
    });
    StepSeconds(0.6);
    Hint3ForAdPopupController* popup = Hint3ForAdPopupController::Current();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->View()->AdBtnText()->GetComponentInChildren<engine::Text>(true)->GetText(),
              "Get 2 hints");
    ASSERT_TRUE(Press(popup->View()->AdBtn()));
    // The ad answers at once here, so this wait only covers the hide animation.
    StepSeconds(0.6);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(watched);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 2);
    // Both hints are booked as one event with the value 2, not as two events.
    EXPECT_EQ(Events("booster_action", {"value"}), std::vector<std::string>{"2"});
    EXPECT_EQ(PopupEvents(), (std::vector<std::string>{"hints3_ad show", "hints3_ad go", "hints3_ad close"}));
    // The daily limit belongs to the single-hint popup, so a reward from this one must not create
    // its record.
    EXPECT_FALSE(m_store->HasKey(HintForAdPopupController::kAllowanceCountKey)) << "no allowance here";
}

TEST_F(HintForAdPopupsTest, EachPopupIsOpenOnceAndASecondShowAnswersAtOnce) {
    int first = 0, second = 0;
    // Starts as true so that the false expected below has to come from the refused call.
    bool secondResult = true;
    HintForAdPopupController::Show([&](bool) { ++first; });
    HintForAdPopupController::Show([&](bool w) {
        ++second;
        secondResult = w;
    });
    // The second call is answered with false in the same frame, and the first popup keeps waiting
    // for its player.
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(secondResult);
    EXPECT_EQ(first, 0);
    int thanks = 0;
    AfterHint3ForAdPopupController::Show([&] { ++thanks; });
    AfterHint3ForAdPopupController::Show([&] { ++thanks; });
    EXPECT_EQ(thanks, 1);
    // Four calls have left two objects: one hint popup and one thank-you popup. Different kinds
    // may be open together.
    EXPECT_EQ(quillmoor::ui::UIManager::DynamicPopupsContainer()->GetGameObject()->ChildCount(), 2u);
}

TEST_F(HintForAdPopupsTest, BothButtonsAndTheBackKeyCloseTheThankYouPopups) {
    // The ways are 0 for close, 1 for next and 2 for the back key, each tried on both thank-you
    // popups.
    for (int way = 0; way < 3; ++way) {
        for (bool idlePanel : {false, true}) {
            SCOPED_TRACE(std::to_string(way) + (idlePanel ? " idle panel's" : " chain's"));
            int answers = 0;
            idlePanel ? AfterHint2ForAdPopupController::Show([&] { ++answers; })
                      : AfterHint3ForAdPopupController::Show([&] { ++answers; });
            StepSeconds(0.6);
            // The two controllers are different types, so the cast to their common base gives the
            // conditional one type. Both carry the same view class, which is looked up through the
            // object.
            engine::Component* c =
                idlePanel ? static_cast<engine::Component*>(AfterHint2ForAdPopupController::Current())
                          : AfterHint3ForAdPopupController::Current();
            ASSERT_NE(c, nullptr);
            auto* view = c->GetGameObject()->GetComponent<AfterHint3ForAdPopupView>();
            if (way == 0) {
                Press(view->CloseBtn());
            } else if (way == 1) {
                Press(view->NextBtn());
            } else {
                PressBack();
            }
            // 0.2 s falls inside the hide animation and the 0.4 s after it reach its end, so the
            // answer is pinned to the end of the hide and not to the press.
            StepSeconds(0.2);
            EXPECT_EQ(answers, 0) << "after the hide";
            StepSeconds(0.4);
            EXPECT_EQ(answers, 1);
        }
    }
    // These popups only say thanks, and none of the three ways out is logged as a popup event.
    EXPECT_TRUE(PopupEvents().empty());
}
