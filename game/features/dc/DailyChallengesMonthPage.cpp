/*
 * Drives one month's page of the calendar and the preloader laid over the content. Init binds the
 * page to a month and can be called again to rebind it. A day picked in the calendar arrives in
 * OnDaySelected, which records it in s_selectedDays, enables the play button and lets
 * CheckPlayBtnMode choose the button's face. A press goes through the data manager's advertisement
 * check before OnPlayClickedEvent passes the day on. ShowGoldCup and the preloader's Hide both run
 * their callback after a sequence, or at once when the template has none.
 */
#include "features/dc/DailyChallengesMonthPage.h"

#include <algorithm>

#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/RenderFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/dc/DailyChallengesAnims.h"
#include "features/dc/DailyChallengesCalendar.h"
#include "features/dc/DailyChallengesDataManager.h"
#include "features/dc/DailyChallengesMonthProgress.h"
#include "ui/toolkit/CirclePreloader.h"
#include "ui/toolkit/SequenceTween.h"

namespace quillmoor::modules::dc {

namespace {

void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) {
        g->SetActive(active);
    }
}

// Months count from 1 and the list from 0, so month 3 takes index 2. Month 0, or a month beyond
// the end of a short list, gives null instead of reading outside the list.
std::shared_ptr<engine::Sprite> SpriteOf(const std::vector<std::shared_ptr<engine::Sprite>>& list,
                                         int month) {
    return month >= 1 && static_cast<size_t>(month) <= list.size() ? list[static_cast<size_t>(month - 1)]
                                                                   : nullptr;
}

} // namespace

void DailyChallengesScreen_ChallengeElem::VisitFields(engine::FieldVisitor& v) {
    v.Field("ElemRT", ElemRT);
    v.Field("CalendarPanelRT", CalendarPanelRT);
    v.Field("m_Calendar", m_Calendar);
    v.Field("m_PlayBtn", m_PlayBtn);
    v.Field("m_playBtnModePanelStandard", m_playBtnModePanelStandard);
    v.Field("m_playBtnModePanelAd", m_playBtnModePanelAd);
    v.Field("m_circlePreloader", m_circlePreloader);
    v.Field("m_CompletedCounterText", m_CompletedCounterText);
    v.Field("m_IconNonCompleted", m_IconNonCompleted);
    v.Field("m_IconCompleted", m_IconCompleted);
    v.Field("m_IconParticlesAnim", m_IconParticlesAnim);
    v.Field("m_ChestsProgressPanel", m_ChestsProgressPanel);
    v.Field("m_CupAnimator", m_CupAnimator);
    v.Field("m_CupSprites", m_CupSprites);
    v.Field("m_CupSpritesDisabled", m_CupSpritesDisabled);
}

void DailyChallengesScreen_ChallengeElem::Awake() {
    if (engine::Button* play = m_PlayBtn.Get()) {
        play->onClick.RemoveListener(this, &DailyChallengesScreen_ChallengeElem::OnClick);
        play->onClick.AddListener(this, &DailyChallengesScreen_ChallengeElem::OnClick);
    }
}

void DailyChallengesScreen_ChallengeElem::OnDestroy() {
    // Set before the event is raised, so listeners already find the page marked as destroyed.
    mDestroyed = true;
    mOnDestroyedEvent.Raise(this);
}

