/*
 * Follows game events from the static SendEvent__ calls through normalisation, the whitelist, the
 * queue and the common parameters to the backends, and covers the late copies kept in the store
 * for the next start. MakeManager normally yields an initialised manager with the consent flow
 * done, so an event reaches the recording backend within the call; one test switches both off to
 * watch the queue. The registered manager is static state, and without one normal events are
 * dropped while late copies are still stored. Rate limits run on the fixture's clock, which tests
 * advance by hand.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ServicesFixture.h"
#include "core/state/GlobalGameData.h"

using quillmoor::services::EventParams;
using quillmoor::services::GameEventData;
using servicestest::RecordingBackend;
using servicestest::ServicesTest;

namespace {

using M = quillmoor::services::GameEventsAnalyticsManager;

class GameEventsManagerTest : public ServicesTest {
protected:
    // Spells the key out instead of calling LateEventKey, so a changed key form fails here; copies
    // stored by an earlier run would no longer be found. The number is the event's enum value,
    // such as 17 for level_finish.
    std::string LateKey(int value) const { return "save_data_events_late_event_" + std::to_string(value); }
    // Leaves a copy in the store as an earlier run would have. Both maps travel as JSON text
    // inside the outer JSON, and an empty text is accepted for no common parameters.
    void StoreLate(GameEventsNames name, const std::string& params, const std::string& common) {
        GameEventData::EventDataLate late{static_cast<int32_t>(name), params, common};
        m_store->SetString(GameEventData::LateEventKey(name), GameEventData::ToLateJson(late));
    }
};

} // namespace

// Spaces are replaced one for one, so the two in "Big Old  House" give two underscores. Numbers
// and booleans pass unchanged, and currency is the one text raised to upper case, whatever the
// case of its key.
TEST_F(GameEventsManagerTest, NormalisationLowersKeysAndTextsTurnsSpacesIntoUnderscoresAndRaisesCurrency) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {R"({"Level_Name":"Big Old  House"})", R"({"level_name":"big_old__house"})"},
        {R"({"Currency":"usd dollar"})", R"({"currency":"USD_DOLLAR"})"},
        {R"({"COUNT":7,"Ok":true,"Value":0.25})", R"({"count":7,"ok":true,"value":0.25})"},
        {R"({"b":"x","a":"y"})", R"({"b":"x","a":"y"})"}, // insertion order kept
        {R"([1,2])", R"({})"},                            // not a map: no parameters
    };
    for (const Case& c : cases) {
        // The constructor does the normalising, so Parameters can be checked without a manager or
        // backend.
        GameEventData ev(GameEventsNames::settings, EventParams::parse(c.in));
        EXPECT_EQ(ev.Parameters.dump(), c.out) << c.in;
        EXPECT_TRUE(ev.AdditionalParams.empty());
    }
    // The common parameters are lowered, but keep their spaces and a lower-case currency.
    GameEventData ev(GameEventsNames::settings, EventParams::object());
    ev.AddAdditionalParams(EventParams::parse(R"({"AB_Group":"Group A","Currency":"Usd"})"));
    EXPECT_EQ(ev.AdditionalParams.dump(), R"({"ab_group":"group a","currency":"usd"})");
}

TEST_F(GameEventsManagerTest, WhitelistAcceptsExactlyTheSentEvents) {
    // These are enum values. Renumbering GameEventsNames or letting a new event through must be
    // matched here.
    const std::vector<int> accepted = {0,  1,  2,  3,  15, 16, 17, 22, 23, 24, 25, 26, 27, 28, 29,
                                       30, 31, 32, 33, 38, 41, 42, 43, 44, 47, 49, 50, 51, 56};
    int count = 0;
    // Runs past both ends, so -1 and the values above 56 must be refused as well.
    for (int v = -1; v <= 60; ++v) {
        const bool expected = std::find(accepted.begin(), accepted.end(), v) != accepted.end();
        EXPECT_EQ(M::CheckCanSendEvent(static_cast<GameEventsNames>(v)), expected) << v;
        count += M::CheckCanSendEvent(static_cast<GameEventsNames>(v));
    }
    EXPECT_EQ(count, 29);
}

TEST_F(GameEventsManagerTest, CommonParametersLeaveOutANegativeHintBalanceAndAnEmptyCohort) {
    RecordingBackend backend;
    MakeManager(backend);
    // Before the saved state is read the balance is -1 ("not loaded"); the setter never stores a negative
    // one.
    ASSERT_EQ(GlobalGameData::BoosterHintCount(), -1);
    M::SendEvent__settings(SettingsTypes::music, SettingsStatus::off);
    GlobalGameData::SetBoosterHintCount(4);
    M::SendEvent__settings(SettingsTypes::music, SettingsStatus::on);
    ASSERT_EQ(backend.events.size(), 2u);
    // ab_group_main is missing too, because no cohort has been set.
    EXPECT_EQ(backend.events[0].common.dump(), R"({"level_count":0})");
    EXPECT_EQ(backend.events[1].common.dump(), R"({"level_count":0,"boosters_hint_balance":4})");
}

TEST_F(GameEventsManagerTest, AnEventsOwnLevelCountStaysBesideTheCommonOne) {
    RecordingBackend backend;
    MakeManager(backend);
    M::SendEvent__level_start(5, 12, "Scene_5", false, LevelTypes::Regular, LevelTypes::Regular,
                              UnlockLevelTypes::none);
    ASSERT_EQ(backend.events.size(), 1u);
    // The manager keeps the two maps apart. Settling which level_count wins is left to the
    // backend, where the event's own value, 12 here, takes precedence.
    EXPECT_EQ(backend.events[0].params["level_count"], 12);
    EXPECT_TRUE(backend.events[0].common.contains("level_count"));
}

TEST_F(GameEventsManagerTest,
       EventsWaitForTheInitialisationFrameAndTheConsentFlowThenGoBeforeTheRestoredCopies) {
    // Stored before the manager initialises, since that is when the copies are read back. They are
    // saved with level_finish first, yet come out with video_ads_watch first.
    StoreLate(GameEventsNames::level_finish, R"({"level_number":9})", R"({"level_count":3})");
    StoreLate(GameEventsNames::video_ads_watch, R"({"placement":"hint"})", "");
    RecordingBackend backend;
    auto* manager = MakeManager(backend, /*init=*/false, /*consentDone=*/false);
    testsupport::LogCapture log;
    // Raised before initialisation, so both events wait in the queue in this order.
    M::SendEvent__popup_show(PopupShowTypes::gdpr, PopupShowStatus::show);
    M::SendEvent__check_internet_popup(3, true);
    bool done = false;
    manager->InitService({}).Forget([&](std::exception_ptr) { done = true; });
    EXPECT_TRUE(backend.events.empty());
    Step(3);
    // Initialisation completes without the consent flow; it is the sending that stays blocked.
    EXPECT_TRUE(done);
    EXPECT_TRUE(manager->IsInited());
    EXPECT_TRUE(backend.events.empty()) << "nothing before the consent flow has finished";
    // Two events raised in this run plus the two restored copies.
    EXPECT_EQ(manager->QueuedCount(), 4u);

    quillmoor::services::ConsentFlowManager::SetFinishedForTests(true);
    Step(); // the frame's own Send
    EXPECT_EQ(backend.Names(), (std::vector<std::string>{"popup_show", "check_internet_popup",
                                                         "video_ads_watch", "level_finish"}));
    // Restored copies keep the common parameters of the moment they were stored.
    EXPECT_EQ(backend.events[3].common.dump(), R"({"level_count":3})");
    // Its common text was stored empty and stays so: a restored copy is not given today's
    // level_count, which would describe the wrong moment.
    EXPECT_TRUE(backend.events[2].common.empty());
    // Restoring removes the stored copy, so the next start does not send the same event again.
    EXPECT_FALSE(m_store->HasKey(LateKey(17)));
    EXPECT_FALSE(m_store->HasKey(LateKey(3)));
    // Each event was followed by its own log line.
    EXPECT_EQ(log.Count("[GameEventsAnalyticsManager::SendEvent] {\"EventName\":\"check_internet_popup\""),
              1);
    // From now on every event goes in the call that raises it.
    M::SendEvent__settings(SettingsTypes::vibro, SettingsStatus::on);
    EXPECT_EQ(backend.events.size(), 5u);
}

