/*
 * Checks a request for a rewarded ad from the moment it locks the asking element until its
 * callback gets true or false. A fake element records what is done to it, and one group of tests
 * runs without an ads manager while the other scripts the provider beneath a started one. Time
 * moves in frames, 60 to a second, so the frame counts place each check just before or after a
 * whole second. The request is static and only one can wait at a time, so both fixtures stop
 * whatever is left when a test ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "EngineTest.h"
#include "ads/TryWatchRewardAd.h"
#include "core/loca/LocalizationManager.h"
#include "core/net/IInternetWarningPanel.h"
#include "core/net/InternetChecker.h"
#include "engine/core/GameObject.h"

using namespace quillmoor::ads;

namespace {
// A component, so that destroying its game object also ends the element, as happens to a real
// button or popup. The order of the recorded calls is what the tests compare.
class FakePreloader : public engine::Component, public IAdPreloader {
public:
    std::vector<std::string> calls;
    // Lets a living object report itself as null, a case the request must treat like a null
    // pointer.
    bool isNull = false;
    engine::Event<IAdPreloader*>& OnDestroyedEvent() override { return m_destroyed; }
    void Lock() override { calls.push_back("Lock"); }
    void HideUI() override { calls.push_back("HideUI"); }
    void ShowPreloader() override { calls.push_back("ShowPreloader"); }
    void HidePreloader() override { calls.push_back("HidePreloader"); }
    void ShowUI() override { calls.push_back("ShowUI"); }
    void Unlock() override { calls.push_back("Unlock"); }
    bool IsNull() const override { return isNull; }

protected:
    // Tells the request that its element is going, which is its cue to stop waiting and leave the
    // element alone.
    void OnDestroy() override { m_destroyed.Raise(this); }

private:
    engine::Event<IAdPreloader*> m_destroyed;
};

// The second half undoes the first in reverse order: the spinner goes, the face returns, and the
// lock is lifted last.
const std::vector<std::string> kWaitAndBack = {"Lock",          "HideUI", "ShowPreloader",
                                               "HidePreloader", "ShowUI", "Unlock"};

class TryWatchRewardAdTest : public testsupport::EngineTest {
protected:
    ~TryWatchRewardAdTest() override { TryWatchRewardAd::StopWatch(); }
};

// Over a started ads manager whose provider the test scripts.
class TryWatchWithAdsTest : public adstest::AdsTest {
protected:
    TryWatchWithAdsTest() {
        StartManager();
        m_preloader = engine::GameObject::Create("HintBtn")->AddComponent<FakePreloader>();
    }
    // Runs while m_calls and m_watched still exist, since stopping a waiting request answers its
    // callback, which writes to both.
    ~TryWatchWithAdsTest() override { TryWatchRewardAd::StopWatch(); }
    void Watch(PlacementId placement = PlacementId::Hint) {
        TryWatchRewardAd::TryWatch(false, m_preloader, placement, [this](bool w) {
            ++m_calls;
            m_watched = w;
        });
    }
    FakePreloader* m_preloader = nullptr;
    int m_calls = 0;
    // Empty until an answer arrives, so that no answer can be told from the answer false.
    std::optional<bool> m_watched;
};

// Records the no-ads warnings (the checker shows its own offline warning too).
class WarningPanel final : public IInternetWarningPanel {
public:
    std::vector<std::string> shown;
    std::vector<std::string> NoAds() const {
        std::vector<std::string> out;
        for (const std::string& text : shown) {
            if (text == LocalizationManager::GetLoca(AdsManager::kNoAdsWarningKey)) {
                out.push_back(text);
            }
        }
        return out;
    }
    bool IsShowing() const override { return false; }
    void Show(const std::string& text) override { shown.push_back(text); }
};

} // namespace

TEST_F(TryWatchRewardAdTest, WithoutAdsTheAttemptWaitsFourSecondsThenAnswersFalseAndRestoresThePreloader) {
    auto* preloader = engine::GameObject::Create("HintBtn")->AddComponent<FakePreloader>();
    int calls = 0;
    bool watched = true;
    TryWatchRewardAd::TryWatch(true, preloader, PlacementId::Hint, [&](bool w) {
        ++calls;
        watched = w;
    });
    EXPECT_TRUE(TryWatchRewardAd::IsScreenBlocked());
    EXPECT_EQ(preloader->calls, (std::vector<std::string>{"Lock", "HideUI", "ShowPreloader"}))
        << "the spinner";
    // 230 frames are 3.83 s, and 20 more make 4.17 s, so the answer has to fall between the two.
    Step(60 * 3 + 50); // 3.8 s: still waiting
    EXPECT_EQ(calls, 0);
    Step(20);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(watched);
    EXPECT_FALSE(TryWatchRewardAd::IsWatching());
    EXPECT_FALSE(TryWatchRewardAd::IsScreenBlocked());
    EXPECT_EQ(preloader->calls, kWaitAndBack);
    EXPECT_EQ(preloader->OnDestroyedEvent().Count(), 0u); // no longer watched

    // The request is already over, so a second stop must not call the callback again.
    TryWatchRewardAd::StopWatch(); // nothing runs: nothing happens
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TryWatchRewardAdTest, NullPreloaderIsLeftAlone) {
    auto* preloader = engine::GameObject::Create("HintBtn")->AddComponent<FakePreloader>();
    preloader->isNull = true;
    int calls = 0;
    TryWatchRewardAd::TryWatch(false, preloader, PlacementId::Hint, [&](bool) { ++calls; });
    // Only one request runs at a time, so this start answers the first one at once, before any
    // step. After 5 s the second has ended too, which makes two answers.
    TryWatchRewardAd::TryWatch(false, nullptr, PlacementId::Hint, [&](bool) { ++calls; });
    EXPECT_EQ(calls, 1) << "the first request ended when the second started";
    Step(60 * 5);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(preloader->calls.empty());
}

TEST_F(TryWatchWithAdsTest, AnAdReadyAfterTwoAndAHalfSecondsIsFoundByTheFourthSilentCheck) {
    m_provider.ready = false;
    engine::GameObject::Create("Checker")->AddComponent<InternetChecker>();
    WarningPanel panel;
    InternetChecker::Instance()->SetWarningPanel(&panel);
    Watch();
    // The silent checks fall at 0, 1, 2 and 3 s. An ad that is ready at 2.5 s is therefore found
    // by the last of them, which the 190 frames in all (3.17 s) have passed.
    Step(150); // 2.5 s
    m_provider.ready = true;
    EXPECT_TRUE(m_provider.calls.back() == "Init") << "nothing shown yet";
    Step(40); // the check at 3 s
    EXPECT_EQ(m_calls, 1);
    EXPECT_EQ(m_watched, true);
    EXPECT_EQ(m_provider.calls.back(), "ShowAd Hint Rewarded");
    EXPECT_TRUE(panel.NoAds().empty()) << "no warning for an ad that came";
    EXPECT_EQ(m_preloader->calls, kWaitAndBack);
    // The checker holds a plain pointer to a local object, so it has to be cleared before the
    // panel goes out of scope.
    InternetChecker::Instance()->SetWarningPanel(nullptr);
}

TEST_F(TryWatchWithAdsTest, NoFillShowsTheNoAdsWarningAfterTheFourSilentChecks) {
    m_provider.ready = false;
    engine::GameObject::Create("Checker")->AddComponent<InternetChecker>();
    WarningPanel panel;
    InternetChecker::Instance()->SetWarningPanel(&panel);
    ClearEvents();
    Watch();
    // 235 frames are 3.92 s, just short of the end of the wait; 10 more reach 4.08 s. Only then do
    // the warning and the analytics event appear, once each.
    Step(60 * 4 - 5);
    EXPECT_TRUE(panel.NoAds().empty());
    EXPECT_EQ(m_preloader->calls.back(), "ShowPreloader") << "the spinner shows while it waits";
    EXPECT_TRUE(Events("video_ads_available").empty()) << "the silent checks report nothing";
    Step(10);
    EXPECT_EQ(panel.NoAds().size(), 1u);
    EXPECT_EQ(Events("video_ads_available"), std::vector<std::string>{"hint not_available"});
    EXPECT_EQ(m_watched, false);
    InternetChecker::Instance()->SetWarningPanel(nullptr);
}

TEST_F(TryWatchWithAdsTest, ResultsOtherThanWatchedAnswerFalse) {
    struct Case {
        AdShowResTypes result;
        bool watched;
    };
    // A click counts only together with a full watch. m_watched keeps the previous row's value, so
    // the reset m_calls is what proves that this row was answered.
    for (const Case& c : {Case{AdShowResTypes::Watched, true}, Case{AdShowResTypes::ClickAndWatch, true},
                          Case{AdShowResTypes::Clicked, false}, Case{AdShowResTypes::Canceled, false},
                          Case{AdShowResTypes::NotReady, false}}) {
        m_provider.result = c.result;
        m_calls = 0;
        Watch();
        Step(3);
        EXPECT_EQ(m_calls, 1) << ToString(c.result);
        EXPECT_EQ(m_watched, c.watched) << ToString(c.result);
    }
}

TEST_F(TryWatchWithAdsTest, ASecondRequestWhileTheFirstWaitsEndsTheFirstWithFalse) {
    m_provider.ready = false;
    Watch();
    Step(30);
    auto* second = engine::GameObject::Create("Card")->AddComponent<FakePreloader>();
    std::optional<bool> secondWatched;
    TryWatchRewardAd::TryWatch(true, second, PlacementId::UnlockLevelRare,
                               [&](bool w) { secondWatched = w; });
    EXPECT_EQ(m_calls, 1);
    EXPECT_EQ(m_watched, false);
    EXPECT_EQ(m_preloader->calls, kWaitAndBack) << "the first element has its face back";
    EXPECT_EQ(second->calls, (std::vector<std::string>{"Lock", "HideUI", "ShowPreloader"}));
    // The second request keeps its own timing: 70 frames, or 1.17 s, pass its check at 1 s. The
    // first request's half second does not count towards it.
    m_provider.ready = true;
    Step(70);
    EXPECT_EQ(secondWatched, true);
    EXPECT_EQ(m_calls, 1);
}

TEST_F(TryWatchWithAdsTest, AWatchedAdKeepsItsRewardWhenTheRequestIsStoppedOrItsElementGoesDuringTheShow) {
    // Leaves the ad on screen until Answer is called, so the request can be ended in the middle of
    // the show.
    m_provider.answerAtOnce = false;
    for (int way = 0; way < 2; ++way) {
        m_calls = 0;
        m_watched.reset();
        m_preloader = engine::GameObject::Create("Popup")->AddComponent<FakePreloader>();
        Watch(PlacementId::SkipLevel);
        Step();
        ASSERT_TRUE(TryWatchRewardAd::IsShowing());
        if (way == 0) {
            TryWatchRewardAd::StopWatch(); // the back key closed the asking popup
        } else {
            engine::Object::Destroy(m_preloader->GetGameObject());
        }
        Step(2);
        // The request is over although its callback has not run. The answer stays owed to the
        // show, so the player gets the reward for an ad that is watched to its end.
        EXPECT_FALSE(TryWatchRewardAd::IsWatching());
        EXPECT_EQ(m_calls, 0) << "the show's answer is still to come";
        m_provider.Answer(AdShowResTypes::Watched);
        Step(2);
        EXPECT_EQ(m_calls, 1) << way;
        EXPECT_EQ(m_watched, true) << way;
    }
}

TEST_F(TryWatchWithAdsTest, AnElementDestroyedWhileWaitingCancelsTheRequestWithoutBeingTouched) {
    m_provider.ready = false;
    Watch();
    Step(10);
    engine::Object::Destroy(m_preloader->GetGameObject());
    Step();
    EXPECT_EQ(m_calls, 1);
    EXPECT_EQ(m_watched, false);
    EXPECT_FALSE(TryWatchRewardAd::IsWatching());
    // Longer than the full wait of 4 s, so a wait that went on after the cancellation would answer
    // a second time here.
    Step(60 * 5);
    EXPECT_EQ(m_calls, 1);
}
