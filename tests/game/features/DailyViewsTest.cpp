// The today card and the daily-quests panel on their shipped view templates: what they show for today, what
// their buttons start, the panel's counter animation on the level-complete copy, its countdown to midnight
// and its refill for a new day; then both drawn by the real renderer offscreen (skipped without GL).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DailyFixture.h"
#include "core/loca/LocalizationManager.h"
#include "core/wiring/GameComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/dc/DailyChallengesGameController.h"
#include "features/dc/DailyChallengesInChooseLevel.h"
#include "ui/UIManager.h"
#include "ui/toolkit/BaseScreen.h"

using namespace dailytest;
using quillmoor::modules::achieves::AchieveTypes;
using Panel = dq::DailyQuestsUIPanel;
using Quests = dq::DailyQuestsManager;

namespace {

std::vector<SoundTypes> s_sounds;
// Takes the place of SoundsController::PlaySound in the panel and keeps the order of the sounds,
// which the animation tests compare.
void RecordSound(SoundTypes type) {
    s_sounds.push_back(type);
}

// Runs the shipped view templates against scripted screens and a null backend, so layout, texts
// and buttons can be tested without drawing. The screenshot tests further down reuse this setup
// and exchange only the backend.
class DailyViewsTest : public DailyTest {
protected:
    static constexpr engine::IntSize kScreen{1080, 1920};

    DailyViewsTest() : m_backend(kScreen) {
        CopyResources({"shaders", "Materials", "fonts", "prefabs", "loca", "ui", "ExitLevelScreen"});
        // In order, the tests below see these quests as daily challenges with a target of 3,
        // puzzle pieces with 2 and regular levels with 5. All expected texts such as "1/3" come
        // from these numbers.
        WriteResource(
            "dailyquests/dailyquestsconfig.json",
            R"({"Quests":[{"DayNum":6,"TriggerAchieveType0":10,"TriggerCounter0":3,"TriggerAchieveType1":9,)"
            R"("TriggerCounter1":2,"TriggerAchieveType2":0,"TriggerCounter2":5}]})");
        // The templates name their components by type, so the game's types have to be registered
        // before the first Instantiate.
        RegisterGameComponents();
        engine::Templates::ClearCache();
        engine::Graphics::Current().Install(m_backend, nullptr, kScreen);
        LocalizationManager::ResetForTests();
        // The expected texts are English, "May 6" or "Completed", and must not depend on the
        // locale of the machine.
        LocalizationManager::SetLocaleOverride("en_US");
        quillmoor::ui::BaseScreen::ResetForTests();
        quillmoor::ui::UIManager::ResetForTests();
        dc::DailyFlowServices::SetForTests(&m_ui);
        Panel::s_playSound = &RecordSound;
        s_sounds.clear();
        m_root = engine::Templates::Instantiate("prefabs/UIRoot");
        EXPECT_NE(m_root, nullptr) << engine::Templates::LastError();
        Config().DailyQuestsActive = 1;
        Config().DailyChallenges_Active = 1;
        Step();
    }
    // The runtime belongs to the base class and would outlive the members of this one. It is ended
    // here by hand, while the scripted screens and the backend that its objects may use still
    // exist.
    ~DailyViewsTest() override {
        Panel::s_playSound = &SoundsController::PlaySound;
        m_runtime.reset();
        quillmoor::ui::BaseScreen::ResetForTests();
        quillmoor::ui::UIManager::ResetForTests();
        LocalizationManager::SetLocaleOverride("");
        LocalizationManager::ResetForTests();
    }

    // Places the view in the container for dynamic popups of the UI root, so the root has to
    // exist. Returns null both when the template fails to load and when the view lacks the
    // component.
    template <class T> T* Spawn(const char* path) {
        engine::GameObject* view = engine::Templates::Instantiate(
            path, quillmoor::ui::UIManager::DynamicPopupsContainer()->GetGameObject(), {});
        EXPECT_NE(view, nullptr) << engine::Templates::LastError();
        return view ? view->GetComponent<T>() : nullptr;
    }
    // Quests as the player finds them: Puzzle pieces and the others from their counters.
    void Counters(int dcLevels, int pieces, int regular) {
        // SetCounter adds to what is there, so the store is emptied first to make the arguments
        // absolute values. This also wipes everything else that was saved, such as completed days,
        // and the helper therefore belongs before such records.
        m_store->DeleteAll();
        if (dcLevels) {
            Quests::SetCounter(AchieveTypes::DC_Levels_Total, dcLevels);
        }
        if (pieces) {
            Quests::SetCounter(AchieveTypes::Puzzle_Pieces, pieces);
        }
        if (regular) {
            Quests::SetCounter(AchieveTypes::Regular_Levels_Total, regular);
        }
    }
    // A handle whose text is gone gives "?", which turns into a readable mismatch instead of a
    // crash.
    static std::string TextOf(engine::Handle<engine::Text> text) {
        return text.Get() ? text.Get()->GetText() : "?";
    }
    // Asks for the state in the hierarchy: an object that is active itself but lies under a hidden
    // parent does not count as shown.
    static bool Shown(engine::GameObject* go) { return go && go->ActiveInHierarchy(); }

