// The settings popup on its shipped template under the main scene's UI root: its switches against the stored
// settings and their events, the dark theme on its own window, the cloud-save button without a save, the
// consent form offline and on a popup destroyed while it waits, the page links and their preloader, the
// ad-free button through the ads' contract, and its destruction after every close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../services/ServicesFixture.h"
#include "ScopedEnv.h"
#include "UiRootFixture.h"
#include "ads/contracts/IRemoveAdsOffer.h"
#include "core/net/IInternetWarningPanel.h"
#include "core/state/GlobalGameData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/AdMediationSdk.h"
#include "platform/Browser.h"
#include "services/CmpFirstLayerScreen.h"
#include "services/ConsentFlowManager.h"
#include "services/GDPRManager.h"
#include "services/GameEventsAnalyticsManager.h"
#include "services/ServicesComponents.h"
#include "services/ServicesSettings.h"
#include "ui/OptionsScreen.h"
#include "ui/toolkit/ButtonWidgets.h"
#include "ui/toolkit/ThemeChanger.h"

using quillmoor::services::GameEventsAnalyticsManager;
using quillmoor::ui::OptionsScreen;
using quillmoor::ui::ThemePalette;
using quillmoor::ui::ToggleBtn;
using quillmoor::ui::UIManager;

namespace {

// Drives the settings popup as a player would: the fixture opens it through UIManager, taps its
// buttons frame by frame, then reads the results from GlobalGameData, the preference store, the
// recorded analytics events and the browser's list of opened pages. Two small recorders take the
// place of the warning banner and the ad-free offer. They live on a test's stack while game code
// points at them, so they have to be unhooked afterwards. Analytics, browser, settings and
// configuration are shared static state, which is why tests reset them before they count anything.
// Some handlers are called directly with a completion callback, which shows when their work over
// several frames has ended.
class RecordingPanel final : public IInternetWarningPanel {
public:
    // Reports hidden even after Show, so a caller that asks first is not held back by an earlier
    // text, and the list grows with each Show call.
    bool IsShowing() const override { return false; }
    void Show(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// Counts the requests made by the ad-free button. The count runs on for as long as the object
// lives, so a test that opens several popups compares a running total.
class RecordingOffer final : public quillmoor::ads::IRemoveAdsOffer {
public:
    void OnNoAdClick() override { ++offers; }
    bool IsInTimerNow() override { return false; }
    int offers = 0;
};

class OptionsScreenTest : public uiroottest::UiRootTest {
protected:
    // The environment variable is set in the initializer list, so it is already in force when the
    // body resets the browser. The settings are reset as well, so that no test starts with values
    // read from an earlier test's ServicesSettings.json.
    OptionsScreenTest() : m_dryBrowser("QM_BROWSER_DRY_RUN", "1") {
        platform::Browser::ResetForTests();
        quillmoor::services::ServicesSettings::ResetForTests();
    }
    ~OptionsScreenTest() override {
        // The installed offer may be a RecordingOffer from the body of a test, which has gone out
        // of scope by now. The earlier pointer goes back here, before the base fixture's
        // destructor tears down the rest.
        quillmoor::ads::IRemoveAdsOffer::Install(m_offerBefore);
        platform::Browser::ResetForTests();
        quillmoor::services::ServicesSettings::ResetForTests();
    }

    // Gives the popup 0.6 s, which StepSeconds turns into 36 frames, to finish opening before a
    // test taps it. The result is null when no popup came up, so callers assert on it first.
    OptionsScreen* Open() {
        UIManager::ShowOptionsScreen();
        StepSeconds(0.6);
        return Popup();
    }
    // Searches inactive objects too (the true argument), so a popup hidden under another one is
    // still found, and null means that it is really gone. Null also comes back while there is no
    // popup container.
    static OptionsScreen* Popup() {
        engine::Transform* popups = UIManager::DynamicPopupsContainer();
        return popups ? popups->GetGameObject()->GetComponentInChildren<OptionsScreen>(true) : nullptr;
    }
    // A tap on the button that shows the switch's current state.
    bool TapToggle(ToggleBtn* toggle) {
        return Tap(toggle->IsOn() ? toggle->OnBtn.Get() : toggle->OffBtn.Get());
    }

    // Flattens each recorded "settings" event to "type status", for example "sounds off", in the
    // order of recording. A missing parameter becomes an empty string, so a malformed event fails
    // the comparison and does not throw.
    static std::vector<std::string> SettingsEvents() {
        std::vector<std::string> out;
        for (auto& e : GameEventsAnalyticsManager::Recorded()) {
            if (e.name == "settings") {
                out.push_back(e.parameters.value("type", "") + " " + e.parameters.value("status", ""));
            }
        }
        return out;
    }

    // As a member it outlives the destructor's body, so the variable is still set while the
    // browser is reset there.
    testsupport::ScopedEnv m_dryBrowser;
    // Read when the fixture is built, before a test body can install its own offer, so it holds
    // what has to be put back.
    quillmoor::ads::IRemoveAdsOffer* m_offerBefore = quillmoor::ads::IRemoveAdsOffer::Current();
};

TEST_F(OptionsScreenTest, OpeningShowsTheStoredSettingsWithoutAnySettingsEvent) {
    struct Case {
        bool sounds, music, vibro;
        ThemeTypes theme;
    };
    // The rows mix the values so that a wrong wiring shows: in the second row music is on while
    // sounds and vibro are off, and in the third it is the other way round. Both rows have the
    // dark theme, so the theme switch has to be on in each.
    const Case cases[] = {{true, true, true, ThemeTypes::Default},
                          {false, true, false, ThemeTypes::Dark},
                          {true, false, true, ThemeTypes::Dark},
                          {false, false, false, ThemeTypes::Default}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sounds) + std::to_string(c.music) + std::to_string(c.vibro));
        GlobalGameData::SetSoundsEnabled(c.sounds);
        GlobalGameData::SetMusicEnabled(c.music);
        GlobalGameData::SetVibrationEnabled(c.vibro);
        GlobalGameData::SetCurrentTheme(c.theme);
        // Comes after the setters and before Open, so whatever the setters may have recorded is
        // dropped and the lists below hold just what opening the popup recorded.
        GameEventsAnalyticsManager::ResetForTests();
        OptionsScreen* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->soundsToggle->IsOn(), c.sounds);
        EXPECT_EQ(popup->musicToggle->IsOn(), c.music);
        EXPECT_EQ(popup->vibroToggle->IsOn(), c.vibro);
        EXPECT_EQ(popup->themeToggle->IsOn(), c.theme == ThemeTypes::Dark);
        EXPECT_TRUE(SettingsEvents().empty());
        EXPECT_EQ(PopupEvents(), (std::vector<std::string>{"settings show"}));
        EXPECT_FALSE(popup->savesBtn->GetGameObject()->ActiveSelf()) << "no save further on in the cloud";
        EXPECT_FALSE(popup->googleUMPBtn->GetGameObject()->ActiveSelf()) << "no consent form to show";
        EXPECT_TRUE(popup->removeAdBtnPanel->ActiveSelf());
        // The popup has to be closed before the next row, since the switches are compared with the
        // stored settings right after opening.
        ASSERT_TRUE(Tap(popup->okBtn.Get()));
        StepSeconds(0.6);
        EXPECT_EQ(Popup(), nullptr) << "OK destroys it";
    }
}

