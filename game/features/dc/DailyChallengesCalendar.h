#pragma once
// The month calendar of a daily-challenges page: DailyChallengesScreen_Calendar is the grid of one month
// (the week header in the culture's order, the title, at least 37 cells), DailyChallenges_CalendarDay one
// cell. A cell's look is recomputed from the progress store on every Reinit: a future day (not clickable),
// a day not completed (selected or not, with a fill bar when it was partly played) or a completed day
// (with the selected ring when it is the selected one). Dates are the device's local dates.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
class FieldVisitor;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace quillmoor::modules::dc {

class DailyChallenges_CalendarDay : public engine::Component {
public:
    // [Template fields] The seven state parts, each shown or hidden by the cell.
    engine::Handle<engine::GameObject> m_UnselectedState;
    engine::Handle<engine::GameObject> m_SelectedState;
    engine::Handle<engine::GameObject> m_CompletedState;
    engine::Handle<engine::GameObject> m_FutureState;
    engine::Handle<engine::GameObject> m_CompletedSelectedState;
    engine::Handle<engine::GameObject> m_UnSelectedProgressObj;
    engine::Handle<engine::GameObject> m_SelectedProgressObj;
    engine::Handle<engine::Image> m_SelectedProgressImg;
    engine::Handle<engine::Image> m_UnselectedProgressImg;
    std::vector<engine::Handle<engine::Text>> m_TextsList; // show the day number

    // Raised with the cell when its button is clicked.
    engine::UiEvent<DailyChallenges_CalendarDay*> OnSelectEvent;

    int Year() const { return mYear; }
    int Month() const { return mMonth; }
    int Day() const { return mDay; }
    bool IsSelected() const { return mIsSelected; }
    // Where the medal lands.
    engine::RectTransform* UnSelectedRT() const;

    void Init(int year, int month, int day);
    void Reinit();
    // A cell outside the month: shown, every state part hidden.
    void SetEmpty();
    // Nothing for a future day.
    void Select();
    void Unselect();
    // The look of a day not yet completed, before the medal lands on it.
    void SetPreCompleteAnimState();
    void SetFutureDay();
    void SetActiveDay();
    void SetProgress();

    // Whether the cell lies after now (midnight at the start of its day).
    bool IsFuture() const;
    bool StateShown(const engine::Handle<engine::GameObject>& part) const;
    engine::Button* Btn() const { return mBtn.Get(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnClick();
    void HideAllStates();

    int mYear = 0;
    int mMonth = 0;
    int mDay = 0;
    engine::Handle<engine::Button> mBtn;
    bool mIsSelected = false;
};

class DailyChallengesScreen_Calendar : public engine::Component {
public:
    // [Template fields]
    engine::Handle<engine::Text> m_MontAndYearText;
    std::vector<engine::Handle<DailyChallenges_CalendarDay>> m_DaysList; // reading order, 37 or more
    std::vector<engine::Handle<engine::Text>> m_WeekDaysTexts;           // the header, left to right

    // Raised with (year, month, day) when a day becomes selected.
    engine::UiEvent<int, int, int> OnDaySelectedEvent;

    // Shows the month and selects `selectedDay` when it is above 0 and not completed, else the day
    // SelectActiveDay picks.
    void Init(int year, int month, int selectedDay);
    void InitDays();
    void ClearAll();
    void SelectActiveDay();
    void OnDaySelected(DailyChallenges_CalendarDay* cell);
    // The cell of `day` of the month shown; null outside it.
    DailyChallenges_CalendarDay* GetDay(int day) const;
    // The cell indexes of day 1 and of the month's last day.
    std::pair<int, int> GetDayCellStartEndIndexes(const std::vector<int>& weekDaysOrdered) const;

    int Year() const { return mYear; }
    int Month() const { return mMonth; }
    // The selected cell's day, 0 when none.
    int SelectedDay() const;
    const std::vector<DailyChallenges_CalendarDay*>& InitedDays() const { return mInitedDays; }

    void VisitFields(engine::FieldVisitor& v) override;

private:
    int mYear = 0;
    int mMonth = 0;
    std::vector<DailyChallenges_CalendarDay*> mInitedDays; // entry k is day k + 1
};

} // namespace quillmoor::modules::dc