    ScriptedServices m_ui;
    engine::NullBackend m_backend;
    engine::GameObject* m_root = nullptr;
};

TEST_F(DailyViewsTest, TheTodayCardPlaysTodayUntilItIsCompletedThenOpensTheChallenges) {
    dc::DailyChallengesDataManager::Init();
    auto* card =
        Spawn<dc::DailyChallenges_InChooseLevelPanel>(dc::DailyChallenges_InChooseLevelPanel::kViewPath);
    ASSERT_NE(card, nullptr);
    Step();
    EXPECT_EQ(TextOf(card->m_DateText), "May 6");
    EXPECT_TRUE(Shown(card->m_BtnActive->GetGameObject()));
    EXPECT_FALSE(Shown(card->m_BtnNotActive->GetGameObject()));
    EXPECT_EQ(TextOf(card->m_BtnActiveText), "Play");
    card->m_BackBtn->Press();
    EXPECT_TRUE(dc::DailyChallengesGameController::IsRunning()) << "today's picture starts at once";
    EXPECT_FALSE(m_ui.Called("dc screen Banner medal 0"));
    // The press has started a real session. Its coroutines are dropped here so that it does not
    // run on into the second half of the test.
    CoroutinerInstance::ClearAll();

    dc::DailyChallengesDataManager::SaveDay(2026, 5, 6, 1.0f);
    // Storing the day does not by itself change the card; it refreshes when it is enabled again.
    // The checks follow without a step, so this happens inside SetActive.
    card->GetGameObject()->SetActive(false);
    card->GetGameObject()->SetActive(true); // the library shows again
    EXPECT_TRUE(Shown(card->m_BtnNotActive->GetGameObject()));
    EXPECT_FALSE(Shown(card->m_BtnActive->GetGameObject()));
    EXPECT_EQ(TextOf(card->m_BtnNotActiveText), "Completed");
    card->m_BtnNotActive->Press();
    EXPECT_TRUE(m_ui.Called("dc screen Banner medal 0"));
}

TEST_F(DailyViewsTest, TheLibraryPanelShowsTodaysQuestsTheLockAndTheTimeToMidnight) {
    Quests::Init(nullptr);
    Counters(1, 0, 5);
    SetNow(Local(2026, 5, 6, 22, 30));
    auto* panel = Spawn<Panel>(dq::IDailyQuestsPanel::kChooseLevelViewPath);
    ASSERT_NE(panel, nullptr);
    Step();
    // The first quest stands at 1 of 3 and shows text and counter. The third has reached 5 of 5,
    // and its counter gives way to the check mark.
    EXPECT_EQ(TextOf(panel->m_NameTexts[0]), "Complete daily challenges");
    EXPECT_EQ(TextOf(panel->m_CounterTexts[0]), "1/3");
    EXPECT_EQ(TextOf(panel->m_CounterTexts[1]), "0/2");
    EXPECT_TRUE(Shown(panel->m_CounterTexts[1]->GetGameObject()));
    EXPECT_FALSE(Shown(panel->m_CounterTexts[2]->GetGameObject()));
    EXPECT_TRUE(Shown(panel->m_CheckMarks[2].Get())) << "5/5 is done";
    EXPECT_EQ(panel->CurState(), Panel::State::Locked);
    EXPECT_TRUE(Shown(panel->m_LockedStateGO.Get()));
    EXPECT_FALSE(Shown(panel->m_OpenedStateGO.Get()));
    // From 22:30 to midnight it is an hour and a half.
    EXPECT_EQ(TextOf(panel->m_TimerText), "1h 30m");

    // Past midnight the panel refills for the new day: the same quests, counters back at 0.
    SetNow(Local(2026, 5, 7, 0, 1));
    // The panel is left alone and only time passes, so the refill has to come from its own
    // countdown. At 0:01 the next midnight is 23 hours and 59 minutes away.
    Step(70);
    EXPECT_EQ(TextOf(panel->m_CounterTexts[2]), "0/5");
    EXPECT_EQ(TextOf(panel->m_TimerText), "23h 59m");
    // The refill also renews the remembered quest data, from which a later level-complete
    // animation starts.
    ASSERT_TRUE(Panel::LastQuestsData());
    EXPECT_EQ((*Panel::LastQuestsData())[2].CurCount, 0);
}

TEST_F(DailyViewsTest, TheLevelCompletePanelCountsFromWhatThePlayerLastSaw) {
    Quests::Init(nullptr);
    Counters(1, 0, 5);
    auto* library = Spawn<Panel>(dq::IDailyQuestsPanel::kChooseLevelViewPath);
    Step();
    // Showing the library panel has recorded 1/3 as last seen. It is hidden before the counter
    // changes, so that it cannot take in the new value.
    library->GetGameObject()->SetActive(false);
    Quests::SetCounter(AchieveTypes::DC_Levels_Total, 1); // a challenge won: 2/3

    auto* finish = Spawn<Panel>(dq::IDailyQuestsPanel::kFinishScreenViewPath);
    ASSERT_NE(finish, nullptr);
    finish->InitPreShow();
    Step();
    EXPECT_EQ(TextOf(finish->m_CounterTexts[0]), "1/3") << "as last seen";
    bool done = false;
    finish->ShowAnim([&] { done = true; });
    // One step from 1 to 2 takes more than 10 and at most 30 frames here; the check in between
    // proves that the callback is not called at the start.
    Step(10);
    EXPECT_FALSE(done);
    Step(20);
    EXPECT_TRUE(done);
    EXPECT_EQ(TextOf(finish->m_CounterTexts[0]), "2/3");
    EXPECT_EQ(std::count(s_sounds.begin(), s_sounds.end(), SoundTypes::GoalCountClick), 1)
        << "one click per step";
    EXPECT_EQ(finish->CurState(), Panel::State::Locked);
    EXPECT_TRUE(Shown(finish->m_LockedStateGO.Get()));
}

TEST_F(DailyViewsTest, TheLastQuestDoneTicksItsMarkAndOpensTheSecretLevel) {
    Quests::Init(nullptr);
    Counters(3, 1, 5);
    auto* library = Spawn<Panel>(dq::IDailyQuestsPanel::kChooseLevelViewPath);
    Step();
    library->GetGameObject()->SetActive(false);
    // Adds 12 to the stored 1, far beyond the target. The display stops at 2 of 2, so there is a
    // single counting step and a single click below.
    Quests::SetCounter(AchieveTypes::Puzzle_Pieces, 12); // pieces 1 -> 2 of 2

    auto* finish = Spawn<Panel>(dq::IDailyQuestsPanel::kFinishScreenViewPath);
    finish->InitPreShow();
    Step();
    int starts = 0;
    finish->OnStartLevelClickEvent().Add([&] { ++starts; });
    bool done = false;
    finish->ShowAnim([&] { done = true; });
    engine::GameObject* mark = finish->m_CheckMarks[1].Get();
    EXPECT_TRUE(Shown(mark)) << "shown at once, still transparent";
    // The mark is active from the first frame and grows from its starting scale to 1, while the
    // counter beside it fades to an alpha of 0.
    EXPECT_FLOAT_EQ(mark->GetTransform().LocalScale().x, Panel::kCheckMarkFromScale);
    ASSERT_TRUE(StepFramesUntil([&] { return done; }, 120));
    EXPECT_FLOAT_EQ(mark->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(mark->GetComponent<engine::Image>()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(finish->m_CounterTexts[1]->GetColor().a, 0.0f) << "the counter faded out";
    // The order follows the animation: the counter clicks, the quest is ticked off, and the bar of
    // the secret level opens last.
    EXPECT_EQ(s_sounds, (std::vector<SoundTypes>{SoundTypes::GoalCountClick, SoundTypes::GoalComplete,
                                                 SoundTypes::SecretLevelBar}));
    EXPECT_TRUE(Shown(finish->m_OpenedStateGO.Get()));
    EXPECT_FALSE(Shown(finish->m_LockedStateGO.Get()));
    finish->m_PlayBtns[0]->Press();
    EXPECT_EQ(starts, 1);
}

TEST_F(DailyViewsTest, NothingToAnimateRefillsThePanelAtOnce) {
    // Each row changes something, or nothing, between the last look at the library and the
    // animation, and names the state in which the panel has to end.
    struct Case {
        const char* what;
        std::function<void()> between; // after the library was seen, before the animation
        Panel::State state;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, Panel::State::Locked},
        {"every quest done before", [] {}, Panel::State::Open},
        {"the secret level won today", [] { Quests::SetDayLevelCompleted(2026, 5, 6); },
         Panel::State::Completed},
        {"a new day since", [this] { SetNow(Local(2026, 5, 7, 9)); }, Panel::State::Locked},
    };
    for (const Case& c : cases) {
        SetNow(Local(2026, 5, 6));
        // Forgets the quest data remembered by the previous pass, which would otherwise serve as
        // the last seen values of this one.
        Panel::ResetForTests();
        Quests::ResetForTests();
        Quests::Init(nullptr);
        if (c.state == Panel::State::Open) {
            Counters(3, 2, 5);
        } else {
            Counters(1, 0, 5);
        }
        auto* library = Spawn<Panel>(dq::IDailyQuestsPanel::kChooseLevelViewPath);
        Step();
        engine::Object::DestroyImmediate(library->GetGameObject());
        c.between();
        // In the rows that stay on the 6th this takes the regular levels from 5 to 6, past the
        // target, so the visible 5/5 does not move. On the new day it is real progress, but the
        // values last seen belong to another day and give no starting point.
        Quests::SetCounter(AchieveTypes::Regular_Levels_Total, 1); // a change that is no quest's progress
        auto* finish = Spawn<Panel>(dq::IDailyQuestsPanel::kFinishScreenViewPath);
        finish->InitPreShow();
        s_sounds.clear();
        bool done = false;
        finish->ShowAnim([&] { done = true; });
        // No step has run since ShowAnim, so the callback must have come from within the call.
        EXPECT_TRUE(done) << c.what;
        EXPECT_FALSE(finish->AnimationRunning()) << c.what;
        EXPECT_TRUE(s_sounds.empty()) << c.what;
        EXPECT_EQ(finish->CurState(), c.state) << c.what;
        engine::Object::DestroyImmediate(finish->GetGameObject());
    }
}

TEST_F(DailyViewsTest, WithDailyQuestsOffTheLibraryPanelRemovesItselfAndTheLayoutStays) {
    Config().DailyQuestsActive = 0;
    Config().DailyChallenges_Active = 0;
    auto* panel = Spawn<Panel>(dq::IDailyQuestsPanel::kChooseLevelViewPath);
    ASSERT_NE(panel, nullptr);
    // A handle turns null once its object is destroyed, so it can be asked after the panel has
    // removed itself, when the raw pointer may no longer be used.
    engine::Handle<engine::GameObject> object(panel->GetGameObject());
    Step(2);
    EXPECT_EQ(object.Get(), nullptr);

    engine::GameObject* box = engine::GameObject::Create("Box");
    auto* rect = box->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({100, 100});
    box->AddComponent<dq::DailyQuests_HeightAddon>()->m_HeightAddon = 50;
    // The height stays at 100 instead of growing to 150: with the feature off, no room is made for
    // the panel.
    EXPECT_FLOAT_EQ(rect->SizeDelta().y, 100);
    engine::GameObject* tab = engine::GameObject::Create("Tab");
    tab->AddComponent<dc::ToggleDC>();
    EXPECT_FALSE(tab->ActiveSelf()) << "the daily-challenges tab goes with the feature";
}

// [Pictures]

class DailyViewsScreenshotTest : public DailyViewsTest {
protected:
    // One GL context serves the whole suite. A failure is not fatal here: the text goes into
    // s_error, and SetUp skips each test with it.
    static void SetUpTestSuite() {
        engine::GraphicsOptions options;
        options.headless = true;
        options.width = kScreen.width;
        options.height = kScreen.height;
        s_context = engine::GraphicsContext::Create(options, &s_error);
    }
    static void TearDownTestSuite() { s_context.reset(); }
    void SetUp() override {
        if (!s_context) {
            GTEST_SKIP() << "no GL context: " << s_error;
        }
        // The constructor of the base fixture has already installed the null backend. SetUp runs
        // after it, so the real backend takes over before a test draws.
        engine::Graphics::Current().Install(s_context->Backend(), s_context.get(), kScreen);
        // The base setup has no camera of its own for the picture. The background colour given
        // here is the one that Drawn subtracts, so the two have to be changed together.
        engine::Templates::InstantiateJson(nlohmann::ordered_json::parse(R"({"name": "Scene", "children": [
            {"name": "MainCamera", "components": [{"type": "Camera", "main": true, "orthographicSize": 9.6,
                                                   "backgroundColor": "#F6EEE1"}]}]})"),
                                           "scene");
    }
    engine::Bitmap Shot(const std::string& name) {
        engine::Bitmap image =
            engine::Screenshot::Capture(s_context->Backend(), engine::Graphics::Current().ScreenTarget());
        // A PNG is written only if the variable names a directory. An ordinary run leaves no files
        // behind, and the checks work on the returned bitmap either way.
        if (const char* dir = std::getenv("QM_TEST_IMAGE_DIR")) {
            image.SavePng((std::filesystem::path(dir) / ("daily_" + name + ".png")).string());
        }
        return image;
    }
    // Pixels of a box that differ clearly from the background: something is drawn there.
    static int Drawn(const engine::Bitmap& image, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = image.PixelAt(x, y);
                // Adds up the differences of red, green and blue and counts the pixel from 61 on.
                // Pure white differs by 9 + 17 + 30 = 56 and is still taken for background, so
                // white areas of a view do not add to the number. The right and lower edges of the
                // box are excluded.
                n += std::abs(p[0] - 0xF6) + std::abs(p[1] - 0xEE) + std::abs(p[2] - 0xE1) > 60 ? 1 : 0;
            }
        }
        return n;
    }
    static inline std::unique_ptr<engine::GraphicsContext> s_context;
    static inline std::string s_error;
};

