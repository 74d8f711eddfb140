// The cross-promotion popups on their shipped templates: the list and its cards by state, the reward loop
// through the confirmation (a failed check comes back to the confirmation, a successful one grants once),
// the next-level offer (once per process, only when the interstitial has no ad), the show reports, and the
// banners following the promotion.
#include <gtest/gtest.h>

#include "CrossPromoFixture.h"
#include "core/loca/LocalizationManager.h"
#include "core/wiring/GameComponents.h"
#include "engine/core/Template.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/crosspromo/CrossPromoBanners.h"
#include "features/crosspromo/CrossPromoPopupController.h"
#include "features/crosspromo/CrossPromoScreens.h"
#include "ui/InfoPopupScreen.h"
#include "ui/UIManager.h"
#include "ui/toolkit/BaseScreen.h"

using namespace crosspromotest;
using cp::CrossPromoConfirmScreen;
using cp::CrossPromoManager;
using cp::CrossPromoPopupController;
using cp::CrossPromoPopupWhoRequested;
using cp::CrossPromoScreen;
using cp::GameElementStates;
using quillmoor::ads::PlacementId;
using quillmoor::services::GameEventsAnalyticsManager;

namespace {

// Runs the cross-promotion popups on their real templates with a null render backend, driving them
// by pressing buttons and stepping frames. The fixture starts a promotion of three games and
// points the controller's no-ad check and pacing note at its own members, so a test sets m_noFill
// and reads m_pacingNotes. A test opens a popup, waits with List, Confirm or Info until its
// animation has ended, presses a button, and then checks the caller's answer, the recorded events
// and the hint balance. Controller and screens keep static state, so the fixture resets it before
// and after every test.
class CrossPromoPopupTest : public CrossPromoTest {
protected:
    static constexpr engine::IntSize kScreen{1080, 1920};

    // Order matters here: resources are copied and components registered before the UI root is
    // instantiated, and the configuration, document and bundles are in place before StartManager.
    // The checks are EXPECT because gtest's ASSERT macros return from the function, which does not
    // compile in a constructor.
    CrossPromoPopupTest() : m_backend(kScreen) {
        CopyResources({"shaders", "Materials", "fonts", "prefabs", "loca", "ui", "ExitLevelScreen"});
        RegisterGameComponents();
        engine::Templates::ClearCache();
        engine::Graphics::Current().Install(m_backend, nullptr, kScreen);
        LocalizationManager::ResetForTests();
        LocalizationManager::SetLocaleOverride("en_US");
        quillmoor::ui::BaseScreen::ResetForTests();
        quillmoor::ui::UIManager::ResetForTests();
        CrossPromoPopupController::ResetForTests();
        // Both hooks capture this fixture, so the destructor has to clear them. The check ignores
        // which placement is asked about; m_noFill answers for all of them.
        CrossPromoPopupController::s_checkIsNoFill = [this](PlacementId) { return m_noFill; };
        CrossPromoPopupController::s_updateInterstitialLastShowDT = [this] { ++m_pacingNotes; };
        m_root = engine::Templates::Instantiate("prefabs/UIRoot");
        EXPECT_NE(m_root, nullptr) << engine::Templates::LastError();
        m_configs.config.CrossPromo_RewardMode_Active = 1;
        m_configs.config.CrossPromo_NextLevelLogic_Active = 1;
        m_configs.config.CrossPromo_NextLevelLogic_StartOnLevel = 10;
        // Level 12 lies above the offer's start level of 10, so a test begins with the level
        // condition met and lowers the level itself to break it.
        GlobalGameData::SetAchievedLevel(12);
        ServeDoc(Doc(3));
        for (int i = 0; i < 3; ++i) {
            PlaceBundle(PackagedRoot(), kBundles[i]);
        }
        EXPECT_TRUE(StartManager());
        EXPECT_TRUE(CrossPromoManager::PromoActive());
    }
    ~CrossPromoPopupTest() override {
        // Pending coroutines go first, so none of them resumes on objects that the next lines
        // destroy.
        CoroutinerInstance::ClearAll();
        if (m_host) {
            engine::Object::DestroyImmediate(m_host);
            m_host = nullptr;
        }
        // The runtime belongs to the base class, whose members outlive those of this class.
        // Resetting it here tears the game objects down while m_backend still exists.
        m_runtime.reset();
        CrossPromoPopupController::s_checkIsNoFill = nullptr;
        CrossPromoPopupController::s_updateInterstitialLastShowDT = nullptr;
        CrossPromoPopupController::ResetForTests();
        quillmoor::ui::BaseScreen::ResetForTests();
        quillmoor::ui::UIManager::ResetForTests();
        LocalizationManager::SetLocaleOverride("");
        LocalizationManager::ResetForTests();
    }

