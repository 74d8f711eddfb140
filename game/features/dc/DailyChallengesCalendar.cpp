/*
 * Fills the grid of one month and moves the selection between its cells. The calendar empties its
 * cells, fills those of the month in day order and then picks a day. A click and that first pick
 * both go through OnDaySelected, which unselects the filled cells, selects the new one and
 * notifies listeners. A cell keeps just its date and selection flag and draws the rest from
 * DailyChallengesDataManager. Lookup and selection work on the list of filled cells, so InitDays
 * has to run before them.
 */
#include "features/dc/DailyChallengesCalendar.h"

#include <array>

#include "core/loca/LocalizationManager.h"
#include "engine/base/DateTime.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/dc/DailyCalendarModel.h"
#include "features/dc/DailyChallengesDataManager.h"

namespace quillmoor::modules::dc {

namespace {

// A part the template leaves unset is skipped, so a cell works without some of its states.
void Show(const engine::Handle<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* go = part.Get()) {
        go->SetActive(shown);
    }
}

// Serves the log line in InitDays; the header shown to players uses localized texts.
const char* DayName(int dayOfWeek) {
    static constexpr const char* kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
    return dayOfWeek >= 0 && dayOfWeek <= 6 ? kNames[dayOfWeek] : kNames[0];
}

} // namespace

// [Cell]

void DailyChallenges_CalendarDay::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_UnselectedState", m_UnselectedState);
    v.Field("m_SelectedState", m_SelectedState);
    v.Field("m_CompletedState", m_CompletedState);
    v.Field("m_FutureState", m_FutureState);
    v.Field("m_CompletedSelectedState", m_CompletedSelectedState);
    v.Field("m_UnSelectedProgressObj", m_UnSelectedProgressObj);
    v.Field("m_SelectedProgressObj", m_SelectedProgressObj);
    v.Field("m_SelectedProgressImg", m_SelectedProgressImg);
    v.Field("m_UnselectedProgressImg", m_UnselectedProgressImg);
    v.Field("m_TextsList", m_TextsList);
}

void DailyChallenges_CalendarDay::Awake() {
    mBtn = engine::Handle<engine::Button>(GetComponent<engine::Button>());
    if (engine::Button* b = mBtn.Get()) {
        // Removing before adding keeps a single registration if Awake runs again, so one click
        // raises one event.
        b->onClick.RemoveListener(this, &DailyChallenges_CalendarDay::OnClick);
        b->onClick.AddListener(this, &DailyChallenges_CalendarDay::OnClick);
    }
}

void DailyChallenges_CalendarDay::OnClick() {
    OnSelectEvent.Invoke(this);
}

// Null when the part is unset or has no RectTransform; the medal animation accepts a null target.
engine::RectTransform* DailyChallenges_CalendarDay::UnSelectedRT() const {
    engine::GameObject* go = m_UnselectedState.Get();
    return go ? go->GetComponent<engine::RectTransform>() : nullptr;
}

bool DailyChallenges_CalendarDay::StateShown(const engine::Handle<engine::GameObject>& part) const {
    const engine::GameObject* go = part.Get();
    return go && go->ActiveSelf();
}

// Today's midnight is not after now, so today is playable. At 09:00 on the 10th, day 10 gives
// false and day 11 gives true until the next midnight.
bool DailyChallenges_CalendarDay::IsFuture() const {
    return DailyChallengesDataManager::NowDate() < engine::DateTime::FromParts(mYear, mMonth, mDay);
}

// Clears all seven parts so that the setters called afterwards need only show what applies.
void DailyChallenges_CalendarDay::HideAllStates() {
    for (const engine::Handle<engine::GameObject>* part :
         {&m_UnselectedState, &m_SelectedState, &m_CompletedState, &m_FutureState, &m_CompletedSelectedState,
          &m_UnSelectedProgressObj, &m_SelectedProgressObj}) {
        Show(*part, false);
    }
}

void DailyChallenges_CalendarDay::Init(int year, int month, int day) {
    GetGameObject()->SetActive(true);
    mYear = year;
    mMonth = month;
    mDay = day;
    // Cells are reused from month to month, so the flag is cleared before the redraw; otherwise a
    // selection from the month shown before would carry over.
    mIsSelected = false;
    Reinit();
}

// Redraws the whole cell from its date, its flag and the stored progress. Hiding comes first
// because the branches below only show parts. Each branch also sets whether the button can be
// clicked, which undoes what an earlier use of the cell left behind.
void DailyChallenges_CalendarDay::Reinit() {
    const std::string number = engine::ToText(mDay);
    for (engine::Handle<engine::Text>& text : m_TextsList) {
        if (engine::Text* t = text.Get()) {
            t->SetText(number);
        }
    }
    HideAllStates();
    if (IsFuture()) {
        SetFutureDay();
    } else {
        SetActiveDay();
    }
}

