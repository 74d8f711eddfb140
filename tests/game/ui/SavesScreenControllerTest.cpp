// The found-save popup and its confirmation on the shipped templates: texts, the answers of their buttons
// and of the back key, the way back from the confirmation, and the popup_show events of each path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "ui/SavesRestoreConfirmPopupView.h"
#include "ui/SavesScreenView.h"
#include "ui/toolkit/UIScreenFactoryAbstract.h"
#include "ui/toolkit/ViewPaths.h"

using Answer = SavesScreenController::SavesScreenCloseBtn;
using quillmoor::ui::BaseScreen;
using quillmoor::ui::UIManager;
using quillmoor::ui::UIScreenFactoryAbstract;
using quillmoor::ui::ViewPaths;

namespace {

// Fixture for the popup: Open shows it on the consent canvas, and the callback from Recorder
// collects the answers in m_answers, in the order they come.
class SavesScreenControllerTest : public popuptest::PopupTest {
protected:
    // Opens the found-save popup for a level-7 save of 15 March 2026 and waits for its show to end.
    SavesScreenController* Open(bool isAutoShow = false) {
        // The answers of this popup and of any later Show in the same test go to one list, so the
        // counts in a test add up.
        SavesScreenController* c = SavesScreenController::Show(isAutoShow, 7, gamedatatest::Utc(2026, 3, 15),
                                                               UIManager::GDPRCanvasTransform(), Recorder());
        StepSeconds(0.6);
        return c;
    }
    // Accepts null, so a view that was not made counts as not shown.
    static bool Shown(BaseScreen* screen) { return screen && screen->GetGameObject()->ActiveSelf(); }
    // Popups still open when the test ends answer while the runtime is torn down, after the test's members.
    SavesScreenController::Callback Recorder() {
        // The closure holds its own shared pointer to the list, so a late answer still has
        // somewhere to go once the fixture's members are destroyed. Capturing this or m_answers
        // would leave it dangling.
        return [answers = m_answersStore](Answer a) { answers->push_back(a); };
    }

