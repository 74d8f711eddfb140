/*
 * Runs the start-up consent flow frame by frame against a scripted consent platform and checks
 * what it shows, stores, logs and reports. Stored keys and the script are put in place before
 * RunFlow, because the flow can pass its first step within that call. The flow goes through the
 * notice, which an earlier acceptance skips, and then the country-dependent consent dialog.
 * RunFlow does not wait: the step helpers move the flow on, and a completion callback records its
 * end in the fixture. Managers answer through static queries, so their state has to be reset
 * around a test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "../ui/PopupFixture.h"
#include "ServicesFixture.h"
#include "engine/base/Clock.h"
#include "platform/AnalyticsSuite.h"
#include "platform/Browser.h"
#include "platform/ConsentPlatform.h"
#include "services/CmpFirstLayerScreen.h"
#include "services/ConsentFlowManager.h"
#include "services/FirebaseInitializer.h"
#include "services/GDPRManager.h"
#include "services/GdprScreen.h"
#include "services/ServicesComponents.h"
#include "services/UserCentricsCMPManager.h"

using quillmoor::services::CmpFirstLayerScreen;
using quillmoor::services::CMPSettings;
using quillmoor::services::ConsentFlowManager;
using quillmoor::services::FirebaseInitializer;
using quillmoor::services::GDPRManager;
using quillmoor::services::GdprScreen;
using quillmoor::services::UserCentricsCMPManager;

namespace {

// Acceptance is the integer 1 under this key; a 2 or the text "1" brings the notice back.
constexpr const char* kGdprKey = "savedata_gdpr_accepted";
// Written as 1 on the way to the dialog. Once it is there, a later start skips the country check
// and the settings popup may offer the dialog.
constexpr const char* kCmpFlag = "savedata_usercentric_cmp_showed";

class ConsentFlowTest : public popuptest::PopupTest {
protected:
    // The reset comes first because the services' static state outlives a test. The default script
    // answers "US", which is outside the listed countries, so a test that keeps it meets no
    // consent dialog in the second step.
    ConsentFlowTest() {
        ResetServicesForTests();
        // The variable belongs to the whole process, so the destructor has to take it back.
        setenv("QM_BROWSER_DRY_RUN", "1", 1);
        WriteResource("ServicesSettings.json", servicestest::kTestServicesSettings);
        WriteResource("UserCentricsCmpSettings.json", servicestest::kTestCmpSettings);
        m_canvas->AddComponent<GDPRManager>();
        Script(R"({"cmp": {"countryCode": "US"}})");
    }
    ~ConsentFlowTest() override {
        // The order matters: the runtime goes first, the work it left queued is drained while the
        // fixture's members still exist (the flow's callback captures this), and the events SDK
        // gets to idle before the services are reset.
        m_runtime.reset();
        engine::MainThread::Drain();
        platform::EventsSdk::WaitIdleForTests();
        ResetServicesForTests();
        unsetenv("QM_BROWSER_DRY_RUN");
    }

    // The last script written before RunFlow decides, so a test's own "DE" replaces the
    // constructor's "US".
    void Script(const std::string& json) { m_data.Write("standins.json", json); }
    // Returns while the flow may still be waiting for a tap or for the platform. The callback runs
    // on success, error and cancellation alike, with a null pointer standing for no error. It sets
    // m_flowEnded but nothing here clears it, so a second run in one test must do that first.
    void RunFlow() {
        ConsentFlowManager::Init(m_cancel.Token()).Forget([this](std::exception_ptr e) {
            m_flowEnded = true;
            m_flowError = e;
        });
    }
    // Steps, moving the calendar with the frames (the consent platform's time limit is on UTC time).
    void StepWithClock(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame, so the frame already sees the new time; 60 frames
            // make one second.
            m_clock->Advance(engine::TimeSpan::FromSeconds(1.0 / 60));
            Step();
        }
    }
    // Looks the screen up afresh and gives null when there is none. The object goes away after its
    // hide, so a pointer kept across steps could dangle.
    static GdprScreen* Notice() { return engine::World::Current().FindObjectOfType<GdprScreen>(); }
    static CmpFirstLayerScreen* Dialog() {
        return engine::World::Current().FindObjectOfType<CmpFirstLayerScreen>();
    }

    // RunFlow hands this source's token to the flow; cancelling it stands for quitting the game.
    engine::CancellationTokenSource m_cancel;
    bool m_flowEnded = false;
    std::exception_ptr m_flowError;
};

} // namespace

TEST_F(ConsentFlowTest, AFirstStartShowsTheNoticeAndWaitsForTheAcceptTap) {
    testsupport::LogCapture log;
    RunFlow();
    StepSeconds(3);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_TRUE(log.Contains("[GDPRManager::ShowGDPRPopup] Going to show"));
    EXPECT_EQ(PopupEvents(), std::vector<std::string>{"gdpr show"});
    EXPECT_FALSE(m_flowEnded);
    EXPECT_FALSE(ConsentFlowManager::ConsentAccepted());
    // Showing the notice writes nothing; the key appears with the tap, so a start broken off here
    // would show the notice again.
    EXPECT_FALSE(m_store->HasKey(kGdprKey));

    ASSERT_TRUE(Tap(Notice()->yesBtn));
    StepSeconds(1);
    EXPECT_EQ(m_store->GetInt(kGdprKey, 0), 1);
    EXPECT_TRUE(log.Contains("[GDPRManager::ShowGDPRPopup] Show Done; res:True"));
    // PopupEvents gathers over the whole test, hence the earlier "gdpr show" is repeated in the
    // list.
    EXPECT_EQ(PopupEvents(), (std::vector<std::string>{"gdpr show", "gdpr go", "gdpr close"}));
    EXPECT_EQ(Notice(), nullptr) << "the notice is gone after its hide";
    EXPECT_TRUE(m_flowEnded);
    EXPECT_FALSE(m_flowError);
    EXPECT_TRUE(ConsentFlowManager::ConsentAccepted());
    EXPECT_TRUE(ConsentFlowManager::FlowFinished());
    EXPECT_TRUE(log.Contains("[ConsentFlowManager] UserCentricsCMPManager check done;"));
}

TEST_F(ConsentFlowTest, ALaterStartPassesTheNoticeWithinTheFrameAndSendsNothing) {
    m_store->SetInt(kGdprKey, 1);
    testsupport::LogCapture log;
    RunFlow();
    // Checked before the first Step, while the end of the flow is checked a second later:
    // acceptance and the end of the flow are separate states.
    EXPECT_TRUE(ConsentFlowManager::ConsentAccepted()) << "the notice step ended in the call";
    StepSeconds(1);
    EXPECT_TRUE(m_flowEnded);
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_TRUE(PopupEvents().empty());
    EXPECT_TRUE(log.Contains("[GDPRManager::ShowGDPRPopup] SAVEDATA_GDPR_ACCEPTED"));
}

TEST_F(ConsentFlowTest, AStoredValueOtherThanOneIsNoAcceptanceAndTheNoticeShowsAgain) {
    m_store->SetInt(kGdprKey, 2);
    EXPECT_FALSE(GDPRManager::IsAccepted());
    // Overwrites the integer 2, so the flow below meets the text form. The tap then has to replace
    // the text with the integer for IsAccepted to turn true.
    m_store->SetString(kGdprKey, "1");
    EXPECT_FALSE(GDPRManager::IsAccepted()) << "only the integer 1 counts";
    RunFlow();
    StepSeconds(1);
    ASSERT_NE(Notice(), nullptr);
    ASSERT_TRUE(Tap(Notice()->yesBtn));
    StepSeconds(1);
    EXPECT_TRUE(GDPRManager::IsAccepted());
    EXPECT_TRUE(m_flowEnded);
}

TEST_F(ConsentFlowTest, TheLinksOpenThePublishersPagesAndTheNoticeStays) {
    RunFlow();
    StepSeconds(1);
    ASSERT_NE(Notice(), nullptr);
    ASSERT_TRUE(Tap(Notice()->termsBtn));
    ASSERT_TRUE(Tap(Notice()->privacyBtn));
    StepSeconds(1);
    // The addresses are listed in the order of the taps, terms before privacy.
    EXPECT_EQ(platform::Browser::OpenedForTests(),
              (std::vector<std::string>{"https://www.example.com/terms", "https://www.example.com/privacy"}));
    ASSERT_NE(Notice(), nullptr);
    EXPECT_TRUE(Notice()->GetGameObject()->ActiveInHierarchy());
    // Opening a link is no answer: the flow goes on waiting for yesBtn.
    EXPECT_FALSE(m_flowEnded);
}

TEST_F(ConsentFlowTest, TheBackKeyNeitherClosesTheNoticeNorLeavesTheFlowStalled) {
    RunFlow();
    StepSeconds(1);
    PressBack();
    PressBack();
    StepSeconds(1);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_TRUE(Notice()->GetGameObject()->ActiveInHierarchy());
    // No "gdpr close" may follow the two presses. The tap afterwards proves that the flow still
    // waits on the same notice and can be finished.
    EXPECT_EQ(PopupEvents(), std::vector<std::string>{"gdpr show"});
    ASSERT_TRUE(Tap(Notice()->yesBtn));
    StepSeconds(1);
    EXPECT_TRUE(m_flowEnded);
}

TEST_F(ConsentFlowTest, QuittingDuringTheNoticeEndsTheFlowWithoutTheAcceptance) {
    RunFlow();
    StepSeconds(1);
    m_cancel.Cancel();
    Step(2);
    // Ended and finished differ: the cancelled task runs the fixture's callback, yet FlowFinished
    // stays false, so whatever waits for a finished flow is not released on quitting.
    EXPECT_TRUE(m_flowEnded);
    EXPECT_FALSE(ConsentFlowManager::ConsentAccepted());
    EXPECT_FALSE(ConsentFlowManager::FlowFinished());
}

TEST_F(ConsentFlowTest, CountryCodesMatchWithoutRegardToCaseAndBlanks) {
    // The blanks and mixed case are on the settings' side too, so both sides must be trimmed and
    // folded: " DE" matches "de" and "DE ". Inner blanks are kept, which is why "d e" fails, and
    // an empty code matches nothing.
    CMPSettings settings{"id", {" DE", "fr ", "Pl"}};
    struct Case {
        const char* code;
        bool listed;
    };
    for (const Case& c : {Case{"de", true}, Case{"DE ", true}, Case{"FR", true}, Case{"pl", true},
                          Case{"us", false}, Case{"", false}, Case{"d e", false}}) {
        EXPECT_EQ(settings.IsCMPCountry(c.code), c.listed) << "'" << c.code << "'";
    }
}

TEST_F(ConsentFlowTest, InAListedCountryTheFlagIsStoredBeforeTheDialogAndTheFlowWaitsForTheAnswer) {
    // The stored acceptance passes the notice at once, leaving just the consent dialog to test.
    m_store->SetInt(kGdprKey, 1);
    Script(R"({"cmp": {"countryCode": "DE"}})");
    testsupport::LogCapture log;
    RunFlow();
    StepSeconds(2);
    ASSERT_NE(Dialog(), nullptr);
    // Because the flag is written first, a start that breaks off with the dialog open has already
    // left it behind for the next one.
    EXPECT_EQ(m_store->GetInt(kCmpFlag, 0), 1) << "stored before the dialog shows";
    EXPECT_TRUE(log.Contains("[UserCentricsCMPManager] Waiting for CMP consent."));
    EXPECT_TRUE(log.Contains("shouldCollectConsent: True; bannerRequiredAtLocation: True; consents_cnt: 5; "
                             "countryCode: DE; regionCode: "));
    PressBack(); // the platform's dialogs ignore the back key
    StepSeconds(1);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(m_flowEnded);

    ASSERT_TRUE(Tap(Dialog()->acceptAllBtn));
    StepSeconds(1);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(m_flowEnded);
    EXPECT_TRUE(log.Contains("[UserCentricsCMPManager] Waiting for CMP consent is done."));
    EXPECT_TRUE(log.Contains("[UserCentricsCMPManager] CMP consents received 5"));
    EXPECT_TRUE(UserCentricsCMPManager::IsServiceConsented("analytics_suite"));
    // The player has answered here, so the suite's consents come from that answer and are not
    // forced.
    EXPECT_FALSE(ConsentFlowManager::ForceSetFirebaseConsents());
    EXPECT_TRUE(ConsentFlowManager::CanShowUsercentricCMPPrivacyOptionsForm());
}

TEST_F(ConsentFlowTest, OutsideTheListedCountriesNoDialogShowsAndTheSuitesConsentsAreForced) {
    m_store->SetInt(kGdprKey, 1);
    testsupport::LogCapture log;
    RunFlow();
    StepSeconds(1);
    EXPECT_TRUE(m_flowEnded);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(ConsentFlowManager::ForceSetFirebaseConsents());
    // Without the flag the next start checks the country again, so a player who moves to a listed
    // one can still get the dialog.
    EXPECT_FALSE(m_store->HasKey(kCmpFlag));
    EXPECT_TRUE(
        log.Contains("[UserCentricsCMPManager] Skip CMP step! User region is not in CMP regions: US"));
    EXPECT_TRUE(FirebaseInitializer::SuiteConsentGranted());
}

TEST_F(ConsentFlowTest, AStatusThatAsksForNoConsentRecordsItsConsentsWithoutTheDialogOrTheFlag) {
    m_store->SetInt(kGdprKey, 1);
    // The country is listed, so it is shouldCollectConsent alone that keeps the dialog away. The
    // consents delivered with the status are still taken over, five of them, and the flag is not
    // written because it belongs to the path that leads to the dialog.
    Script(R"({"cmp": {"countryCode": "DE", "shouldCollectConsent": false}})");
    RunFlow();
    StepSeconds(1);
    EXPECT_TRUE(m_flowEnded);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(m_store->HasKey(kCmpFlag));
    EXPECT_EQ(UserCentricsCMPManager::Consents().size(), 5u);
}

TEST_F(ConsentFlowTest, ThePlatformsSilenceEndsTheStepAfterEightSecondsWithoutADecision) {
    m_store->SetInt(kGdprKey, 1);
    Script(R"({"cmp": {"answer": "silent", "countryCode": "DE"}})");
    testsupport::LogCapture log;
    RunFlow();
    // 7 * 60 frames are 7 s, still inside the limit; the 70 frames below bring the total to 490,
    // about 8.17 s, just past it.
    StepWithClock(7 * 60);
    EXPECT_FALSE(m_flowEnded) << "the platform is waited for up to 8 s";
    StepWithClock(70);
    EXPECT_TRUE(m_flowEnded);
    EXPECT_EQ(log.Count("[UserCentricsCMPManager] Usercentrics initialization time out!!!"), 1);
    EXPECT_TRUE(UserCentricsCMPManager::WasTimeout());
    EXPECT_FALSE(ConsentFlowManager::ForceSetFirebaseConsents());
    EXPECT_FALSE(ConsentFlowManager::CanShowUsercentricCMPPrivacyOptionsForm());
    // A timeout still counts as a finished flow, so a silent platform cannot hold back the events
    // that wait for it. No decision was made, though, so neither forced consents nor the privacy
    // form are on offer.
    EXPECT_TRUE(ConsentFlowManager::FlowFinished());
}

TEST_F(ConsentFlowTest, AnAnswerAfterTheTimeLimitIsIgnored) {
    m_store->SetInt(kGdprKey, 1);
    // The answer comes 1.5 s of wall time after the request; 9 s of frames pass well before that.
    Script(R"({"cmp": {"answerAfterSeconds": 1.5, "countryCode": "DE"}})");
    RunFlow();
    StepWithClock(9 * 60);
    EXPECT_TRUE(UserCentricsCMPManager::WasTimeout());
    // Uses the real steady clock, which m_clock does not move. Two seconds from here outlast the
    // scripted 1.5 s, so the answer has arrived by the end of the loop.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
    while (std::chrono::steady_clock::now() < until) {
        // Frames must go on running while waiting; otherwise a late answer might just sit
        // unhandled and the checks below would prove nothing.
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(UserCentricsCMPManager::ReadyStatus().has_value());
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(m_flowEnded);
}

TEST_F(ConsentFlowTest, AnInitialisationErrorSkipsTheStep) {
    m_store->SetInt(kGdprKey, 1);
    Script(R"({"cmp": {"answer": "error", "errorMessage": "no settings"}})");
    testsupport::LogCapture log;
    RunFlow();
    // One second is far below the 8 s limit, so the flow ends because of the error and not through
    // the timeout.
    StepSeconds(1);
    EXPECT_TRUE(m_flowEnded);
    EXPECT_TRUE(log.Contains("[UserCentricsCMPManager] Usercentrics initialization error: no settings"));
    EXPECT_TRUE(log.Contains("[UserCentricsCMPManager] CMP step skipped. Usercentrics intialization error!"));
    EXPECT_TRUE(UserCentricsCMPManager::Consents().empty());
}

TEST_F(ConsentFlowTest, WithTheFlagStoredTheSettingsPopupOffersTheDialogEvenOutsideTheCountries) {
    m_store->SetInt(kGdprKey, 1);
    // Plays a start after one that had reached the dialog. "US" would otherwise end in forced
    // consents, as the flag-less case does.
    m_store->SetInt(kCmpFlag, 1);
    Script(R"({"cmp": {"countryCode": "US", "shouldCollectConsent": false}})");
    RunFlow();
    StepSeconds(1);
    EXPECT_TRUE(m_flowEnded);
    EXPECT_FALSE(ConsentFlowManager::ForceSetFirebaseConsents()) << "the flag skips the country check";
    ASSERT_TRUE(ConsentFlowManager::CanShowUsercentricCMPPrivacyOptionsForm());

    bool shown = false;
    // The form runs apart from the start-up flow, whose m_flowEnded is already true, so its end
    // needs a flag of its own.
    ConsentFlowManager::ShowUserCentricCMPPrivacyOptionsForm({}).Forget(
        [&](std::exception_ptr) { shown = true; });
    StepSeconds(1);
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_TRUE(Tap(Dialog()->denyAllBtn));
    StepSeconds(1);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(UserCentricsCMPManager::IsServiceConsented("analytics_suite"));
}

TEST_F(ConsentFlowTest, InAListedCountryTheSuitesConsentsAndCollectionFollowTheAnswer) {
    struct Case {
        bool acceptAll;
        const char* consent;
        bool collection;
    };
    // Both answers run in one test, so the loop has to undo by hand what the first pass left in
    // the services, the store and the file.
    for (const Case& c : {Case{false, "denied", false}, Case{true, "granted", true}}) {
        ResetServicesForTests();
        // Pending writes must be done before the file is removed, or one of them could bring old
        // records back for the second pass.
        platform::EventsSdk::WaitIdleForTests();
        std::remove(m_data.File("analytics/suite.jsonl").c_str());
        m_store->SetInt(kGdprKey, 1);
        // The first pass stored the flag; left in place, it would make the second pass skip the
        // country check.
        m_store->DeleteKey(kCmpFlag);
        Script(R"({"cmp": {"countryCode": "DE", "shouldCollectConsent": true}})");
        m_flowEnded = false;
        RunFlow();
        StepSeconds(2);
        ASSERT_NE(Dialog(), nullptr);
        ASSERT_TRUE(Tap(c.acceptAll ? Dialog()->acceptAllBtn : Dialog()->denyAllBtn));
        StepSeconds(1);
        ASSERT_TRUE(m_flowEnded);

        // Created after the flow has ended, so that InitService finds the player's answer already
        // recorded.
        auto* suite = engine::GameObject::Create("FirebaseInitializer")->AddComponent<FirebaseInitializer>();
        bool started = false;
        suite->InitService({}).Forget([&](std::exception_ptr) { started = true; });
        StepSeconds(0.5);
        ASSERT_TRUE(started);
        EXPECT_EQ(platform::AnalyticsSuite::AnalyticsCollectionEnabled(), c.collection);
        // The records have to be on disk before they are read back.
        platform::EventsSdk::WaitIdleForTests();
        for (const auto& line : servicestest::ReadLines(m_data.File("analytics/suite.jsonl"))) {
            if (line.value("call", "") == "set_consent") {
                // The single answer applies to the whole set: with denyAll each parameter must
                // read "denied", with acceptAll "granted".
                for (auto it = line["params"].begin(); it != line["params"].end(); ++it) {
                    EXPECT_EQ(*it, c.consent) << it.key();
                }
            }
        }
        // Removed at once so that the second pass does not create its initializer beside a live
        // one.
        engine::Object::DestroyImmediate(suite->GetGameObject());
    }
}