    // Returns false when the condition has not come true within 400 frames; the callers turn that
    // into a test failure.
    bool Settle(const std::function<bool()>& done) { return StepFramesUntil(done, 400); }
    // Waits until the list exists and has stopped animating. A timeout is a non-fatal failure and
    // the result may then be null, which is why tests follow the call with ASSERT_NE.
    CrossPromoScreen* List() {
        EXPECT_TRUE(Settle(
            [] { return CrossPromoScreen::Current() && !CrossPromoScreen::Current()->IsAnimating(); }));
        return CrossPromoScreen::Current();
    }
    CrossPromoConfirmScreen* Confirm() {
        EXPECT_TRUE(Settle([] {
            return CrossPromoConfirmScreen::Current() && !CrossPromoConfirmScreen::Current()->IsAnimating();
        }));
        return CrossPromoConfirmScreen::Current();
    }
    quillmoor::ui::InfoPopupScreen* Info() {
        quillmoor::ui::InfoPopupScreen* found = nullptr;
        EXPECT_TRUE(Settle([&found] {
            // Info popups have no Current() in use here, so the search goes through the active
            // popups by type. An info popup that is still animating is passed over and looked at
            // again on the next frame.
            for (quillmoor::ui::BaseScreen* s : quillmoor::ui::BaseScreen::ActivePopups()) {
                if (auto* info = dynamic_cast<quillmoor::ui::InfoPopupScreen*>(s);
                    info && !info->IsAnimating()) {
                    found = info;
                }
            }
            return found != nullptr;
        }));
        return found;
    }
    // An empty handle counts as not shown. ActiveInHierarchy also covers a button that is active
    // itself under a hidden parent.
    static bool Shown(const engine::Handle<engine::Button>& b) {
        return b.Get() && b->GetGameObject()->ActiveInHierarchy();
    }
    // Counts the promotion events with this status since recording began, so the expected numbers
    // in a test are running totals. An event without a status reads as an empty string and matches
    // none of the names asked for.
    static int Reports(const char* status) {
        int n = 0;
        for (const auto& e : GameEventsAnalyticsManager::Recorded()) {
            if (e.name == "cross_promotion" && e.parameters.value("status", "") == status) {
                ++n;
            }
        }
        return n;
    }

    engine::NullBackend m_backend;
    engine::GameObject* m_root = nullptr;
    bool m_noFill = true;
    int m_pacingNotes = 0;
};

} // namespace