TEST_F(OptionsScreenTest, EachSwitchReportsBeforeItChangesAndStoresTheSetting) {
    struct Case {
        const char* name;
        ToggleBtn* (*toggle)(OptionsScreen*);
        const char* key;
        bool (*read)();
    };
    // The lambdas capture nothing and so convert to plain function pointers. The popup does not
    // exist yet when the table is built, which is why each toggle is looked up later from the
    // popup passed in.
    const Case cases[] = {
        {"sounds", [](OptionsScreen* p) { return p->soundsToggle.Get(); }, "quillmoor_sounds_on",
         [] { return GlobalGameData::SoundsEnabled(); }},
        {"music", [](OptionsScreen* p) { return p->musicToggle.Get(); }, "quillmoor_music_on",
         [] { return GlobalGameData::MusicEnabled(); }},
        {"vibro", [](OptionsScreen* p) { return p->vibroToggle.Get(); }, "quillmoor_vibro_on",
         [] { return GlobalGameData::VibrationEnabled(); }},
    };
    // All three settings start on, so the first tap on a switch turns it off and stores 0, and the
    // second turns it on and stores 1.
    GlobalGameData::SetSoundsEnabled(true);
    GlobalGameData::SetMusicEnabled(true);
    GlobalGameData::SetVibrationEnabled(true);
    OptionsScreen* popup = Open();
    ASSERT_NE(popup, nullptr);
    // What the analytics had seen when the setting changed.
    std::vector<size_t> eventsAtChange;
    // Notes how many settings events exist at the moment a setting changes. A switch that reports
    // first gives 1 on its first tap; one that changes the setting first would give 0.
    GlobalGameData::OnSettingsChangedEvent.Add([&] { eventsAtChange.push_back(SettingsEvents().size()); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are emptied for each switch, otherwise the events of the switch before
        // would be counted with this one's.
        GameEventsAnalyticsManager::ResetForTests();
        eventsAtChange.clear();
        ToggleBtn* toggle = c.toggle(popup);
        ASSERT_TRUE(TapToggle(toggle));
        StepSeconds(0.3);
        EXPECT_FALSE(c.read());
        // The default of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(m_store->GetInt(c.key, -1), 0);
        EXPECT_EQ(SettingsEvents(), (std::vector<std::string>{std::string(c.name) + " off"}));
        EXPECT_EQ(eventsAtChange, (std::vector<size_t>{1})) << "the event goes first";
        ASSERT_TRUE(TapToggle(toggle));
        StepSeconds(0.3);
        EXPECT_TRUE(c.read());
        EXPECT_EQ(m_store->GetInt(c.key, -1), 1);
        EXPECT_EQ(SettingsEvents(),
                  (std::vector<std::string>{std::string(c.name) + " off", std::string(c.name) + " on"}));
    }
}

// Tap runs one frame for the press and one for the release, and the colours are read straight
// after it with no further step. A recolouring put off to a later frame would fail here.
TEST_F(OptionsScreenTest, TheDarkThemeSwitchRecoloursTheWindowInTheSameFrame) {
    OptionsScreen* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto* panel = popup->GetGameObject()->Find("Window/Panel")->GetComponent<engine::Image>();
    auto* title = popup->GetGameObject()->Find("Window/Header/Title")->GetComponent<engine::Text>();
    EXPECT_EQ(panel->GetColor(), ThemePalette::SpriteColor("Panel", ThemeTypes::Default));
    // The popup keeps its objects through the theme change: the same image, text and toggle
    // pointers are used again for the way back to the default theme.
    ToggleBtn* theme = popup->themeToggle.Get();
    ASSERT_TRUE(TapToggle(theme));
    EXPECT_EQ(GlobalGameData::CurrentTheme(), ThemeTypes::Dark);
    EXPECT_EQ(m_store->GetInt("SAVEDATA_THEME", -1), 1);
    EXPECT_EQ(panel->GetColor(), ThemePalette::SpriteColor("Panel", ThemeTypes::Dark));
    EXPECT_EQ(title->GetColor(), ThemePalette::TextColor("Text", ThemeTypes::Dark));
    EXPECT_EQ(SettingsEvents(), (std::vector<std::string>{"theme on"}));
    StepSeconds(0.3);
    ASSERT_TRUE(TapToggle(theme));
    EXPECT_EQ(GlobalGameData::CurrentTheme(), ThemeTypes::Default);
    EXPECT_EQ(panel->GetColor(), ThemePalette::SpriteColor("Panel", ThemeTypes::Default));
    EXPECT_EQ(SettingsEvents(), (std::vector<std::string>{"theme on", "theme off"}));
}

TEST_F(OptionsScreenTest, TheCloudButtonWithoutASaveShowsAndHidesThePreloaderAndNothingElse) {
    OptionsScreen* popup = Open();
    ASSERT_NE(popup, nullptr);
    testsupport::LogCapture log;
    bool ended = false;
    // Called directly because the button is inactive when there is no save to offer, as the
    // opening test checks. Forget starts the handler and sets the flag when it ends, whether it
    // returned or threw.
    popup->OnSavesClick().Forget([&](std::exception_ptr) { ended = true; });
    // No frame has run since the call, so the preloader has to be up before the handler first
    // waits.
    EXPECT_NE(LivePreloader(), nullptr);
    StepSeconds(1);
    EXPECT_TRUE(ended);
    EXPECT_EQ(LivePreloader(), nullptr);
    EXPECT_TRUE(log.Contains("[OptionsScreen::OnSavesClick] result: NoneSaves"));
    // The one child is the settings popup itself; a second would be a message or a saves popup
    // opened by the handler.
    EXPECT_EQ(UIManager::DynamicPopupsContainer()->GetGameObject()->ChildCount(), 1u) << "no other popup";
    EXPECT_EQ(Popup(), popup);
}

TEST_F(OptionsScreenTest, TheConsentButtonOfflineShowsTheWarningAndNoForm) {
    StartChecker(false);
    RecordingPanel panel;
    // The checker keeps a raw pointer to an object on this stack, so it is taken off again with
    // nullptr at the end, before the recorder goes out of scope.
    InternetChecker::Instance()->SetWarningPanel(&panel);
    OptionsScreen* popup = Open();
    ASSERT_NE(popup, nullptr);
    testsupport::LogCapture log;
    bool ended = false;
    popup->OnConsentClick().Forget([&](std::exception_ptr) { ended = true; });
    StepSeconds(0.2);
    EXPECT_TRUE(ended);
    EXPECT_EQ(LivePreloader(), nullptr) << "gone at once";
    // Only the last text is compared, so the test holds however many warnings were sent before it.
    ASSERT_FALSE(panel.shown.empty());
    EXPECT_EQ(panel.shown.back(), "No internet connection");
    EXPECT_FALSE(log.Contains("[UserCentricsCMPManager] Show CMP from settings")) << "no form";
    InternetChecker::Instance()->SetWarningPanel(nullptr);
}

TEST_F(OptionsScreenTest, APopupDestroyedWhileTheConsentCheckWaitsEndsTheHandlerAndItsPreloader) {
    // No connectivity checker answers a check that never completes: the handler waits on it.
    m_online = true;
    m_checker = engine::GameObject::Create("InternetChecker");
    m_checker->AddComponent<InternetChecker>();
    OptionsScreen* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Installed after the popup has opened and before the consent click, so the check started by
    // that click gets a probe that is never done. With the network reported as reachable, the
    // handler has neither success nor failure to go on and stays suspended.
    InternetChecker::SetPingProbeFactory([](const std::string&, int) -> std::unique_ptr<IConnectivityProbe> {
        struct Never final : IConnectivityProbe {
            bool IsDone() const override { return false; }
            bool Succeeded() const override { return false; }
            void Cancel() override {}
        };
        return std::make_unique<Never>();
    });
    InternetChecker::SetNetworkReachability([] { return true; });
    std::exception_ptr error;
    bool ended = false;
    popup->OnConsentClick().Forget([&](std::exception_ptr e) {
        error = e;
        ended = true;
    });
    Step(3);
    ASSERT_NE(LivePreloader(), nullptr);
    // Proves that the handler is really waiting. Had it ended already, destroying the popup below
    // would test nothing.
    ASSERT_FALSE(ended);
    engine::Object::Destroy(popup->GetGameObject());
    Step(3);
    EXPECT_TRUE(ended);
    // A non-null exception pointer means that the handler was ended by an exception and did not
    // run through to its normal return.
    EXPECT_TRUE(error) << "cancelled";
    StepSeconds(1);
    EXPECT_EQ(LivePreloader(), nullptr) << "its guard hid the preloader";
}

TEST_F(OptionsScreenTest, APageLinkOpensThePageAndAFocusChangeTakesThePreloaderAway) {
    // The file is written first and the settings are reset afterwards, so the next read takes the
    // two addresses from it.
    WriteResource("ServicesSettings.json", R"({"privacyUrl": "https://www.example.com/p",
                                             "termsUrl": "https://www.example.com/t"})");
    quillmoor::services::ServicesSettings::ResetForTests();
    OptionsScreen* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Tap(popup->policyPrivacyBtn.Get()));
    EXPECT_EQ(platform::Browser::OpenedForTests(), (std::vector<std::string>{"https://www.example.com/p"}));
    StepSeconds(1);
    ASSERT_NE(LivePreloader(), nullptr) << "until the game loses focus to the browser";
    // Focus is not given back before the second link is tapped, and that link's preloader still
    // stays up for its first second. It is the change of focus that takes a preloader away, not
    // the state of being unfocused.
    Rt().NotifyFocus(false);
    StepSeconds(1);
    EXPECT_EQ(LivePreloader(), nullptr);

    ASSERT_TRUE(Tap(popup->policyTermsBtn.Get()));
    EXPECT_EQ(platform::Browser::OpenedForTests().back(), "https://www.example.com/t");
    StepSeconds(1);
    ASSERT_NE(LivePreloader(), nullptr);
    // A platform that never reports a focus change still gets the game back.
    StepSeconds(OptionsScreen::kLinkPreloaderMaxSeconds);
    EXPECT_EQ(LivePreloader(), nullptr);
    ASSERT_TRUE(Tap(popup->policyPrivacyBtn.Get()));
    engine::Object::Destroy(popup->GetGameObject()); // closed under it: the preloader goes with it
    StepSeconds(1);
    EXPECT_EQ(LivePreloader(), nullptr);
}