void DailyChallengesScreen_ChallengeElem::Init(int year, int month, bool afterSuccessComplete) {
    // An earlier ShowGoldCup may have left the cup at the end of its sequence, so a rebound page
    // starts from the reset values.
    if (tweens::SequenceTween* cup = m_CupAnimator.Get()) {
        cup->ResetValues();
    }
    m_year = year;
    m_month = month;
    // Makes the panel fill what is left below its own position: an element 1000 high with the
    // panel at y -300 gives a height of 700.
    if (engine::RectTransform* panel = CalendarPanelRT.Get(); panel && ElemRT) {
        panel->SetSizeWithCurrentAnchors(engine::Axis::Vertical,
                                         ElemRT->Size().y + panel->AnchoredPosition().y);
    }
    // Brings back the day picked earlier for this month. With no entry, the fields keep the
    // selection of the month shown before, which is why later code compares year and month before
    // using the day.
    for (const SelectedDay& d : s_selectedDays) {
        if (d.Year == year && d.Month == month) {
            m_selectedYear = d.Year;
            m_selectedMonth = d.Month;
            m_selectedDay = d.Day;
        }
    }
    if (DailyChallengesScreen_ParticlesAnim* sparkles = m_IconParticlesAnim.Get()) {
        sparkles->GetGameObject()->SetActive(false);
    }
    // The button stays disabled until OnDaySelected enables it. This must come before the
    // calendar's Init, so that a selection raised from there is not undone.
    if (engine::Button* play = m_PlayBtn.Get()) {
        play->GetGameObject()->SetActive(false);
        play->SetInteractable(false);
    }
    if (DailyChallengesScreen_Calendar* calendar = m_Calendar.Get()) {
        calendar->OnDaySelectedEvent.RemoveListener(this,
                                                    &DailyChallengesScreen_ChallengeElem::OnDaySelected);
        calendar->OnDaySelectedEvent.AddListener(this, &DailyChallengesScreen_ChallengeElem::OnDaySelected);
        // A selection left over from another month is passed as -1, not as a day number that would
        // mean something else here.
        const bool thisMonth = m_selectedYear == year && m_selectedMonth == month;
        calendar->Init(year, month, thisMonth ? m_selectedDay : -1);
    }
    int completed = 0, all = 0;
    DailyChallengesDataManager::GetCompletedDaysInMonth(year, month, completed, all);
    if (engine::Text* counter = m_CompletedCounterText.Get()) {
        counter->SetText(engine::Format("{0}/{1}", completed, all));
    }
    engine::Image* grey = m_IconNonCompleted.Get();
    engine::Image* gold = m_IconCompleted.Get();
    // The two conditions are opposites, so one cup shows at a time: 30 of 31 days gives the grey
    // one, 31 of 31 the gold one.
    if (grey) {
        grey->SetSprite(SpriteOf(m_CupSpritesDisabled, month));
        grey->GetGameObject()->SetActive(completed < all);
    }
    if (gold) {
        gold->SetSprite(SpriteOf(m_CupSprites, month));
        gold->GetGameObject()->SetActive(completed >= all);
    }
    if (completed >= all) {
        if (DailyChallengesScreen_ParticlesAnim* sparkles = m_IconParticlesAnim.Get()) {
            sparkles->StartAnimate();
        }
        // The cup's sequence was reset above and is not played on this path, so full opacity is
        // set directly.
        if (gold) {
            gold->SetAlpha(1);
        }
    }
    if (DailyChallengesScreen_MonthProgressPanel* panel = m_ChestsProgressPanel.Get()) {
        // With the flag set, the chest progress starts one day back, at 6 when 7 days are
        // completed, while the counter text above already reads 7.
        panel->Init(afterSuccessComplete ? completed - 1 : completed, GlobalGameData::DC_ChestDaysCounts());
    }
    if (engine::Button* play = m_PlayBtn.Get()) {
        play->GetGameObject()->SetActive(true);
    }
    // Needed even when no day was selected, since the button's two faces may still be as the
    // previous month left them.
    CheckPlayBtnMode();
}

DailyChallenges_CalendarDay* DailyChallengesScreen_ChallengeElem::GetDay(int day) const {
    DailyChallengesScreen_Calendar* calendar = m_Calendar.Get();
    return calendar ? calendar->GetDay(day) : nullptr;
}

// Keeps one entry per month: the old one is matched by year and month, not by day, so picking the
// 5th and then the 9th leaves just the 9th. Init reads the entry back when a page is bound to that
// month again.
void DailyChallengesScreen_ChallengeElem::OnDaySelected(int year, int month, int day) {
    std::erase_if(s_selectedDays,
                  [year, month](const SelectedDay& d) { return d.Year == year && d.Month == month; });
    s_selectedDays.push_back({year, month, day});
    m_selectedYear = year;
    m_selectedMonth = month;
    m_selectedDay = day;
    if (engine::Button* play = m_PlayBtn.Get()) {
        play->SetInteractable(true);
    }
    CheckPlayBtnMode();
}

void DailyChallengesScreen_ChallengeElem::CheckPlayBtnMode() {
    // Only a day of the page's own month decides: a page rebound to a month with nothing to select still
    // holds the selection of the month it showed before, and no selection at all is no advertisement.
    const bool ownDay = m_selectedYear == m_year && m_selectedMonth == m_month && m_selectedDay > 0;
    // The ownDay test comes first, so the data manager is not asked about a day of another month.
    const bool forAd =
        ownDay && DailyChallengesDataManager::IsDayEnterForAd(m_selectedYear, m_selectedMonth, m_selectedDay);
    SetActive(m_playBtnModePanelAd, forAd);
    SetActive(m_playBtnModePanelStandard, !forAd);
}

// Reads the panel's own flag, so the answer does not depend on whether its parents are visible. A
// template without the panel gives false.
bool DailyChallengesScreen_ChallengeElem::AdFaceShown() const {
    const engine::GameObject* ad = m_playBtnModePanelAd.Get();
    return ad && ad->ActiveSelf();
}