TEST_F(GameEventsManagerTest, ALateCopyIsStoredAndReplacedAndDeletedByTheNextEventOfItsName) {
    RecordingBackend backend;
    MakeManager(backend);
    const std::vector<quillmoor::gameplay::TopWrongItem> none;
    // Both copies go under the one level_finish key, so at most one can wait, whatever the level.
    M::SendEventLate__level_finish(4, LevelFinishResultTypes::game_closed, 30, 0, "Scene A", 7, none,
                                   LevelTypes::Regular, LevelTypes::Regular, false, 0,
                                   UnlockLevelTypes::none);
    M::SendEventLate__level_finish(5, LevelFinishResultTypes::game_closed, 31, 1, "Scene B", 8, none,
                                   LevelTypes::Regular, LevelTypes::Regular, false, 0,
                                   UnlockLevelTypes::none);
    EXPECT_TRUE(backend.events.empty()) << "a late copy is stored, not sent";
    GameEventData::EventDataLate late;
    ASSERT_TRUE(GameEventData::FromLateJson(m_store->GetString(LateKey(17)), late));
    EXPECT_EQ(late.EventName, 17);
    // The text is already normalised when stored: "Scene B" has become "scene_b".
    EXPECT_EQ(EventParams::parse(late.Parameters)["level_name"], "scene_b")
        << "the second copy replaced the first";
    // The common parameters are added at the time of storing, because a restored copy is sent with
    // those it carries.
    EXPECT_EQ(EventParams::parse(late.AdditionalParams)["level_count"], 0);

    // A normal finish of any level deletes it: nothing is left for the next start.
    M::SendEvent__level_finish(5, LevelFinishResultTypes::win, 40, 0, "Scene B", 8, none, LevelTypes::Regular,
                               LevelTypes::Regular, false, 0, UnlockLevelTypes::none);
    EXPECT_FALSE(m_store->HasKey(LateKey(17)));
    // An empty store yields an empty list and is no error.
    EXPECT_TRUE(GameEventData::GetSavedLateEvents().empty());
}