void DailyChallenges_CalendarDay::SetFutureDay() {
    Show(m_FutureState, true);
    if (engine::Button* b = mBtn.Get()) {
        b->SetInteractable(false);
    }
}

void DailyChallenges_CalendarDay::SetActiveDay() {
    if (engine::Button* b = mBtn.Get()) {
        b->SetInteractable(true);
    }
    SetProgress();
}

// Expects the parts to be hidden already, as Reinit leaves them. Progress 0 shows just the
// selected or unselected state; 0.4 adds both progress objects and fills both images to 0.4,
// whichever state is shown; 1 or more shows the completed state, plus the ring when selected.
void DailyChallenges_CalendarDay::SetProgress() {
    const float progress = DailyChallengesDataManager::GetDayProgress(mYear, mMonth, mDay);
    if (progress < 1.0f) {
        Show(mIsSelected ? m_SelectedState : m_UnselectedState, true);
        if (progress > 0) {
            Show(m_UnSelectedProgressObj, true);
            Show(m_SelectedProgressObj, true);
            for (engine::Handle<engine::Image>* img : {&m_SelectedProgressImg, &m_UnselectedProgressImg}) {
                if (engine::Image* i = img->Get()) {
                    i->SetFillAmount(progress);
                }
            }
        }
        return;
    }
    Show(m_CompletedState, true);
    if (mIsSelected) {
        Show(m_CompletedSelectedState, true);
    }
}

void DailyChallenges_CalendarDay::Select() {
    if (IsFuture()) {
        return;
    }
    mIsSelected = true;
    Reinit();
}

// Redraws even when the cell was not selected, so the cell also picks up progress stored since its
// last redraw.
void DailyChallenges_CalendarDay::Unselect() {
    if (IsFuture()) {
        return;
    }
    mIsSelected = false;
    Reinit();
}

// Changes the visible parts alone: the selection flag and the stored progress stay as they are, so
// the next Reinit brings back the real look. The caller uses that to turn the cell completed when
// the medal lands. The progress objects need no hiding for a completed day, since SetProgress
// shows them only below 1.
void DailyChallenges_CalendarDay::SetPreCompleteAnimState() {
    Show(m_SelectedState, false);
    Show(m_CompletedState, false);
    Show(m_CompletedSelectedState, false);
    Show(m_UnselectedState, true);
}

void DailyChallenges_CalendarDay::SetEmpty() {
    GetGameObject()->SetActive(true);
    HideAllStates();
    for (engine::Handle<engine::Text>& text : m_TextsList) {
        if (engine::Text* t = text.Get()) {
            t->SetText("");
        }
    }
    if (engine::Button* b = mBtn.Get()) {
        b->SetInteractable(false);
    }
    // Day 0 marks a cell that stands for no date; Init gives it one again.
    mDay = 0;
    mIsSelected = false;
}

// [Calendar]

void DailyChallengesScreen_Calendar::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_MontAndYearText", m_MontAndYearText);
    v.Field("m_DaysList", m_DaysList);
    v.Field("m_WeekDaysTexts", m_WeekDaysTexts);
}

// The order matters: ClearAll drops the previous month's cells, InitDays fills the list that
// GetDay reads, and only then can a day be selected. A requested day that is completed or has no
// cell leaves the choice to SelectActiveDay.
void DailyChallengesScreen_Calendar::Init(int year, int month, int selectedDay) {
    mYear = year;
    mMonth = month;
    ClearAll();
    InitDays();
    bool selected = false;
    if (selectedDay > 0) {
        if (DailyChallenges_CalendarDay* cell = GetDay(selectedDay)) {
            if (DailyChallengesDataManager::GetDayProgress(year, month, selectedDay) < 1.0f) {
                OnDaySelected(cell);
                selected = true;
            }
        }
    }
    if (!selected) {
        SelectActiveDay();
    }
}

// Empties every cell of the grid, not just those in the new month. When a month starting in column
// 3 goes from 31 days to 30, cell 33 would otherwise keep showing day 31.
void DailyChallengesScreen_Calendar::ClearAll() {
    mInitedDays.clear();
    for (engine::Handle<DailyChallenges_CalendarDay>& cell : m_DaysList) {
        if (DailyChallenges_CalendarDay* c = cell.Get()) {
            c->SetEmpty();
        }
    }
}

// Copies at most seven entries into the fixed-size array the model takes; a shorter list leaves
// the remaining entries at 0.
std::pair<int, int>
DailyChallengesScreen_Calendar::GetDayCellStartEndIndexes(const std::vector<int>& weekDaysOrdered) const {
    std::array<int, 7> ordered{};
    for (size_t k = 0; k < ordered.size() && k < weekDaysOrdered.size(); ++k) {
        ordered[k] = weekDaysOrdered[k];
    }
    const DailyCalendarModel::CellRange range =
        DailyCalendarModel::DayCellStartEndIndexes(mYear, mMonth, ordered);
    return {range.first, range.last};
}

