#pragma once
// One month page of the daily-challenges carousel (DailyChallengesScreen_ChallengeElem): the month's
// calendar, its count of completed days, its cup (greyed until every day is done), its chest bar and the
// play button of the selected day. The page remembers the selected day of every month for the life of the
// process, shows the play button's advertisement face for a past day that costs a rewarded advertisement,
// runs that advertisement through the progress store and raises OnPlayClickedEvent when the day may be
// played. While an advertisement is prepared the page is its wait-state element: the button's faces hide and
// its spinner turns.
//
// DailyChallengesScreen_ContentPreloader covers the screen while the pages are built.
#include <functional>
#include <memory>
#include <vector>

#include "ads/contracts/IAdPreloader.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
class CanvasGroup;
class FieldVisitor;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace engine

namespace quillmoor::ui {
class CirclePreloader;
}
namespace quillmoor::modules::tweens {
class SequenceTween;
}

namespace quillmoor::modules::dc {

class DailyChallenges_CalendarDay;
class DailyChallengesScreen_Calendar;
class DailyChallengesScreen_MonthProgressPanel;
class DailyChallengesScreen_ParticlesAnim;

class DailyChallengesScreen_ChallengeElem : public engine::Component, public ads::IAdPreloader {
public:
    struct SelectedDay {
        int Year = -1;
        int Month = -1;
        int Day = -1;
    };

    // [Template fields]
    engine::Handle<engine::RectTransform> ElemRT;
    engine::Handle<engine::RectTransform> CalendarPanelRT;
    engine::Handle<DailyChallengesScreen_Calendar> m_Calendar;
    engine::Handle<engine::Button> m_PlayBtn;
    engine::Handle<engine::GameObject> m_playBtnModePanelStandard;
    engine::Handle<engine::GameObject> m_playBtnModePanelAd;
    engine::Handle<ui::CirclePreloader> m_circlePreloader;
    engine::Handle<engine::Text> m_CompletedCounterText;
    engine::Handle<engine::Image> m_IconNonCompleted;
    engine::Handle<engine::Image> m_IconCompleted;
    engine::Handle<DailyChallengesScreen_ParticlesAnim> m_IconParticlesAnim;
    engine::Handle<DailyChallengesScreen_MonthProgressPanel> m_ChestsProgressPanel;
    engine::Handle<tweens::SequenceTween> m_CupAnimator;
    std::vector<std::shared_ptr<engine::Sprite>> m_CupSprites;         // month 1..12 in colour
    std::vector<std::shared_ptr<engine::Sprite>> m_CupSpritesDisabled; // and greyed

    // Raised with (year, month, day) when the selected day may be played.
    engine::UiEvent<int, int, int> OnPlayClickedEvent;

    // Binds the page to a month. After a won day (afterSuccessComplete) the chest bar starts one day short,
    // for the screen's chain to fill.
    void Init(int year, int month, bool afterSuccessComplete);
    DailyChallenges_CalendarDay* GetDay(int day) const;
    void SetNonCompletedState();
    void ShowGoldCup(std::function<void()> complete);
    void CheckPlayBtnMode();
    void OnDaySelected(int year, int month, int day);
    void OnClick();

    std::shared_ptr<engine::Sprite> GoldCupSprite() const;
    DailyChallengesScreen_MonthProgressPanel* ChestsProgressPanel() const {
        return m_ChestsProgressPanel.Get();
    }
    int Year() const { return m_year; }
    int Month() const { return m_month; }
    int SelectedDayOfPage() const { return m_selectedDay; }
    bool AdFaceShown() const;

    // The day last selected in each month during this run.
    static const std::vector<SelectedDay>& SelectedDays() { return s_selectedDays; }
    static void ResetForTests() { s_selectedDays.clear(); }

    // IAdPreloader
    engine::Event<ads::IAdPreloader*>& OnDestroyedEvent() override { return mOnDestroyedEvent; }
    void Lock() override {}
    void HideUI() override;
    void ShowPreloader() override;
    void HidePreloader() override;
    void ShowUI() override {}
    void Unlock() override {}
    bool IsNull() const override { return mDestroyed; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline std::vector<SelectedDay> s_selectedDays;

    engine::Event<ads::IAdPreloader*> mOnDestroyedEvent;
    int m_selectedYear = -1;
    int m_selectedMonth = -1;
    int m_selectedDay = -1;
    int m_year = 0;
    int m_month = 0;
    bool mDestroyed = false;
};

class DailyChallengesScreen_ContentPreloader : public engine::Component {
public:
    engine::Handle<ui::CirclePreloader> m_circlePreloader;
    engine::Handle<tweens::SequenceTween> m_hideSeq;

    void ShowImmediate();
    void Hide(std::function<void()> complete);

    void VisitFields(engine::FieldVisitor& v) override;

private:
    engine::CanvasGroup* CanvasGroup();

    engine::Handle<engine::CanvasGroup> m_canvasGroup;
};

} // namespace quillmoor::modules::dc