    // Must stay above m_answers: members are initialized in the order of their declaration, and
    // the reference binds to what this pointer holds.
    std::shared_ptr<std::vector<Answer>> m_answersStore = std::make_shared<std::vector<Answer>>();
    std::vector<Answer>& m_answers = *m_answersStore;
};

TEST_F(SavesScreenControllerTest, PopupShowsTheCompletedLevelsAndTheSaveDateOnTheConsentCanvas) {
    SavesScreenController* c = Open();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(SavesScreenController::sCurController, c);
    SavesScreenView* view = c->View();
    EXPECT_EQ(view->GetGameObject()->Parent(), m_canvas);
    EXPECT_TRUE(Shown(view));
    // The save is at level 7, the level still to be played, so 6 are completed.
    EXPECT_EQ(view->LevelText()->GetText(), "Levels completed: 6");
    EXPECT_EQ(view->DateText()->GetText(), "Saved on 3/15/2026");
    EXPECT_EQ(BaseScreen::CurrentScreenType(), BaseScreen::ScreenTypes::Other);
    // Opened without isAutoShow the event says "show"; the next test passes true and gets
    // "autoshow".
    EXPECT_EQ(PopupEvents(), (std::vector<std::string>{"save_found_base show"}));
    EXPECT_TRUE(m_answers.empty());
}

TEST_F(SavesScreenControllerTest, CloseAnswersCloseOnceAfterTheHideAndRemovesThePopup) {
    SavesScreenController* c = Open(true);
    // The popup is destroyed during this test. A handle can be tested afterwards, while a raw
    // pointer would dangle.
    engine::Handle<engine::GameObject> popup(c->GetGameObject());
    ASSERT_TRUE(Tap(c->View()->CloseBtn()));
    // Both buttons are off as soon as one is tapped, so a second tap during the hide can't add
    // another answer.
    EXPECT_FALSE(c->View()->CloseBtn()->Interactable());
    EXPECT_FALSE(c->View()->LoadBtn()->Interactable());
    EXPECT_TRUE(m_answers.empty()); // not before the hide has played
    StepSeconds(0.5);
    EXPECT_EQ(m_answers, (std::vector<Answer>{Answer::Close}));
    EXPECT_FALSE(popup);
    EXPECT_EQ(SavesScreenController::sCurController, nullptr);
    EXPECT_EQ(PopupEvents(), (std::vector<std::string>{"save_found_base autoshow", "save_found_base close"}));
}

TEST_F(SavesScreenControllerTest, ConfirmedLoadAnswersLoadWithTheEventsInOrder) {
    SavesScreenController* c = Open();
    SavesScreenView* view = c->View();
    ASSERT_TRUE(Tap(view->LoadBtn()));
    // The confirmation exists right after the tap, before any Step; only its appearance takes
    // time.
    SavesRestoreConfirmPopupView* confirm = c->ConfirmView();
    ASSERT_NE(confirm, nullptr);
    // Long enough for the popup to hide and for the confirmation to show.
    StepSeconds(1.0);
    EXPECT_FALSE(Shown(view)); // the confirmation covers it
    EXPECT_TRUE(Shown(confirm));
    EXPECT_EQ(EscapeManager::Top(), confirm);
    ASSERT_TRUE(Tap(confirm->m_okBtn));
    StepSeconds(0.5);
    EXPECT_EQ(m_answers, (std::vector<Answer>{Answer::Load}));
    // One more frame after the answer, so that the removal is finished before the test looks for
    // leftovers.
    Step();
    EXPECT_EQ(SavesScreenController::sCurController, nullptr);
    EXPECT_TRUE(BaseScreen::ActivePopups().empty());
    EXPECT_EQ(m_canvas->ChildCount(), 0u);
    // Both popups log "go" before either logs "close", and the confirmation comes first each time.
    // A confirmed load thus ends in "close" events too, so "close" alone doesn't mean that the
    // player declined.
    EXPECT_EQ(PopupEvents(), (std::vector<std::string>{"save_found_base show", "save_found_confirm autoshow",
                                                       "save_found_confirm go", "save_found_base go",
                                                       "save_found_confirm close", "save_found_base close"}));
}

// Goes through the confirmation three times: left by its Close button, left by the back key, and
// confirmed. Only the last may answer the asker.
TEST_F(SavesScreenControllerTest, ClosingTheConfirmationReturnsToThePopupWhichCanBeConfirmedAgain) {
    SavesScreenController* c = Open();
    SavesScreenView* view = c->View();
    ASSERT_TRUE(Tap(view->LoadBtn()));
    StepSeconds(1.0);
    ASSERT_TRUE(Tap(c->ConfirmView()->m_closeBtn));
    StepSeconds(1.0);
    // The controller drops its pointer to the closed confirmation, and each load tap makes a new
    // one. That is why the test asks for ConfirmView again every time.
    EXPECT_EQ(c->ConfirmView(), nullptr);
    EXPECT_TRUE(Shown(view));
    // The popup is on top of the back key's stack again; otherwise the key would go to a view that
    // is no longer there.
    EXPECT_EQ(EscapeManager::Top(), view);
    EXPECT_TRUE(m_answers.empty());

    // The back key on the confirmation counts as its Close as well.
    ASSERT_TRUE(Tap(view->LoadBtn()));
    StepSeconds(1.0);
    // The key reaches the confirmation alone: the popup underneath must neither close nor answer.
    PressBack();
    StepSeconds(1.0);
    EXPECT_TRUE(Shown(view));
    EXPECT_TRUE(m_answers.empty());

    ASSERT_TRUE(Tap(view->LoadBtn()));
    StepSeconds(1.0);
    ASSERT_TRUE(Tap(c->ConfirmView()->m_okBtn));
    StepSeconds(0.5);
    EXPECT_EQ(m_answers, (std::vector<Answer>{Answer::Load}));
    const std::vector<std::string> events = PopupEvents();
    // Three, because the confirmed round logs a "close" after its "go" as well.
    EXPECT_EQ(std::count(events.begin(), events.end(), "save_found_confirm close"), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "save_found_confirm autoshow"), 3);
}

TEST_F(SavesScreenControllerTest, BackKeyOnThePopupAnswersCloseSoNobodyWaitsForever) {
    SavesScreenController* c = Open();
    // Taken while the controller is alive, to see afterwards that it has gone with its popup.
    engine::Handle<SavesScreenController> handle(c);
    PressBack();
    StepSeconds(0.5);
    EXPECT_EQ(m_answers, (std::vector<Answer>{Answer::Close}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(PopupEvents(), (std::vector<std::string>{"save_found_base show", "save_found_base close"}));
    // A second press must find nothing to close, so the number of answers stays at one.
    PressBack(); // nothing is registered any more
    EXPECT_EQ(m_answers.size(), 1u);
}

TEST_F(SavesScreenControllerTest, SecondLoadTapWhileTheConfirmationComesOpensOnlyOne) {
    SavesScreenController* c = Open();
    ASSERT_TRUE(Tap(c->View()->LoadBtn()));
    ASSERT_TRUE(Tap(c->View()->LoadBtn())); // still on screen while it hides under the confirmation
    StepSeconds(1.0);
    // The hidden popup and a single confirmation; a second confirmation would make three.
    EXPECT_EQ(m_canvas->ChildCount(), 2u);
    const std::vector<std::string> events = PopupEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "save_found_confirm autoshow"), 1);
}