void DailyChallengesScreen_Calendar::InitDays() {
    const int firstDay = DailyChallengesDataManager::FirstDayOfWeek();
    engine::Log::Info(engine::Format("[Calendar] first day of a week: {0}", DayName(firstDay)));
    const std::array<int, 7> ordered = DailyCalendarModel::OrderedWeekDays(firstDay);
    // Stops at the shorter of the two lists, so a header with fewer than seven texts is filled as
    // far as it goes.
    for (size_t k = 0; k < m_WeekDaysTexts.size() && k < ordered.size(); ++k) {
        if (engine::Text* t = m_WeekDaysTexts[k].Get()) {
            t->SetText(LocalizationManager::GetLoca(DailyCalendarModel::WeekDayKey(ordered[k])));
        }
    }
    if (engine::Text* title = m_MontAndYearText.Get()) {
        title->SetText(engine::Format(
            "{0} {1}", LocalizationManager::GetLoca(engine::Format("key_month_{0}", mMonth)), mYear));
    }
    // A month outside 1 to 12 has no days to lay out. The filled list stays empty, so GetDay
    // returns null and no day gets selected.
    if (mMonth < 1 || mMonth > 12) {
        return;
    }
    const auto [first, last] = GetDayCellStartEndIndexes({ordered.begin(), ordered.end()});
    const int days = engine::DateTime::DaysInMonth(mYear, mMonth);
    for (int day = 1; day <= days; ++day) {
        // With day 1 in column 3, day 1 takes cell 3 and day 30 takes cell 32.
        const size_t index = static_cast<size_t>(first + day - 1);
        DailyChallenges_CalendarDay* cell = index < m_DaysList.size() ? m_DaysList[index].Get() : nullptr;
        if (!cell) {
            engine::Log::Error(
                engine::Format("[Calendar] no cell {0} for day {1}", static_cast<int>(index), day));
            // Stopping at the first gap keeps entry k of the list equal to day k + 1. Skipping
            // just this day would shift each later one, and GetDay would return the wrong cell.
            break;
        }
        cell->Init(mYear, mMonth, day);
        // The same cell is filled again for other months, so the listener is removed first to keep
        // one call per click.
        cell->OnSelectEvent.RemoveListener(this, &DailyChallengesScreen_Calendar::OnDaySelected);
        cell->OnSelectEvent.AddListener(this, &DailyChallengesScreen_Calendar::OnDaySelected);
        mInitedDays.push_back(cell);
    }
    (void)last;
}

// Takes a cell that is not null; the callers here check GetDay's result first. Listeners are told
// last, when the cells are already redrawn.
void DailyChallengesScreen_Calendar::OnDaySelected(DailyChallenges_CalendarDay* cell) {
    for (DailyChallenges_CalendarDay* c : mInitedDays) {
        c->Unselect();
    }
    cell->Select();
    OnDaySelectedEvent.Invoke(cell->Year(), cell->Month(), cell->Day());
}

DailyChallenges_CalendarDay* DailyChallengesScreen_Calendar::GetDay(int day) const {
    // The list holds just the filled cells, so a day past its end gives null, as does day 0.
    return day >= 1 && day <= static_cast<int>(mInitedDays.size()) ? mInitedDays[static_cast<size_t>(day - 1)]
                                                                   : nullptr;
}

int DailyChallengesScreen_Calendar::SelectedDay() const {
    for (const DailyChallenges_CalendarDay* c : mInitedDays) {
        if (c->IsSelected()) {
            return c->Day();
        }
    }
    return 0;
}

// Gathers the dates and progress lookups the model needs and applies its answer.
void DailyChallengesScreen_Calendar::SelectActiveDay() {
    const engine::DateTime now = DailyChallengesDataManager::NowDate();
    DailyCalendarModel::Query q;
    q.year = mYear;
    q.month = mMonth;
    // Counts the cells actually filled rather than the days of the month, so the model can't pick
    // a day that has no cell.
    q.daysInMonth = static_cast<int>(mInitedDays.size());
    q.nowYear = now.Year();
    q.nowMonth = now.Month();
    q.selectedYear = DailyChallengesDataManager::SelectedYear();
    q.selectedMonth = DailyChallengesDataManager::SelectedMonth();
    q.selectedDay = DailyChallengesDataManager::SelectedDay();
    const int year = mYear, month = mMonth;
    q.progress = [year, month](int day) {
        return DailyChallengesDataManager::GetDayProgress(year, month, day);
    };
    q.active = [year, month](int day) {
        return DailyChallengesDataManager::GetDayInfo(year, month, day).Active;
    };
    // The model's 0 for no day makes GetDay return null: nothing is selected and no event is
    // raised.
    if (DailyChallenges_CalendarDay* cell = GetDay(DailyCalendarModel::ActiveDayToSelect(q))) {
        OnDaySelected(cell);
    }
}

} // namespace quillmoor::modules::dc