TEST_F(DailyViewsScreenshotTest, TheCardAndThePanelAsTheLibraryWillShowThem) {
    dc::DailyChallengesDataManager::Init();
    Quests::Init(nullptr);
    // One quest is done and two are open, at 1/2 and 2/5, so the first picture shows check marks
    // and counters side by side.
    Counters(3, 1, 2);
    auto* card =
        Spawn<dc::DailyChallenges_InChooseLevelPanel>(dc::DailyChallenges_InChooseLevelPanel::kViewPath);
    auto* panel = Spawn<Panel>(dq::IDailyQuestsPanel::kChooseLevelViewPath);
    ASSERT_TRUE(card && panel);
    // The card's middle lies 500 above the centre of the 1920-high screen, at y = 960 - 500 = 460
    // from the top, and the panel's at 960 + 50 = 1010. The boxes measured below follow from this
    // and have to move with it.
    card->GetGameObject()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 500});
    panel->GetGameObject()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -50});
    Step(3);
    const engine::Bitmap image = Shot("card_and_panel");
    // The card spans x 40..1040, y 335..585; the panel y 690..1330 (top-down).
    EXPECT_GT(Drawn(image, 60, 350, 1020, 570), 20000) << "the card";
    // The box holds 960 x 600 = 576000 pixels, so a little over a tenth of them must stand out.
    // The limit is low enough to bear changes of design but not an empty panel.
    EXPECT_GT(Drawn(image, 60, 710, 1020, 1310), 60000) << "the panel";

    Quests::SetCounter(AchieveTypes::Puzzle_Pieces, 1);
    // Both calls add: the pieces go from 1 to 2 and the regular levels from 2 to 5, which
    // completes the remaining quests.
    Quests::SetCounter(AchieveTypes::Regular_Levels_Total, 3);
    panel->GetGameObject()->SetActive(false);
    // Switching the panel off and on makes it read the counters again, as the card below does with
    // the completed day.
    panel->GetGameObject()->SetActive(true);
    dc::DailyChallengesDataManager::SaveDay(2026, 5, 6, 1.0f);
    card->GetGameObject()->SetActive(false);
    card->GetGameObject()->SetActive(true);
    Step(3);
    // This picture is only there to be looked at; the panel's state is checked instead of its
    // pixels.
    Shot("card_and_panel_open");
    EXPECT_EQ(panel->CurState(), Panel::State::Open);
}

} // namespace