TEST_F(GameEventsManagerTest, LateCopiesOfTheDailyFinishesAreNeverRestoredButGoWithTheNextSend) {
    const std::vector<quillmoor::gameplay::TopWrongItem> none;
    M::SendEventLate__daily_quests_level_finish("Quest", 2, 10, 0, LevelFinishResultTypes::game_closed, 0,
                                                none);
    M::SendEventLate__daily_challenges_level_finish("Day", 10, 0, LevelFinishResultTypes::game_closed, 50, 3,
                                                    4, 2026, -1, true, 0, none);
    // Storing goes straight to the saved data, so a late copy survives even when the game closes
    // before a manager exists.
    EXPECT_TRUE(m_store->HasKey(LateKey(28))) << "stored even while no manager is registered";
    EXPECT_TRUE(m_store->HasKey(LateKey(24)));
    RecordingBackend backend;
    MakeManager(backend);
    EXPECT_TRUE(backend.events.empty());
    // The manager has been initialised by now, yet the copy is neither sent nor removed, unlike
    // those of level_finish and video_ads_watch.
    EXPECT_TRUE(m_store->HasKey(LateKey(28)));
    // The event name alone decides the deletion: finishing "Other" removes the copy of "Quest",
    // while the daily challenge copy under 24 stays because its name differs.
    M::SendEvent__daily_quests_level_finish("Other", 1, 5, 0, LevelFinishResultTypes::win, 0, none);
    EXPECT_FALSE(m_store->HasKey(LateKey(28)));
    EXPECT_TRUE(m_store->HasKey(LateKey(24)));
    EXPECT_EQ(backend.Names(), std::vector<std::string>{"daily_quests_level_finish"});
}

TEST_F(GameEventsManagerTest, AnUnreadableLateCopyIsDroppedAndTheOtherIsStillRestored) {
    // Broken text must not stop the loop over the stored copies. It is deleted along with the
    // restored one, so it cannot fail again on the next start.
    m_store->SetString(LateKey(3), "{not json");
    StoreLate(GameEventsNames::level_finish, R"({"level_number":2})", "");
    const std::vector<GameEventData> restored = GameEventData::GetSavedLateEvents();
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0].EventName, GameEventsNames::level_finish);
    EXPECT_FALSE(m_store->HasKey(LateKey(3)));
    EXPECT_FALSE(m_store->HasKey(LateKey(17)));
}

TEST_F(GameEventsManagerTest, ExceptionIsSentOncePerProcessAndOnlyOnceAManagerIsThere) {
    M::SendEvent__exception("early", "");
    // The dropped call must not use up the single exception allowed per process, or the first real
    // one after set-up would be lost.
    EXPECT_EQ(M::CountOf("exception"), 0) << "dropped without a manager, not counted";
    RecordingBackend backend;
    MakeManager(backend);
    M::SendEvent__exception("first Boom", "[]");
    M::SendEvent__exception("second", "");
    ASSERT_EQ(backend.Names(), std::vector<std::string>{"exception"});
    // The message is normalised like other texts, from "first Boom" to "first_boom"; the second
    // exception is ignored without replacing it.
    EXPECT_EQ(backend.events[0].params.dump(), R"({"msg":"first_boom","taps":"[]"})");
}

