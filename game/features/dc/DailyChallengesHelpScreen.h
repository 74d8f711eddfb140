#pragma once
// The two-page help popup shown the first time the player opens the daily-challenges screen: page 0 with a
// fixed picture, page 1 with the cup of the month in focus. DailyChallenges_HelpScreenController loads it
// from its template under the popups container, pages through it, marks it as seen (the key is set as soon
// as it opens, so leaving the game on page 0 does not show it again) and reports the pages to analytics
// (stage 0 "show" on page 0, stage 1 "close" when it closes). DailyChallenges_HelpScreenView is the popup.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
class FieldVisitor;
class Image;
class Sprite;
class Text;
class Toggle;
} // namespace engine

namespace quillmoor::modules::dc {

class DailyChallengesScreen_ParticlesAnim;
class DailyChallenges_HelpScreenView;

class DailyChallenges_HelpScreenController : public engine::Component {
public:
    static constexpr const char* kViewPath = "prefabs/DailyChallengesHelpScreen";
    static constexpr const char* kShownKey = "savedata_daily_challenges_help_screen_showed";
    enum class ViewStates { Page0 = 0, Page1 = 1 };

    // Shows the help unless it was shown before or is on screen; else `complete` (may be empty) at once.
    static void Show(std::shared_ptr<engine::Sprite> cupSprite, std::function<void()> complete);
    static void LoadAndShow(std::shared_ptr<engine::Sprite> cupSprite, std::function<void()> complete);
    static DailyChallenges_HelpScreenController* Current() { return sCurController; }

    void InitAndShow(DailyChallenges_HelpScreenView* view, std::shared_ptr<engine::Sprite> cupSprite,
                     std::function<void()> complete);
    void InitPage0();
    void InitPage1();
    void OnBtnClick();
    void Close();

    ViewStates CurViewState() const { return mCurViewState; }
    DailyChallenges_HelpScreenView* View() const { return mView.Get(); }

    static void ResetForTests() { sCurController = nullptr; }

protected:
    void OnDestroy() override;

private:
    static inline DailyChallenges_HelpScreenController* sCurController = nullptr;

    engine::Handle<DailyChallenges_HelpScreenView> mView;
    std::function<void()> mOnCompleteCallback;
    ViewStates mCurViewState = ViewStates::Page0;
    std::shared_ptr<engine::Sprite> mCupSprite;
};

class DailyChallenges_HelpScreenView : public ui::BaseScreen {
public:
    struct Icons {
        std::shared_ptr<engine::Sprite> FirstScreen;
        std::shared_ptr<engine::Sprite> SecondScreen; // not used: page 1 shows the month's cup
        void VisitFields(engine::FieldVisitor& v);
    };

    // [Template fields]
    engine::Handle<engine::Image> m_IconImg;
    engine::Handle<engine::Text> m_DescrText;
    engine::Handle<engine::Text> m_BtnText;
    engine::Handle<engine::Toggle> m_SectionIndicator0;
    engine::Handle<engine::Toggle> m_SectionIndicator1;
    engine::Handle<engine::Button> m_NextBtn;
    Icons m_Icons;
    engine::Handle<DailyChallengesScreen_ParticlesAnim> m_Particles0;
    engine::Handle<DailyChallengesScreen_ParticlesAnim> m_Particles1;

    engine::Image* IconImg() const { return m_IconImg.Get(); }
    engine::Text* DescrText() const { return m_DescrText.Get(); }
    engine::Text* BtnText() const { return m_BtnText.Get(); }
    engine::Toggle* SectionIndicator0() const { return m_SectionIndicator0.Get(); }
    engine::Toggle* SectionIndicator1() const { return m_SectionIndicator1.Get(); }
    engine::Button* NextBtn() const { return m_NextBtn.Get(); }
    const Icons& IconSprites() const { return m_Icons; }
    DailyChallengesScreen_ParticlesAnim* Particles0() const { return m_Particles0.Get(); }
    DailyChallengesScreen_ParticlesAnim* Particles1() const { return m_Particles1.Get(); }

    // Raised once when the screen has hidden.
    engine::Event<> OnScreenHidedEvent;

    void Show();
    void ShowView() { showScreen(nullptr); }
    void HideView(std::function<void()> complete) { hideScreen(std::move(complete)); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void setScreenType() override;
    void ScreenHided() override;
};

} // namespace quillmoor::modules::dc
