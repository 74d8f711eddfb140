#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "ads/TryWatchRewardAd.h"
#include "engine/core/GameObject.h"

using namespace quillmoor::ads;

namespace {
class FakePreloader : public engine::Component, public IAdPreloader {
public:
    std::vector<std::string> calls;
    bool isNull = false;
    engine::Event<IAdPreloader*>& OnDestroyedEvent() override { return m_destroyed; }
    void Lock() override { calls.push_back("Lock"); }
    void HideUI() override { calls.push_back("HideUI"); }
    void ShowPreloader() override { calls.push_back("ShowPreloader"); }
    void HidePreloader() override { calls.push_back("HidePreloader"); }
    void ShowUI() override { calls.push_back("ShowUI"); }
    void Unlock() override { calls.push_back("Unlock"); }
    bool IsNull() const override { return isNull; }

private:
    engine::Event<IAdPreloader*> m_destroyed;
};

class TryWatchRewardAdTest : public testsupport::EngineTest {};
} // namespace

TEST_F(TryWatchRewardAdTest, AttemptWithoutAReadyAdEndsAtOnceWithFalseAndRestoresThePreloader) {
    auto* preloader = engine::GameObject::Create("HintBtn")->AddComponent<FakePreloader>();
    int calls = 0;
    bool watched = true;
    TryWatchRewardAd::TryWatch(true, preloader, PlacementId::Hint, [&](bool w) {
        ++calls;
        watched = w;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(watched);
    EXPECT_FALSE(TryWatchRewardAd::IsWatching());
    EXPECT_FALSE(TryWatchRewardAd::IsScreenBlocked());
    EXPECT_EQ(preloader->calls, (std::vector<std::string>{"Lock", "HideUI", "ShowPreloader", "HidePreloader",
                                                          "ShowUI", "Unlock"}));
    EXPECT_EQ(preloader->OnDestroyedEvent().Count(), 0u); // no longer watched

    TryWatchRewardAd::StopWatch(); // nothing runs: nothing happens
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TryWatchRewardAdTest, NullPreloaderIsLeftAlone) {
    auto* preloader = engine::GameObject::Create("HintBtn")->AddComponent<FakePreloader>();
    preloader->isNull = true;
    int calls = 0;
    TryWatchRewardAd::TryWatch(false, preloader, PlacementId::Hint, [&](bool) { ++calls; });
    TryWatchRewardAd::TryWatch(false, nullptr, PlacementId::Hint, [&](bool) { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(preloader->calls.empty());
}