TEST_F(GameEventsManagerTest, AnExceptionRaisedOnAnotherThreadOnlyQueuesAndIsSentOnTheMainThread) {
    RecordingBackend backend;
    MakeManager(backend);
    std::thread::id sentOn;
    // Notes the thread that calls it. The pointer has to be set before an event can arrive, as
    // SendEvent writes through it unchecked.
    struct ThreadBackend final : quillmoor::services::IGameEventsAnalytics {
        std::thread::id* where;
        void SendEvent(GameEventsNames, const nlohmann::ordered_json&,
                       const nlohmann::ordered_json&) override {
            *where = std::this_thread::get_id();
        }
    } threadBackend;
    threadBackend.where = &sentOn;
    // A second SetupDI on the same manager replaces its backends, so the event goes to the
    // recorder and to the thread probe.
    M::Instance()->SetupDI({&backend, &threadBackend});
    std::thread worker([] { M::SendEvent__exception("on a worker", ""); });
    // Joining first makes the emptiness check below certain: the worker has finished raising its
    // event, so nothing can still arrive from it.
    worker.join();
    EXPECT_TRUE(backend.events.empty()) << "a worker never reaches a backend";
    // The frame's send empties the queue on the main thread and adds the common parameters there.
    Step();
    ASSERT_EQ(backend.Names(), std::vector<std::string>{"exception"});
    EXPECT_EQ(sentOn, std::this_thread::get_id());
    EXPECT_TRUE(backend.events[0].common.contains("level_count")) << "enriched on the main thread";
}

TEST_F(GameEventsManagerTest, NotAvailableIsLimitedToOnceInElevenSecondsPerPlacement) {
    RecordingBackend backend;
    MakeManager(backend);
    using quillmoor::ads::AdTypes;
    using quillmoor::ads::PlacementId;
    // A dropped attempt does not renew the time. The attempt at 12 s is measured from the one sent
    // at 0 s, and 12 is past 11; counted from the dropped one at 5 s it would be just 7 s and be
    // lost.
    auto notAvailable = [](PlacementId placement) {
        M::SendEvent__video_ads_available(AdTypes::Rewarded, placement,
                                          VideoAdsAvailableResultTypes::not_available, "", "", true);
    };
    notAvailable(PlacementId::Hint); // 0 s: sent
    m_clock->Advance(engine::TimeSpan::FromSeconds(5));
    notAvailable(PlacementId::Hint);      // 5 s: dropped, time not renewed
    notAvailable(PlacementId::SkipLevel); // another placement: its own limit
    M::SendEvent__video_ads_available(AdTypes::Rewarded, PlacementId::Hint,
                                      VideoAdsAvailableResultTypes::success, "", "",
                                      true); // success is never limited
    // Advances are relative: 5 s plus 7 s puts the clock at 12 s.
    m_clock->Advance(engine::TimeSpan::FromSeconds(7));
    notAvailable(PlacementId::Hint); // 12 s: sent
    std::vector<std::string> got;
    for (const auto& e : backend.events) {
        got.push_back(e.params["placement"].get<std::string>() + " " + e.params["result"].get<std::string>());
    }
    // Four of the five calls arrive; the missing one is the repeat at 5 s. Placement names are
    // lowered on the way, so SkipLevel reads "skiplevel".
    EXPECT_EQ(got, (std::vector<std::string>{"hint not_available", "skiplevel not_available", "hint success",
                                             "hint not_available"}));
}

TEST_F(GameEventsManagerTest, TheLogLineLeavesNothingAfterAnEmptyMapsColon) {
    GameEventData ev(GameEventsNames::achievements_screen_enter, EventParams::object());
    // With an empty map the line is not valid JSON, so it suits the log but cannot be parsed back.
    EXPECT_EQ(ev.GetJson(), R"({"EventName":"achievements_screen_enter","Params":,"AdditionalParams":})");
    ev.AddAdditionalParams(EventParams::parse(R"({"level_count":2})"));
    EXPECT_EQ(ev.GetJson(),
              R"({"EventName":"achievements_screen_enter","Params":,"AdditionalParams":{"level_count":2}})");
}

TEST_F(GameEventsManagerTest, TheLastManagerCreatedIsTheRegisteredOne) {
    RecordingBackend a;
    RecordingBackend b;
    auto* first = MakeManager(a);
    auto* second = MakeManager(b);
    // Creating a manager takes over the registration even while another one is alive.
    EXPECT_EQ(M::Instance(), second);
    // Called on both, in either role, to show that set-up leaves an existing registration alone.
    second->SetupDI({&b}); // set-up does not take over once one is registered
    first->SetupDI({&a});
    EXPECT_EQ(M::Instance(), second);
    engine::Object::DestroyImmediate(second->GetGameObject());
    // The first manager still exists but does not move up again; with none registered, normal
    // events are dropped until another manager is registered.
    EXPECT_EQ(M::Instance(), nullptr);
}
