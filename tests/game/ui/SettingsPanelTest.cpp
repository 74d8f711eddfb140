// The settings slide panel on its shipped view: the spinning button and the panel sliding in step, the button
// locked until its turn ends, the switches prepared on every opening (without events) and hidden with the
// configuration's sound switch off, and the switches' events and stored settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "core/state/GlobalGameData.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/SettingsPanel.h"
#include "ui/toolkit/ButtonWidgets.h"

using quillmoor::services::GameEventsAnalyticsManager;
using quillmoor::ui::SettingsPanel;
using quillmoor::ui::ToggleBtn;

namespace {

// Builds the shipped settings view and gives the tests short ways to read its angle, its position,
// its button and the events it reported.
class SettingsPanelTest : public popuptest::PopupTest {
protected:
    // Writes the configuration before the view is created, so the panel finds the sound switch at
    // whatever moment it reads it. Returns null if the prefab cannot be built, which the callers
    // check.
    SettingsPanel* Make(int soundsAndMusicActive) {
        WriteConfig("{\"SoundsAndMusicActive\": " + std::to_string(soundsAndMusicActive) + "}");
        engine::GameObject* view = engine::Templates::Instantiate("prefabs/SettingsPanel", m_canvas);
        EXPECT_NE(view, nullptr) << engine::Templates::LastError();
        Step();
        return view ? view->GetComponent<SettingsPanel>() : nullptr;
    }
    // The angle is in degrees and is not wrapped, so a full turn reads 360 or -360 and the sign
    // tells opening from closing.
    static float Turn(SettingsPanel* p) { return p->settingsBtn->GetTransform().LocalRotationZ(); }
    static engine::Vec2 Pos(SettingsPanel* p) {
        return p->settingsSlidePanel->GetGameObject()
            ->GetComponent<engine::RectTransform>()
            ->AnchoredPosition();
    }
    static engine::Button* Btn(SettingsPanel* p) { return p->settingsBtn->Btn(); }
    // Reduces the recorded events to those named "settings", each as "type status" in the order
    // they were sent. A missing parameter becomes empty text, so an incomplete event shows up as a
    // mismatch instead of an exception.
    static std::vector<std::string> SettingsEvents() {
        std::vector<std::string> out;
        for (auto& e : GameEventsAnalyticsManager::Recorded()) {
            if (e.name == "settings") {
                out.push_back(e.parameters.value("type", "") + " " + e.parameters.value("status", ""));
            }
        }
        return out;
    }
};

// Opening and closing each take 0.3 s, and the state changes at the press, not at the end of the
// slide.
TEST_F(SettingsPanelTest, APressSpinsTheButtonAndSlidesThePanelTogetherAndClosingSpinsBack) {
    SettingsPanel* panel = Make(1);
    ASSERT_NE(panel, nullptr);
    const engine::Vec2 hide = panel->settingsSlidePanel->hidePos;
    const engine::Vec2 show = panel->settingsSlidePanel->showPos;
    EXPECT_EQ(Pos(panel), hide) << "closed at first";
    EXPECT_EQ(panel->CurrentState(), SettingsPanel::States::Closed);

    ASSERT_TRUE(Tap(Btn(panel))); // the press, then one frame of the 0.3 s
    EXPECT_FALSE(Btn(panel)->Interactable());
    EXPECT_EQ(panel->CurrentState(), SettingsPanel::States::Opened);
    Step(9); // 0.15 s in
    EXPECT_NEAR(Turn(panel), 180, 1);
    // The tolerance is a tenth of the way. It is positive only while hidePos lies above showPos,
    // so a view with the two exchanged fails here.
    EXPECT_NEAR(Pos(panel).y, (hide.y + show.y) / 2, (hide.y - show.y) * 0.1f);
    // Tap returns true for a locked button as well, so it shows that the tap landed and not that
    // the button acted; the unchanged state on the next line shows that.
    ASSERT_TRUE(Tap(Btn(panel))) << "a press during the turn does nothing";
    EXPECT_EQ(panel->CurrentState(), SettingsPanel::States::Opened);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Turn(panel), 360);
    EXPECT_EQ(Pos(panel), show);
    EXPECT_TRUE(Btn(panel)->Interactable()) << "usable again once the turn has ended";

    ASSERT_TRUE(Tap(Btn(panel)));
    Step(9);
    // The closing turn counts from 0 and not from the 360 where opening ended; between 360 and
    // -360 the middle would be 0.
    EXPECT_NEAR(Turn(panel), -180, 1) << "closing turns the other way";
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Turn(panel), -360);
    EXPECT_EQ(Pos(panel), hide);
    EXPECT_EQ(panel->CurrentState(), SettingsPanel::States::Closed);
}

// Runs with the configuration's sound switch off and on. The sound and music switches are set from
// the stored values either way, even while they are hidden.
TEST_F(SettingsPanelTest, OpeningSetsTheSwitchesWithoutEventsAndHidesSoundAndMusicWhenTheyAreOff) {
    for (int active : {0, 1}) {
        SCOPED_TRACE(active);
        GameConfig::ResetForTests();
        // The stored values are mixed, off, on and off, so switches that ignored them and shared
        // one default would fail.
        GlobalGameData::SetSoundsEnabled(false);
        GlobalGameData::SetMusicEnabled(true);
        GlobalGameData::SetVibrationEnabled(false);
        // Clears the events of the turn before, so the empty list below speaks for this opening
        // alone.
        GameEventsAnalyticsManager::ResetForTests();
        SettingsPanel* panel = Make(active);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(Tap(Btn(panel)));
        StepSeconds(0.4);
        EXPECT_FALSE(panel->soundsToggle->IsOn());
        EXPECT_TRUE(panel->musicToggle->IsOn());
        EXPECT_FALSE(panel->vibroToggle->IsOn());
        EXPECT_EQ(panel->soundsToggle->GetGameObject()->ActiveSelf(), active == 1);
        EXPECT_EQ(panel->musicToggle->GetGameObject()->ActiveSelf(), active == 1);
        EXPECT_TRUE(panel->vibroToggle->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(SettingsEvents().empty());
        engine::Object::DestroyImmediate(panel->GetGameObject());
    }
}

TEST_F(SettingsPanelTest, SwitchingReportsAndStoresEachSetting) {
    GlobalGameData::SetSoundsEnabled(true);
    GlobalGameData::SetMusicEnabled(true);
    GlobalGameData::SetVibrationEnabled(true);
    SettingsPanel* panel = Make(1);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Tap(Btn(panel)));
    StepSeconds(0.4);
    for (ToggleBtn* t : {panel->soundsToggle.Get(), panel->musicToggle.Get(), panel->vibroToggle.Get()}) {
        // OnBtn is the button shown while a setting is on, so tapping it switches the setting off;
        // OffBtn below does the reverse.
        ASSERT_TRUE(Tap(t->OnBtn.Get()));
        StepSeconds(0.2);
    }
    EXPECT_EQ(SettingsEvents(), (std::vector<std::string>{"sounds off", "music off", "vibro off"}));
    EXPECT_FALSE(GlobalGameData::SoundsEnabled());
    EXPECT_FALSE(GlobalGameData::MusicEnabled());
    EXPECT_FALSE(GlobalGameData::VibrationEnabled());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(m_store->GetInt("quillmoor_sounds_on", -1), 0);
    ASSERT_TRUE(Tap(panel->vibroToggle->OffBtn.Get()));
    EXPECT_TRUE(GlobalGameData::VibrationEnabled());
    EXPECT_EQ(SettingsEvents().back(), "vibro on");
}

} // namespace