TEST_F(OptionsScreenTest, TheAdFreeButtonAsksTheAdsOnlyWhileTheOfferIsActive) {
    RecordingOffer ads;
    quillmoor::ads::IRemoveAdsOffer::Install(&ads);
    // The recorder is shared by both passes. The first must add nothing and the second exactly
    // one, so the running total equals active each time: 0, then 1.
    for (int active : {0, 1}) {
        SCOPED_TRACE(active);
        // Drops the configuration of the pass before, so that the value written next is the one
        // the new popup reads.
        GameConfig::ResetForTests();
        WriteConfig("{\"RemoveAdsPopup_Active\": " + std::to_string(active) + "}");
        OptionsScreen* popup = Open();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Tap(popup->removeAdBtn.Get()));
        EXPECT_EQ(ads.offers, active);
        PressBack();
        StepSeconds(0.6);
        EXPECT_EQ(Popup(), nullptr) << "the back key destroys it too";
    }
}

TEST_F(OptionsScreenTest, APopupShownOverItKeepsItAndItComesBackWithOkUsable) {
    OptionsScreen* popup = Open();
    ASSERT_NE(popup, nullptr);
    bool infoClosed = false;
    UIManager::ShowInfoPopupScreen("t", "d", [&] { infoClosed = true; });
    // Long enough for the settings popup to give way and the info popup to come up. The same
    // pointer is then found inactive, so the popup was hidden and not rebuilt.
    StepSeconds(1.2);
    ASSERT_EQ(Popup(), popup);
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    PressBack(); // closes the info popup
    StepSeconds(1.2);
    EXPECT_TRUE(infoClosed);
    ASSERT_EQ(Popup(), popup);
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());
    // A popup that came back with its buttons still locked would leave the player stuck, so OK is
    // checked for being interactable and then really used.
    EXPECT_TRUE(popup->okBtn->Interactable());
    ASSERT_TRUE(Tap(popup->okBtn.Get()));
    StepSeconds(0.6);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(OptionsScreenTest, TheConsentButtonOnlineShowsTheFormAndGivesItsAnswerToTheAdMediation) {
    using quillmoor::services::ConsentFlowManager;
    // The resource files, the GDPRManager and the stored keys are all put in place between this
    // reset and Init, so the consent flow starts from them.
    ResetServicesForTests();
    WriteResource("ServicesSettings.json", servicestest::kTestServicesSettings);
    WriteResource("UserCentricsCmpSettings.json", servicestest::kTestCmpSettings);
    m_canvas->AddComponent<quillmoor::services::GDPRManager>();
    // A player who passed the notice and was shown the consent form before: it may be shown again.
    m_store->SetInt("savedata_gdpr_accepted", 1);
    m_store->SetInt("savedata_usercentric_cmp_showed", 1);
    m_data.Write("standins.json", R"({"cmp": {"countryCode": "US", "shouldCollectConsent": false}})");
    bool flowEnded = false;
    ConsentFlowManager::Init({}).Forget([&](std::exception_ptr) { flowEnded = true; });
    StepSeconds(1);
    // The consent flow has to be finished before the popup opens, because the popup's consent
    // button is expected to be active as soon as it has opened.
    ASSERT_TRUE(flowEnded);
    ASSERT_TRUE(ConsentFlowManager::CanShowUsercentricCMPPrivacyOptionsForm());
    StartChecker(true);
    // Starts from no consent, so the true found at the end can only have come from the answer
    // given in the form.
    platform::AdMediationSdk::SetHasUserConsent(false);

    OptionsScreen* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->googleUMPBtn->GetGameObject()->ActiveSelf()) << "the form can be shown";
    ASSERT_TRUE(Tap(popup->googleUMPBtn.Get()));
    StepSeconds(1);
    // Looked up in the whole world, since the form is not taken to be a child of the popup.
    auto* form = engine::World::Current().FindObjectOfType<quillmoor::services::CmpFirstLayerScreen>();
    ASSERT_NE(form, nullptr);
    EXPECT_NE(LivePreloader(), nullptr) << "the preloader waits under the form";
    ASSERT_TRUE(Tap(form->acceptAllBtn));
    StepSeconds(1.5);
    EXPECT_EQ(LivePreloader(), nullptr);
    EXPECT_TRUE(platform::AdMediationSdk::HasUserConsent()) << "the consent flow's accepted flag";
    // Compares with the consent flow's own flag too, so the mediation has to carry the same answer
    // and not just a true.
    EXPECT_EQ(platform::AdMediationSdk::HasUserConsent(), ConsentFlowManager::ConsentAccepted());
    EXPECT_TRUE(popup->googleUMPBtn->GetGameObject()->ActiveSelf());
    ResetServicesForTests();
}

} // namespace