void DailyChallengesScreen_ChallengeElem::OnClick() {
    // The day is copied at the press, because the answer may come later and the selection can
    // change meanwhile; the day checked is then the day played.
    const int year = m_selectedYear, month = m_selectedMonth, day = m_selectedDay;
    engine::Handle<DailyChallengesScreen_ChallengeElem> self(this);
    DailyChallengesDataManager::CheckEnterForAdShow(
        year, month, day, this, [self, year, month, day](bool ok) {
            DailyChallengesScreen_ChallengeElem* page = self.Get();
            if (!page) {
                return;
            }
            // The face is refreshed whatever the answer, since the check may have changed whether
            // the day still needs an advertisement. Play goes ahead only on a positive answer.
            page->CheckPlayBtnMode();
            if (ok) {
                page->OnPlayClickedEvent.Invoke(year, month, day);
            }
        });
}

// Changes the look alone, whatever the real count is: the counter text and the stored progress
// stay as they are. This lets ShowGoldCup start from the grey cup even when the month is already
// complete.
void DailyChallengesScreen_ChallengeElem::SetNonCompletedState() {
    if (engine::Image* grey = m_IconNonCompleted.Get()) {
        grey->GetGameObject()->SetActive(true);
    }
    if (engine::Image* gold = m_IconCompleted.Get()) {
        gold->GetGameObject()->SetActive(false);
    }
    if (DailyChallengesScreen_ParticlesAnim* sparkles = m_IconParticlesAnim.Get()) {
        sparkles->GetGameObject()->SetActive(false);
    }
}

void DailyChallengesScreen_ChallengeElem::ShowGoldCup(std::function<void()> complete) {
    engine::Handle<DailyChallengesScreen_ChallengeElem> self(this);
    // The page may be destroyed during the sequence. The sparkles are then skipped, but the
    // caller's callback still runs, so a chain of steps waiting on it goes on.
    auto done = [self, complete = std::move(complete)] {
        if (DailyChallengesScreen_ChallengeElem* page = self.Get()) {
            if (DailyChallengesScreen_ParticlesAnim* sparkles = page->m_IconParticlesAnim.Get()) {
                sparkles->StartAnimate();
            }
        }
        if (complete) {
            complete();
        }
    };
    if (tweens::SequenceTween* cup = m_CupAnimator.Get()) {
        cup->PlaySequence(std::move(done));
    } else {
        // With no sequence to reveal the gold cup, it is switched on directly before the same
        // ending runs.
        if (engine::Image* gold = m_IconCompleted.Get()) {
            gold->GetGameObject()->SetActive(true);
        }
        done();
    }
}

std::shared_ptr<engine::Sprite> DailyChallengesScreen_ChallengeElem::GoldCupSprite() const {
    return SpriteOf(m_CupSprites, m_month);
}

// Hides both faces but leaves the button object and its interactable state alone. The next
// CheckPlayBtnMode brings one face back.
void DailyChallengesScreen_ChallengeElem::HideUI() {
    SetActive(m_playBtnModePanelStandard, false);
    SetActive(m_playBtnModePanelAd, false);
}

void DailyChallengesScreen_ChallengeElem::ShowPreloader() {
    if (ui::CirclePreloader* p = m_circlePreloader.Get()) {
        p->ShowAnimate(0);
    }
}

void DailyChallengesScreen_ChallengeElem::HidePreloader() {
    if (ui::CirclePreloader* p = m_circlePreloader.Get()) {
        p->HideImmediate();
    }
}

// [Content preloader]

void DailyChallengesScreen_ContentPreloader::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_circlePreloader", m_circlePreloader);
    v.Field("m_hideSeq", m_hideSeq);
}

engine::CanvasGroup* DailyChallengesScreen_ContentPreloader::CanvasGroup() {
    // Looked up on first use and then kept. If the object has no such component the handle stays
    // empty, so the search repeats on each call and callers must accept null.
    if (!m_canvasGroup) {
        m_canvasGroup = engine::Handle<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    }
    return m_canvasGroup.Get();
}

void DailyChallengesScreen_ContentPreloader::ShowImmediate() {
    GetGameObject()->SetActive(true);
    // Opacity is restored on each show, because a hide sequence played earlier may have faded the
    // group out.
    if (engine::CanvasGroup* cg = CanvasGroup()) {
        cg->SetAlpha(1);
    }
    if (ui::CirclePreloader* p = m_circlePreloader.Get()) {
        p->ShowAnimate(0);
    }
}

// The object is switched off only after the sequence has ended; doing it first would cut the
// animation short. The callback runs even if the preloader has been destroyed by then.
void DailyChallengesScreen_ContentPreloader::Hide(std::function<void()> complete) {
    engine::Handle<DailyChallengesScreen_ContentPreloader> self(this);
    auto done = [self, complete = std::move(complete)] {
        if (DailyChallengesScreen_ContentPreloader* p = self.Get()) {
            p->GetGameObject()->SetActive(false);
        }
        if (complete) {
            complete();
        }
    };
    if (tweens::SequenceTween* seq = m_hideSeq.Get()) {
        seq->PlaySequence(std::move(done));
    } else {
        done();
    }
}

} // namespace quillmoor::modules::dc