// Each refused request must call its callback before Show returns. No Step runs between a request
// and its check, so a late answer would fail the test.
TEST_F(SavesScreenControllerTest, RequestsThatCannotShowAPopupAnswerCloseAtOnce) {
    SavesScreenController* first = Open();
    ASSERT_NE(first, nullptr);
    // One open already.
    EXPECT_EQ(SavesScreenController::Show(false, 9, {}, UIManager::GDPRCanvasTransform(), Recorder()),
              nullptr);
    EXPECT_EQ(m_answers, (std::vector<Answer>{Answer::Close}));
    // The refused request leaves the open popup in place as the current one.
    EXPECT_EQ(SavesScreenController::sCurController, first);

    // No canvas to show it on, or no template: nothing is made and the asker is not left waiting.
    engine::Object::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(m_answers.size(), 2u); // the destroyed popup answered Close too
    EXPECT_EQ(SavesScreenController::Show(false, 9, {}, nullptr, Recorder()), nullptr);
    // The first popup was made from this template, so the file has to go and the cache has to be
    // emptied too; otherwise the cached copy could still serve the request.
    std::filesystem::remove(m_resources.File("prefabs/SavesScreen.json"));
    engine::Templates::ClearCache();
    // Has to exist before the call whose message it is to catch.
    testsupport::LogCapture log;
    EXPECT_EQ(SavesScreenController::Show(false, 9, {}, UIManager::GDPRCanvasTransform(), Recorder()),
              nullptr);
    // The four in order: refused while one was open, the destroyed popup, no canvas, no template.
    EXPECT_EQ(m_answers, (std::vector<Answer>(4, Answer::Close)));
    EXPECT_TRUE(log.Contains("[UIScreenFactoryAbstract::LoadView] prefabs/SavesScreen could not be created"));
    EXPECT_EQ(m_canvas->ChildCount(), 0u);
}

// LoadView only makes the view. It stays inactive and its awake step hasn't run, so the caller can
// set it up before activating it.
TEST_F(SavesScreenControllerTest, LoadViewMakesAnInactiveViewFillingItsParent) {
    EXPECT_EQ(ViewPaths::GetViewPath("GdprScreen"), "prefabs/Screens/GdprScreen");
    EXPECT_EQ(ViewPaths::GetViewPath<SavesScreenView>(), "prefabs/SavesScreen");
    EXPECT_EQ(ViewPaths::GetViewPath<SavesRestoreConfirmPopupView>(), "prefabs/SavesRestoreConfirmPopup");
    EXPECT_EQ(ViewPaths::GetViewPath("NoSuchView"), "");

    auto* view = UIScreenFactoryAbstract::LoadView<SavesRestoreConfirmPopupView>(&m_canvas->GetTransform());
    ASSERT_NE(view, nullptr);
    engine::GameObject* go = view->GetGameObject();
    EXPECT_EQ(go->Parent(), m_canvas);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_FALSE(view->IsAwake());
    auto* rect = go->GetComponent<engine::RectTransform>();
    // Anchors from 0 to 1 with zero offsets on both corners make the view as large as its parent,
    // whatever the parent's size.
    EXPECT_EQ(rect->AnchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->AnchorMax(), (engine::Vec2{1, 1}));
    EXPECT_EQ(rect->OffsetMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->OffsetMax(), (engine::Vec2{0, 0}));
    EXPECT_EQ(go->GetTransform().LocalScale(), (engine::Vec3{1, 1, 1}));
    // These come from the template and are already set while the view is still asleep.
    EXPECT_TRUE(view->isPopup);
    EXPECT_NE(view->backgroundFaderImg, nullptr);
    EXPECT_NE(view->windowRt, nullptr);

    // A template whose root is another view is refused and not left behind.
    std::filesystem::copy_file(m_resources.File("prefabs/SavesScreen.json"),
                               m_resources.File("prefabs/SavesRestoreConfirmPopup.json"),
                               std::filesystem::copy_options::overwrite_existing);
    // This view was loaded above, so without clearing the cache the replaced file might not be
    // read at all.
    engine::Templates::ClearCache();
    const size_t children = m_canvas->ChildCount();
    EXPECT_EQ(UIScreenFactoryAbstract::LoadView<SavesRestoreConfirmPopupView>(&m_canvas->GetTransform()),
              nullptr);
    // Compared without a Step in between, so the refused object must be gone from the canvas by
    // the time LoadView returns.
    EXPECT_EQ(m_canvas->ChildCount(), children);
}

} // namespace