// The answer callback must stay silent through the store visit, the failed check and the grant,
// because the caller is answered when the list finally closes, not at each step in between.
TEST_F(CrossPromoPopupTest, AVisitTurnsTheCardIntoARewardAndTheRewardLoopGrantsItOnce) {
    int answers = 0;
    CrossPromoPopupController::ShowPopup(CrossPromoPopupWhoRequested::StartScreenBtn, [&answers](bool shown) {
        EXPECT_TRUE(shown);
        ++answers;
    });
    CrossPromoScreen* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Elems().size(), 3u);
    EXPECT_EQ(Reports("show"), 4) << "the opening, then each game once";
    cp::CrossPromoScreen_Elem* first = list->Elems()[0].Get();
    EXPECT_TRUE(Shown(first->m_DownloadBtn));
    EXPECT_FALSE(Shown(first->m_GetRewardBtn));
    EXPECT_EQ(first->m_CounterText->GetText(), "+5");

    first->m_DownloadBtn->Press(); // the store page opens; the list stays
    EXPECT_EQ(platform::Browser::OpenedForTests().size(), 1u);
    EXPECT_EQ(Reports("get_app"), 1);
    ASSERT_EQ(CrossPromoScreen::Current(), list);
    // The cards are read again after the press because the list has been refilled; the earlier
    // pointer may no longer be a card of the list.
    first = list->Elems()[0].Get();
    EXPECT_TRUE(Shown(first->m_GetRewardBtn)) << "the card now offers its reward";
    EXPECT_EQ(Reports("show"), 4) << "a refill reports no game twice";

    // Not installed yet: the fail texts, then the confirmation again.
    first->m_GetRewardBtn->Press();
    CrossPromoConfirmScreen* confirm = Confirm();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->m_CounterText->GetText(), "+5");
    // The balance before the first attempt. The failed check must add nothing, so the later
    // comparison with hints + 5 covers both attempts.
    const int hints = GlobalGameData::BoosterHintCount();
    confirm->m_GetRewardBtn->Press();
    quillmoor::ui::InfoPopupScreen* info = Info();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->titleText->GetText(), "Not installed yet");
    info->okBtn->Press();
    confirm = Confirm();
    ASSERT_NE(confirm, nullptr) << "the confirmation opens again for the same game";

    // From here the first card's game counts as installed, and the same press that failed before
    // now succeeds.
    vxtools::VXTools::SetInstalledPackages({"com.briskloom.tidepooltiles"});
    confirm->m_GetRewardBtn->Press();
    info = Info();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->titleText->GetText(), "Thank you!");
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), hints + 5);
    EXPECT_EQ(Reports("get_reward"), 1);
    info->okBtn->Press();

    list = List(); // the list again, without the rewarded game
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Elems().size(), 2u);
    // Four reports from the first opening plus one for each of the two remaining games make 6; a
    // second opening report would make it 7.
    EXPECT_EQ(Reports("show"), 6) << "the list again reports its games, not a new opening";
    EXPECT_EQ(answers, 0);
    list->CloseBtn->Press();
    EXPECT_TRUE(Settle([&answers] { return answers == 1; }));
    EXPECT_EQ(CrossPromoManager::CheckStatus("com.briskloom.tidepooltiles"),
              GameElementStates::InstalledAndRewardRecieved);
}

