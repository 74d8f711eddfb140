// The no-internet banner on its shipped template, behind a connectivity checker that finds no network.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "core/net/InternetChecker.h"
#include "engine/ui/Text.h"
#include "ui/NoInternetPanelView.h"
#include "ui/toolkit/ViewSpawner.h"

using quillmoor::ui::NoInternetPanelView;
using quillmoor::ui::ViewSpawner;

namespace {

class NoInternetPanelViewTest : public popuptest::PopupTest {
protected:
    NoInternetPanelViewTest() {
        InternetChecker::ResetForTests();
        InternetChecker::SetNetworkReachability([] { return false; }); // every check fails at once
    }
    ~NoInternetPanelViewTest() override {
        m_runtime.reset();
        InternetChecker::ResetForTests();
    }

    // The banner as the services root carries it: spawned from its template on a canvas of its own.
    NoInternetPanelView* MakePanel() {
        engine::GameObject* canvas = engine::GameObject::Create("NoInternetCanvas");
        canvas->SetActive(false);
        canvas->AddComponent<engine::RectTransform>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetMatchWidthOrHeight(0.5f);
        canvas->AddComponent<engine::Canvas>()->SetSortingOrder(950);
        canvas->AddComponent<ViewSpawner>()->viewPath = "prefabs/NoInternetPanel";
        canvas->SetActive(true);
        engine::GameObject* view = canvas->GetComponent<ViewSpawner>()->View();
        return view ? view->GetComponent<NoInternetPanelView>() : nullptr;
    }
    static InternetChecker* MakeChecker() {
        return engine::GameObject::Create("InternetChecker")->AddComponent<InternetChecker>();
    }
    static float Y(NoInternetPanelView* panel) { return panel->checkConnectionPanel->AnchoredPosition().y; }
};

TEST_F(NoInternetPanelViewTest, FailedCheckSlidesTheBannerInWithTheTextStaysThenSlidesOut) {
    InternetChecker* checker = MakeChecker();
    NoInternetPanelView* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->AttachedChecker(), checker);
    const float shown = panel->ShownPosition().y;
    const float hidden = panel->HiddenPosition().y;
    EXPECT_FLOAT_EQ(hidden - shown, 2 * panel->checkConnectionPanel->Size().y);
    EXPECT_FALSE(panel->IsShowing());

    for (int i = 0; i < 10 && !panel->IsShowing(); ++i) {
        Step(); // until the first check has failed
    }
    ASSERT_TRUE(panel->IsShowing());
    EXPECT_EQ(panel->checkConnectionPanelText->GetText(), "No internet connection");
    Step(15);
    EXPECT_NEAR(Y(panel), (shown + hidden) / 2, (hidden - shown) * 0.05f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Y(panel), shown);
    StepSeconds(3.8); // 4.3 s in: still there
    EXPECT_FLOAT_EQ(Y(panel), shown);
    EXPECT_TRUE(panel->IsShowing());
    StepSeconds(0.8);
    EXPECT_FLOAT_EQ(Y(panel), hidden);
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_FALSE(panel->checkConnectionPanel->GetGameObject()->ActiveSelf());
}

TEST_F(NoInternetPanelViewTest, BannerFindsACheckerThatComesLaterAndLetsGoWhenDestroyed) {
    NoInternetPanelView* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->AttachedChecker(), nullptr);
    Step();
    InternetChecker* checker = MakeChecker();
    Step();
    EXPECT_EQ(panel->AttachedChecker(), checker);

    // The text given is the text shown, also on the banner's first show; a second show while it shows
    // changes nothing.
    InternetChecker::ShowWarningPanel("Offline");
    EXPECT_TRUE(panel->IsShowing());
    Step();
    EXPECT_EQ(panel->checkConnectionPanelText->GetText(), "Offline");
    InternetChecker::ShowWarningPanel("Again");
    EXPECT_EQ(panel->checkConnectionPanelText->GetText(), "Offline");

    engine::Object::DestroyImmediate(panel->GetGameObject());
    InternetChecker::ShowWarningPanel("Nobody to show it"); // the checker no longer holds the banner
    StepSeconds(21);                                        // and its next failed checks show nothing
    EXPECT_EQ(InternetChecker::Instance(), checker);
}

} // namespace
