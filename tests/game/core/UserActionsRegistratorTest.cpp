/*
 * Feeds pointer input or direct Record calls to a tap recorder and compares the JSON text that its
 * static GetJsonData returns. The fixture fixes what that text depends on: a 1000 by 2000 screen,
 * a clock that moves only when told to, and the en_US locale. Control runs from an injected
 * pointer through Step to the recorder, and from there into the text. Two tests read the text from
 * other threads while the main thread adds records. A recorder must exist before the read, as the
 * text is empty without one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "core/input/UserActionsRegistrator.h"
#include "core/loca/LocalizationManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "services/GameEventData.h"
#include "services/GameEventsAnalyticsManager.h"

namespace {
class UserActionsRegistratorTest : public testsupport::EngineTest {
protected:
    UserActionsRegistratorTest() {
        engine::InstallInput(Rt());
        engine::Input::SetScreen({1000, 2000}, 160);
        // The 7 milliseconds bring out the padding in the date text, which then ends in ".07".
        m_clock =
            std::make_shared<engine::ManualClockSource>(engine::DateTime::FromParts(2026, 3, 7, 9, 5, 4, 7));
        engine::Clock::SetSource(m_clock);
        UseLocale("en_US"); // positions are written in the device's culture: pin it
    }
    // The screen, clock source and locale are process-wide, so they outlive the fixture object.
    // Left alone, they would give later tests this manual clock and a 1000 by 2000 screen.
    ~UserActionsRegistratorTest() override {
        UseLocale("");
        engine::Clock::SetSource(nullptr);
        engine::Input::SetScreen({540, 960}, 160);
    }
    static void UseLocale(const std::string& locale) {
        LocalizationManager::ResetForTests();
        LocalizationManager::SetLocaleOverride(locale);
    }
    // Takes one frame for the press and one for the release, so a tap leaves two records, Down and
    // then Up.
    void Tap(engine::Vec2 at) {
        engine::Input::InjectPointer(engine::Input::PointerAction::Down, at);
        Step();
        engine::Input::InjectPointer(engine::Input::PointerAction::Up, at);
        Step();
    }
    // The game object owns the component, so the returned pointer is valid until that object is
    // destroyed. Tests that ignore the result still need the call, because GetJsonData finds the
    // recorder by itself.
    UserActionsRegistrator* MakeRecorder() {
        return engine::GameObject::Create("UserActions")->AddComponent<UserActionsRegistrator>();
    }
    std::shared_ptr<engine::ManualClockSource> m_clock;
};
} // namespace

TEST_F(UserActionsRegistratorTest, WithoutARecorderTheHistoryIsEmptyText) {
    EXPECT_EQ(UserActionsRegistrator::GetJsonData(), "");
}

TEST_F(UserActionsRegistratorTest, EmptyHistoryGivesTheMemberWithAnEmptyArray) {
    MakeRecorder();
    EXPECT_EQ(UserActionsRegistrator::GetJsonData(), R"({"TapsHistoryList":[]})");
}

TEST_F(UserActionsRegistratorTest, TapAtTheCentreIsRecordedInViewportUnitsWithItsDate) {
    MakeRecorder();
    Tap({500, 1000});
    // On the 1000 by 2000 screen the position is 500 / 1000 and 1000 / 2000, both "0.50". The
    // clock stands still during the tap, so both records carry the same date.
    EXPECT_EQ(UserActionsRegistrator::GetJsonData(),
              R"({"TapsHistoryList":[)"
              R"({"TapX":"0.50","TapY":"0.50","TapState":"Down","Date":"07.03.2026_09:05:04.07"},)"
              R"({"TapX":"0.50","TapY":"0.50","TapState":"Up","Date":"07.03.2026_09:05:04.07"}]})");
}

TEST_F(UserActionsRegistratorTest, PositionsUseTheDecimalSeparatorOfTheDevicesCulture) {
    struct Case {
        const char* locale;
        const char* x;
        const char* y;
    };
    for (Case c :
         {Case{"en_US", "0.50", "0.25"}, Case{"de_DE", "0,50", "0,25"}, Case{"ru_RU", "0,50", "0,25"},
          Case{"pt_BR", "0,50", "0,25"}, Case{"es_MX", "0.50", "0.25"}}) {
        SCOPED_TRACE(c.locale);
        UseLocale(c.locale);
        auto* recorder = MakeRecorder();
        // Calling Record directly skips input and frames and adds just one record. Its position
        // gives 500 / 1000 = 0.50 and 500 / 2000 = 0.25, so only the separator differs between
        // locales.
        recorder->Record({500, 500}, UserActionsRegistrator::TapStates::Down);
        auto list = nlohmann::json::parse(UserActionsRegistrator::GetJsonData())["TapsHistoryList"];
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]["TapX"], c.x);
        EXPECT_EQ(list[0]["TapY"], c.y);
        // The next locale must start with a new recorder and an empty history, or the size check
        // of 1 could not hold.
        engine::Object::DestroyImmediate(recorder->GetGameObject());
    }
}

TEST_F(UserActionsRegistratorTest, DateKeepsThreeDigitMilliseconds) {
    // Milliseconds are padded to two digits but not cut to two: 123 stays "123", 0 becomes "00"
    // and 7 becomes "07".
    EXPECT_EQ(UserActionsRegistrator::FormatDate(31, 12, 2025, 23, 59, 58, 123), "31.12.2025_23:59:58.123");
    EXPECT_EQ(UserActionsRegistrator::FormatDate(1, 2, 2026, 0, 0, 0, 0), "01.02.2026_00:00:00.00");
}

TEST_F(UserActionsRegistratorTest, HistoryKeepsTheLastTwentyOldestFirst) {
    MakeRecorder();
    for (int i = 0; i < 25; ++i) {
        // The tap number goes into both the seconds and the x position, so a record shows which
        // tap it came from: tap 15 has second 15 and x = 150 / 1000 = 0.15.
        m_clock->Set(engine::DateTime::FromParts(2026, 1, 1, 0, 0, i));
        engine::Input::InjectPointer(engine::Input::PointerAction::Down, {static_cast<float>(i * 10), 0});
        Step();
        engine::Input::InjectPointer(engine::Input::PointerAction::Up, {static_cast<float>(i * 10), 0});
        Step();
    }
    auto doc = nlohmann::json::parse(UserActionsRegistrator::GetJsonData());
    const auto& list = doc["TapsHistoryList"];
    ASSERT_EQ(list.size(), 20u);
    // 50 records were made; the first kept is the 31st: the Down of tap 15.
    EXPECT_EQ(list.front()["TapState"], "Down");
    EXPECT_EQ(list.front()["TapX"], "0.15");
    EXPECT_EQ(list.front()["Date"], "01.01.2026_00:00:15.00");
    EXPECT_EQ(list.back()["TapState"], "Up");
    EXPECT_EQ(list.back()["TapX"], "0.24");
    // Members in their stored order.
    auto ordered = nlohmann::ordered_json::parse(UserActionsRegistrator::GetJsonData());
    // The order can only be seen through ordered_json. Plain nlohmann::json sorts its keys and
    // would list Date first, whatever the text holds.
    std::vector<std::string> keys;
    for (auto& [key, value] : ordered["TapsHistoryList"][0].items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"TapX", "TapY", "TapState", "Date"}));
}

TEST_F(UserActionsRegistratorTest, DragRecordsOnlyItsPressAndRelease) {
    MakeRecorder();
    engine::Input::InjectPointer(engine::Input::PointerAction::Down, {100, 100});
    Step();
    engine::Input::InjectPointer(engine::Input::PointerAction::Move, {200, 300});
    Step();
    engine::Input::InjectPointer(engine::Input::PointerAction::Cancel, {200, 300});
    Step();
    auto list = nlohmann::json::parse(UserActionsRegistrator::GetJsonData())["TapsHistoryList"];
    ASSERT_EQ(list.size(), 1u); // the move records nothing, nor does a cancelled touch
    EXPECT_EQ(list[0]["TapState"], "Down");
}

TEST_F(UserActionsRegistratorTest, HistoryCanBeReadFromAnotherThreadWhileTapsAreAdded) {
    // The recorder is made before the reader starts: an empty text does not parse and would be
    // counted as invalid.
    auto* recorder = MakeRecorder();
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::atomic<bool> allValid{true};
    std::thread reader([&] {
        while (!stop) {
            std::string json = UserActionsRegistrator::GetJsonData();
            // With exceptions turned off, a bad text gives a discarded value. A thrown parse error
            // would leave the thread function and end the whole program. The discarded check comes
            // first so that such a value is not indexed.
            auto doc = nlohmann::json::parse(json, nullptr, false);
            if (doc.is_discarded() || doc["TapsHistoryList"].size() > 20) {
                allValid = false;
            }
            ++reads;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        recorder->Record({1, 1}, UserActionsRegistrator::TapStates::Down);
    }
    // The 2000 records may be finished before the reader is first scheduled. Waiting for ten reads
    // makes sure the reader really ran before it is told to stop.
    while (reads < 10) {
        std::this_thread::yield();
    }
    stop = true;
    // The reader uses stop, reads and allValid by reference, so it has to end before they leave
    // scope and before the result is judged.
    reader.join();
    EXPECT_TRUE(allValid);
}

TEST_F(UserActionsRegistratorTest, DestroyedRecorderAnswersEmptyText) {
    auto* recorder = MakeRecorder();
    // The object is gone when the call returns, so the next read sees no recorder without a Step
    // in between.
    engine::Object::DestroyImmediate(recorder->GetGameObject());
    EXPECT_EQ(UserActionsRegistrator::GetJsonData(), "");
}

TEST_F(UserActionsRegistratorTest, PositionIsInTheMainCamerasViewport) {
    engine::Graphics::Current().SetScreenSize({1000, 2000});
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetMain(true);
    // The viewport is 500 pixels wide, so x = 250 gives 250 / 500 = 0.50. Measured against the
    // full screen it would be 0.25. The height is not reduced: 500 / 2000 = 0.25.
    camera->SetViewportRect({0, 0, 0.5f, 1}); // the left half of the screen
    MakeRecorder();
    Tap({250, 500});
    auto list = nlohmann::json::parse(UserActionsRegistrator::GetJsonData())["TapsHistoryList"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["TapX"], "0.50");
    EXPECT_EQ(list[0]["TapY"], "0.25");
}

TEST_F(UserActionsRegistratorTest, ExceptionsLoggedOnManyThreadsSendOneEventWithTheTaps) {
    testsupport::TempDir data;
    engine::FileSystem::SetDataRoot(data.Path());
    quillmoor::services::GameEventsAnalyticsManager::ResetForTests();
    // The event counts only once it reached a registered manager.
    engine::GameObject::Create("Analytics")->AddComponent<quillmoor::services::GameEventsAnalyticsManager>();
    auto* recorder = MakeRecorder();
    // What the log handler does for a logged exception, from the thread that logged it.
    uint64_t listener =
        engine::Log::AddListener([](std::string_view msg, std::string_view, engine::LogType type) {
            // Only exceptions may send the event; a message of another type that is logged
            // meanwhile passes by.
            if (type == engine::LogType::Exception) {
                quillmoor::services::GameEventsAnalyticsManager::SendEvent__exception(
                    std::string(msg), UserActionsRegistrator::GetJsonData());
            }
        });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([] { engine::Log::Exception("worker failed"); });
    }
    for (int i = 0; i < 200; ++i) {
        recorder->Record({1, 1}, UserActionsRegistrator::TapStates::Up);
    }
    for (auto& th : threads) {
        // All eight exceptions must have gone through the listener before it is removed and the
        // events are counted.
        th.join();
    }
    engine::Log::RemoveListener(listener);

    // Eight threads log the same failure, yet one event is counted.
    EXPECT_EQ(quillmoor::services::GameEventsAnalyticsManager::CountOf("exception"), 1);
    auto events = quillmoor::services::GameEventsAnalyticsManager::Recorded();
    for (auto& e : events) {
        if (e.name == "exception") {
            // The taps travel as JSON text inside a string parameter, so they are parsed a second
            // time here. An empty or half-written history would come out as discarded.
            auto taps = nlohmann::json::parse(e.parameters["taps"].get<std::string>(), nullptr, false);
            EXPECT_FALSE(taps.is_discarded());
        }
    }
    quillmoor::services::GameEventsAnalyticsManager::ResetForTests();
    engine::FileSystem::SetDataRoot("");
}