// The refusals run before the successful show. Once the list has been shown, the process-wide
// counter alone would refuse every later request and the other conditions would no longer be
// tested.
TEST_F(CrossPromoPopupTest, TheNextLevelOfferComesOncePerProcessAndOnlyWithoutAnAd) {
    struct Case {
        const char* what;
        PlacementId placement;
        bool noFill;
        int achieved;
        bool shown;
    };
    // Before any show: every condition that keeps the list away.
    const Case refused[] = {
        {"an ad is ready", PlacementId::game_next_level, false, 12, false},
        {"another placement", PlacementId::AchievesChestDouble, true, 12, false},
        {"below the start level", PlacementId::game_next_level, true, 9, false},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        m_noFill = c.noFill;
        GlobalGameData::SetAchievedLevel(c.achieved);
        int answers = 0;
        // The callback holds a reference to a local of this loop pass, which works because a
        // refusal is answered before the call returns.
        CrossPromoPopupController::ShowPopupGameNextLevel(c.placement, [&answers](bool shown) {
            EXPECT_FALSE(shown);
            ++answers;
        });
        EXPECT_EQ(answers, 1) << "answered at once";
        EXPECT_EQ(CrossPromoScreen::Current(), nullptr);
    }
    // Puts both conditions back, since the last refused case left the level at 9, below the start
    // level of 10.
    m_noFill = true;
    GlobalGameData::SetAchievedLevel(12);
    std::vector<bool> answers;
    CrossPromoPopupController::ShowPopupGameNextLevel(PlacementId::game_next_level_before,
                                                      [&answers](bool shown) { answers.push_back(shown); });
    CrossPromoScreen* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Reports("autoshow"), 1);
    list->CloseBtn->Press();
    ASSERT_TRUE(Settle([&answers] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(m_pacingNotes, 1) << "the list counts as an interstitial for the pacing";

    // Level, placement and missing ad all still allow the offer, so the false answer can come only
    // from the earlier show. The counter stays at 1, so a refused request is not counted.
    CrossPromoPopupController::ShowPopupGameNextLevel(PlacementId::game_next_level,
                                                      [&answers](bool shown) { answers.push_back(shown); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "once per process";
    EXPECT_EQ(CrossPromoPopupController::NextLevelShowCounter(), 1);
}

// While a list is open, another Show must neither replace it nor leave its caller waiting: the new
// caller gets Close with empty game data before Show returns, and the first list stays current.
TEST_F(CrossPromoPopupTest, ASecondOpenRequestIsAnsweredCloseAndTheBackKeyAnswersTheCaller) {
    CrossPromoPopupController::ShowPopup(CrossPromoPopupWhoRequested::InSettingsBtn, nullptr);
    CrossPromoScreen* list = List();
    ASSERT_NE(list, nullptr);
    int second = 0;
    CrossPromoScreen::Show(CrossPromoPopupWhoRequested::StartScreenBtn,
                           [&second](CrossPromoScreen::ShowResults r, cp::CrossPromoGameData g) {
                               EXPECT_EQ(r, CrossPromoScreen::ShowResults::Close);
                               EXPECT_TRUE(g.GameName.empty());
                               ++second;
                           });
    EXPECT_EQ(second, 1);
    EXPECT_EQ(CrossPromoScreen::Current(), list);
}

TEST_F(CrossPromoPopupTest, BannersFollowThePromotionAndTheSlideInOpensItsGamesStorePage) {
    engine::GameObject* parent = quillmoor::ui::UIManager::DynamicPopupsContainer()->GetGameObject();
    m_configs.config.CrossPromo_PauseScreenBtn_Active = 1;
    m_configs.config.CrossPromo_PauseScreenBtn_ShowOnLevel = 10;
    m_configs.config.CrossPromo_SettingsBanner_Active = 0;
    GlobalGameData::SetAchievedLevel(9);
    engine::GameObject* btn =
        engine::Templates::Instantiate("prefabs/Features/CrossPromoPauseScreenBtn", parent, {});
    engine::GameObject* settings =
        engine::Templates::Instantiate("prefabs/Features/CrossPromoSettingsBanner", parent, {});
    engine::GameObject* slideGo =
        engine::Templates::Instantiate("prefabs/Features/CrossPromoPauseScreenBanner", parent, {});
    ASSERT_TRUE(btn && settings && slideGo);
    // The settings banner removes itself when switched off, which would leave the raw pointer
    // dangling. The handle reads as null instead and can still be checked.
    engine::Handle<engine::GameObject> settingsH(settings);
    Step();
    EXPECT_FALSE(btn->ActiveSelf()) << "below its level";
    EXPECT_EQ(settingsH.Get(), nullptr) << "switched off: removed";
    // No frame is stepped between the level change and the check, so the button has to react to
    // the change itself. Level 10 equals ShowOnLevel, which shows that the limit is inclusive.
    GlobalGameData::SetAchievedLevel(10);
    EXPECT_TRUE(btn->ActiveSelf());

    auto* slide = slideGo->GetComponent<cp::CrossPromoPauseScreenBanner>();
    slide->StartInit();
    EXPECT_TRUE(slide->NowShow());
    EXPECT_FALSE(slide->CurPackageId().empty());
    // The banner is already marked as shown while its button is still locked, so the press has to
    // wait until the button accepts input.
    ASSERT_TRUE(Settle([slide] { return slide->m_Btns[0]->IsInteractable(); }));
    slide->m_Btns[0]->Press();
    EXPECT_EQ(platform::Browser::OpenedForTests().size(), 1u);
    EXPECT_EQ(Reports("get_app"), 1);
    // The press ends the shown state at once; the button becomes usable again some frames later.
    EXPECT_FALSE(slide->NowShow());
    ASSERT_TRUE(Settle([slide] { return slide->m_Btns[0]->IsInteractable(); }))
        << "usable again after the slide";

    // Every game rewarded: promotion ends and the button goes.
    for (const char* id :
         {"com.briskloom.tidepooltiles", "com.briskloom.lanterngrove", "com.briskloom.papercomets"}) {
        // Writes the reward marks straight into the store, past the manager.
        // CheckForAvailableGames then makes it look again, finds no game left and ends the
        // promotion.
        m_store->SetInt(std::string("savedata_crosspromo_reward_recieved_") + id, 1);
    }
    CrossPromoManager::CheckForAvailableGames();
    EXPECT_FALSE(CrossPromoManager::PromoActive());
    EXPECT_FALSE(btn->ActiveSelf());
}
