/*
 * Shows a carousel of month pages from the start date to the current month, then plays a chain of
 * steps over the current page. The tab singleton finds or makes the one screen and calls Show,
 * which resets earlier state and starts Init; Init fills the carousel, and once the preloader has
 * gone StartChain runs. Each step takes a completion callback and calls it even when it has
 * nothing to play, so the chain reaches the help step. The month and day selected in
 * DailyChallengesDataManager decide which page, rewards and calendar cell the steps use. Callbacks
 * hold the screen through handles, because it can be destroyed while a step plays.
 */
#include "features/dc/DailyChallengesScreen.h"

#include "core/state/GlobalGameData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/RenderFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "features/dc/DailyChallengesAnims.h"
#include "features/dc/DailyChallengesCalendar.h"
#include "features/dc/DailyChallengesGameController.h"
#include "features/dc/DailyChallengesHelpScreen.h"
#include "features/dc/DailyChallengesMonthPage.h"
#include "features/dc/DailyChallengesMonthProgress.h"
#include "features/dc/DailyFlowServices.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/UIManager.h"
#include "ui/toolkit/CarouselScrollViewHorizontalAdvanced.h"

namespace quillmoor::modules::dc {

namespace {
constexpr int kMaxListedMonths = 1200; // a hundred years: a start date far in the past still ends
}

// Defined here, where the chest controller is a complete type, because the unique_ptr that holds
// the controller needs that to delete it.
DailyChallengesScreen::~DailyChallengesScreen() = default;

void DailyChallengesScreen::VisitFields(engine::FieldVisitor& v) {
    EscapeReactObjAbstract::VisitFields(v);
    v.Field("settingsBtn", settingsBtn);
    v.Field("m_ScrollView", m_ScrollView);
    v.Field("m_MedalAnim", m_MedalAnim);
    v.Field("m_ChestRewardAnimPrefab", m_ChestRewardAnimPrefab);
    v.Field("m_BodyGO", m_BodyGO);
    v.Field("m_Blocker", m_Blocker);
    v.Field("m_ContentPreloader", m_ContentPreloader);
    v.Field("m_ClosedChestSpritesBig", m_ClosedChestSpritesBig);
    v.Field("m_OpenChestSpritesBigTop", m_OpenChestSpritesBigTop);
    v.Field("m_OpenChestSpritesBigBottom", m_OpenChestSpritesBigBottom);
}

void DailyChallengesScreen::Awake() {
    EscapeReactObjAbstract::Awake();
    // A screen that a scene or the menu's layout holds takes the place of the one the tab would make.
    DailyChallengesScreenTab& tab = DailyChallengesScreenTab::Instance();
    // The first screen attached keeps its place; a later one does not replace it while the tab
    // still has a screen.
    if (!tab.HasScreen()) {
        tab.Attach(this);
    }
    if (engine::Button* settings = settingsBtn.Get()) {
        // Removing before adding keeps a single subscription, so one click opens the options once
        // even if Awake runs again on the same button.
        settings->onClick.RemoveListener(this, &DailyChallengesScreen::OnSettingsClick);
        settings->onClick.AddListener(this, &DailyChallengesScreen::OnSettingsClick);
    }
}

void DailyChallengesScreen::OnSettingsClick() {
    DailyFlowServices::Current().ShowOptionsScreen();
}

// Ends the chest step early: Cancel destroys the open popup, and destroying the controller clears
// the alive flag it shares with its step routine. The blocker is lowered here because the
// completion callback that would normally do it may no longer come. Calling this with no step
// running is harmless.
void DailyChallengesScreen::CancelChestStep() {
    if (mChestRewardAnimController) {
        mChestRewardAnimController->Cancel();
        mChestRewardAnimController.reset();
    }
    EnableBlocker(false);
}

// The chest popup is made for the UI manager's shared popup container, not for this screen, so
// hiding the screen has to remove it explicitly.
void DailyChallengesScreen::OnDisable() {
    CancelChestStep();
}

void DailyChallengesScreen::OnDestroy() {
    CancelChestStep();
    EscapeReactObjAbstract::OnDestroy();
}

void DailyChallengesScreen::EnableBlocker(bool enable) {
    if (engine::GameObject* blocker = m_Blocker.Get()) {
        blocker->SetActive(enable);
    }
}

// [Show and build]

void DailyChallengesScreen::SetPreloaderMode() {
    if (m_MedalAnim) {
        m_MedalAnim->GetGameObject()->SetActive(false);
    }
    if (engine::GameObject* body = m_BodyGO.Get()) {
        body->SetActive(false);
    }
}

// Restarts the screen from any state, including in the middle of a previous chain. The old
// listener, routines, chest step and step list are all dropped before Init is started again.
// Request types other than BottomMenu and Banner send no enter event.
void DailyChallengesScreen::Show(ShowRequestTypes requestType, bool needShowMedalAnim) {
    mNeedShowMedalAnim = needShowMedalAnim;
    if (m_ScrollView) {
        // Init clears and refills the month list, so element changes must not reach
        // OnElementUpdated until the new list stands; Init adds the listener back.
        m_ScrollView->OnElementChangedEvent.RemoveListener(this, &DailyChallengesScreen::OnElementUpdated);
    }
    if (!GetGameObject()->ActiveSelf()) {
        GetGameObject()->SetActive(true);
    }
    // The routines stop first, because the chest routine runs on this component and works with the
    // controller that CancelChestStep destroys next.
    StopAllCoroutines();
    CancelChestStep();
    mChainDone = false;
    mChainSteps.clear();
    using services::GameEventsAnalyticsManager;
    if (requestType == ShowRequestTypes::BottomMenu) {
        GameEventsAnalyticsManager::SendEvent__daily_challenges_screen_enter(
            DailyChallengesScreenEnterTypes::bottom_menu);
    } else if (requestType == ShowRequestTypes::Banner) {
        GameEventsAnalyticsManager::SendEvent__daily_challenges_screen_enter(
            DailyChallengesScreenEnterTypes::banner);
    }
    if (DailyChallengesScreen_ContentPreloader* preloader = m_ContentPreloader.Get()) {
        preloader->ShowImmediate();
    }
    StartCoroutine(Init());
}

// Builds the month list, points the carousel at the selected month and puts the page in its state
// from before the animations. The carousel's element id is an index into mUsedMonthesList, so the
// list must be complete before the carousel is initialised with its size.
engine::Routine DailyChallengesScreen::Init() {
    co_await engine::Wait::Seconds(0.16);
    if (engine::GameObject* body = m_BodyGO.Get()) {
        body->SetActive(true);
    }
    mUsedMonthesList.clear();
    const engine::DateTime now = DailyChallengesDataManager::NowDate();
    const int selYear = DailyChallengesDataManager::SelectedYear();
    const int selMonth = DailyChallengesDataManager::SelectedMonth();
    engine::DateTime date = GlobalGameData::DailyChallenges_StartDate();
    // Index of the selected month in the list, or -1 while it has not been met.
    int noted = -1;
    auto append = [&](const engine::DateTime& d) {
        if (d.Year() == selYear && d.Month() == selMonth) {
            noted = static_cast<int>(mUsedMonthesList.size());
        }
        mUsedMonthesList.push_back(d);
    };
    // The start month is listed unconditionally, so the list is never empty and the fallback index
    // below is valid.
    append(date);
    // Steps a month at a time up to the current one. A start in November 2024 with a current date
    // in January 2025 lists November, December and January, indexes 0 to 2. If the start lies
    // after the current month, the first step is already past it and the loop breaks, leaving just
    // the start month.
    while (static_cast<int>(mUsedMonthesList.size()) < kMaxListedMonths &&
           !(date.Year() == now.Year() && date.Month() == now.Month())) {
        date = date.AddMonths(1);
        if (date.Year() > now.Year() || (date.Year() == now.Year() && date.Month() > now.Month())) {
            break;
        }
        append(date);
    }
    // With nothing selected, or a selected month outside the list, the carousel opens on the last
    // month listed.
    if (noted < 0) {
        noted = static_cast<int>(mUsedMonthesList.size()) - 1;
    }
    ui::CarouselScrollViewHorizontalAdvanced* carousel = m_ScrollView.Get();
    if (carousel) {
        // The listener stays off while the carousel is set up; the loop below fills each existing
        // page once, and only later changes go through the event.
        carousel->OnElementChangedEvent.RemoveListener(this, &DailyChallengesScreen::OnElementUpdated);
        carousel->Init(static_cast<int>(mUsedMonthesList.size()));
        carousel->GoToIndex(noted);
        for (ui::ICarouselScrollViewElementPublic* elem : carousel->Elems()) {
            OnElementUpdated(elem);
            if (auto* page = elem->GetElementComponent<DailyChallengesScreen_ChallengeElem>()) {
                // A page may still carry the subscription from an earlier Show, and a second one
                // would start the same day twice on a click.
                page->OnPlayClickedEvent.RemoveListener(this, &DailyChallengesScreen::OnPlayClick);
                page->OnPlayClickedEvent.AddListener(this, &DailyChallengesScreen::OnPlayClick);
            }
        }
        carousel->OnElementChangedEvent.AddListener(this, &DailyChallengesScreen::OnElementUpdated);
    }
    // Runs after the pages are initialised, since it overrides the bar value on the current page.
    PreInitProgressChestsForExistedRewards();
    if (mNeedShowMedalAnim) {
        SetNonCompletedState();
    }
    StartCoroutine(HidePreloaderAndShow());
}

// Gives the rebuilt pages one frame before uncovering them, then starts the chain when the
// preloader reports that it has hidden, or at once if there is none.
engine::Routine DailyChallengesScreen::HidePreloaderAndShow() {
    co_await engine::Wait::NextFrame();
    engine::Handle<DailyChallengesScreen> self(this);
    if (DailyChallengesScreen_ContentPreloader* preloader = m_ContentPreloader.Get()) {
        preloader->Hide([self] {
            if (DailyChallengesScreen* s = self.Get()) {
                s->StartChain();
            }
        });
    } else {
        StartChain();
    }
}

// Closes the screen and also clears the selected day, so a later Show falls back to the last
// month. The tab's own hide merely deactivates the object and keeps the selection.
void DailyChallengesScreen::Hide() {
    if (m_ScrollView) {
        // Detached before ClearAll so that clearing the elements cannot call back into page
        // initialisation.
        m_ScrollView->OnElementChangedEvent.RemoveListener(this, &DailyChallengesScreen::OnElementUpdated);
        m_ScrollView->ClearAll();
    }
    GetGameObject()->SetActive(false);
    DailyChallengesDataManager::SelectDay(0, 0, 0);
}

void DailyChallengesScreen::OnPlayClick(int year, int month, int day) {
    DailyChallengesGameController::StartPlay(year, month, day);
}

// Fills the page of a carousel element with the month its id stands for. A null element or an id
// outside the list is ignored.
void DailyChallengesScreen::OnElementUpdated(ui::ICarouselScrollViewElementPublic* elem) {
    const int id = elem ? elem->ElemID() : -1;
    if (id < 0 || id >= static_cast<int>(mUsedMonthesList.size())) {
        return;
    }
    auto* page = elem->GetElementComponent<DailyChallengesScreen_ChallengeElem>();
    if (!page) {
        return;
    }
    const engine::DateTime& month = mUsedMonthesList[static_cast<size_t>(id)];
    // Only the selected month gets the after-success state, and only until StartChain clears the
    // flag; pages refreshed later are initialised normally.
    const bool afterSuccess = mNeedShowMedalAnim &&
                              month.Year() == DailyChallengesDataManager::SelectedYear() &&
                              month.Month() == DailyChallengesDataManager::SelectedMonth();
    page->Init(month.Year(), month.Month(), afterSuccess);
}

// [Helpers]

int DailyChallengesScreen::IndexOfMonth(int year, int month) const {
    for (size_t i = 0; i < mUsedMonthesList.size(); ++i) {
        if (mUsedMonthesList[i].Year() == year && mUsedMonthesList[i].Month() == month) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Index of the month the steps work on: the selected one if it is listed, otherwise the last. An
// empty list gives -1, which PageOfIndex turns into null.
int DailyChallengesScreen::GetCurIndx() const {
    const int last = static_cast<int>(mUsedMonthesList.size()) - 1;
    if (DailyChallengesDataManager::SelectedYear() > 0) {
        const int index = IndexOfMonth(DailyChallengesDataManager::SelectedYear(),
                                       DailyChallengesDataManager::SelectedMonth());
        return index >= 0 ? index : last;
    }
    return last;
}

// Looks the page up by element id, not by position among the elements. The result is null when no
// element currently carries that index, so callers have to check it.
DailyChallengesScreen_ChallengeElem* DailyChallengesScreen::PageOfIndex(int index) const {
    ui::CarouselScrollViewHorizontalAdvanced* carousel = m_ScrollView.Get();
    if (!carousel || index < 0) {
        return nullptr;
    }
    for (ui::ICarouselScrollViewElementPublic* elem : carousel->Elems()) {
        if (elem->ElemID() == index) {
            return elem->GetElementComponent<DailyChallengesScreen_ChallengeElem>();
        }
    }
    return nullptr;
}

DailyChallengesScreen_ChallengeElem* DailyChallengesScreen::GetCurElem() const {
    return PageOfIndex(GetCurIndx());
}

DailyChallengesScreen_ChallengeElem* DailyChallengesScreen::PageOfMonth(int year, int month) const {
    return PageOfIndex(IndexOfMonth(year, month));
}

// Collects one record per chest threshold, received or not, for the selected month or, with none
// selected, the last listed one. Position i holds chest i, the order the chest controller expects.
std::vector<DailyChallengesDataManager::RewardData> DailyChallengesScreen::GetRewardsInfo() const {
    int year = 0, month = 0;
    if (DailyChallengesDataManager::SelectedYear() != 0) {
        year = DailyChallengesDataManager::SelectedYear();
        month = DailyChallengesDataManager::SelectedMonth();
    } else if (!mUsedMonthesList.empty()) {
        year = mUsedMonthesList.back().Year();
        month = mUsedMonthesList.back().Month();
    }
    std::vector<DailyChallengesDataManager::RewardData> rewards;
    const size_t chests = GlobalGameData::DC_ChestDaysCounts().size();
    for (size_t i = 0; i < chests; ++i) {
        rewards.push_back(DailyChallengesDataManager::GetRewardData(year, month, static_cast<int>(i)));
    }
    return rewards;
}

bool DailyChallengesScreen::ExistsNotReceivedReward(
    const std::vector<DailyChallengesDataManager::RewardData>& rewards) {
    for (const auto& r : rewards) {
        if (DCChestRewardAnimController::IsPending(r)) {
            return true;
        }
    }
    return false;
}

// Sets the bar one day short of the first pending chest, so that the chest animation has something
// left to fill. With thresholds 7, 14 and 21 and chest 1 pending, the bar is set to 13 and can
// then fill to 14.
void DailyChallengesScreen::PreInitProgressChestsForExistedRewards() {
    const std::vector<int> thresholds = GlobalGameData::DC_ChestDaysCounts();
    for (const auto& r : GetRewardsInfo()) {
        if (!DCChestRewardAnimController::IsPending(r)) {
            continue;
        }
        if (r.ChestIndx < 0 || r.ChestIndx >= static_cast<int>(thresholds.size())) {
            return;
        }
        const int v = thresholds[static_cast<size_t>(r.ChestIndx)] - 1;
        DailyChallengesScreen_ChallengeElem* page = GetCurElem();
        if (v >= 0 && page && page->ChestsProgressPanel()) {
            page->ChestsProgressPanel()->SetValue(v);
        }
        // Only the first pending chest matters: the bar has one value, and the later chests are
        // played after this one.
        return;
    }
}

// Takes the current page, the selected day's cell and the medal back to how they look before the
// completion is played. It must run before the preloader hides, or the finished state would be
// visible first.
void DailyChallengesScreen::SetNonCompletedState() {
    DailyChallengesScreen_ChallengeElem* page = GetCurElem();
    if (page) {
        page->SetNonCompletedState();
        if (DailyChallenges_CalendarDay* cell = page->GetDay(DailyChallengesDataManager::SelectedDay())) {
            cell->SetPreCompleteAnimState();
        }
    }
    if (DailyChallengesScreen_MedalAnim* medal = m_MedalAnim.Get()) {
        medal->PrepareForAnim();
    }
}

// [Chain]

void DailyChallengesScreen::NoteStep(const char* step) {
    mChainSteps.push_back(step);
    engine::Log::Info(std::string("[DailyChallengesScreen] step ") + step);
}

// Without a medal the chain is chests, then help. After a completed day it is medal, chests,
// perhaps progress, cup, help. Every link is started from the callback of the one before it, so a
// step that dropped its callback would stop the chain there.
void DailyChallengesScreen::StartChain() {
    engine::Handle<DailyChallengesScreen> self(this);
    auto help = [self] {
        if (DailyChallengesScreen* s = self.Get()) {
            s->ShowHelpScreen();
        }
    };
    if (!mNeedShowMedalAnim) {
        ShowChestRewardAnim([help](bool) { help(); });
        return;
    }
    int completedDaysEnd = 0, all = 0;
    DailyChallengesDataManager::GetCompletedDaysInMonth(DailyChallengesDataManager::SelectedYear(),
                                                        DailyChallengesDataManager::SelectedMonth(),
                                                        completedDaysEnd, all);
    const std::vector<int> thresholds = GlobalGameData::DC_ChestDaysCounts();
    // True while the month's count is below the last threshold. With a last threshold of 21, 10
    // completed days leave room, while 21 or more do not.
    const bool barHasRoom = !thresholds.empty() && completedDaysEnd < thresholds.back();
    auto cupThenHelp = [self, help] {
        if (DailyChallengesScreen* s = self.Get()) {
            s->ShowGoldCupAnim(help);
        }
    };
    ShowMedalAnim([self, completedDaysEnd, barHasRoom, cupThenHelp] {
        DailyChallengesScreen* s = self.Get();
        if (!s) {
            return;
        }
        s->ShowChestRewardAnim([self, completedDaysEnd, barHasRoom, cupThenHelp](bool shown) {
            DailyChallengesScreen* s = self.Get();
            if (!s) {
                return;
            }
            // The plain progress animation plays only when no chest was shown, because the chest
            // sequence already moves the bar itself.
            if (!shown && barHasRoom) {
                s->ShowChestsProgressAnim(completedDaysEnd, cupThenHelp);
            } else {
                cupThenHelp();
            }
        });
    });
    // Cleared so that pages refreshed from now on show the completed day normally. The closures do
    // not read the flag, so it does not matter whether the medal step has finished by this point.
    mNeedShowMedalAnim = false;
}

// Plays the medal onto the selected day's cell. With no selected month, page, cell or medal it
// completes at once.
void DailyChallengesScreen::ShowMedalAnim(std::function<void()> complete) {
    NoteStep("medal");
    const int year = DailyChallengesDataManager::SelectedYear();
    const int month = DailyChallengesDataManager::SelectedMonth();
    DailyChallengesScreen_ChallengeElem* page = month > 0 ? PageOfMonth(year, month) : nullptr;
    DailyChallenges_CalendarDay* cell =
        page ? page->GetDay(DailyChallengesDataManager::SelectedDay()) : nullptr;
    DailyChallengesScreen_MedalAnim* medal = m_MedalAnim.Get();
    if (!cell || !medal) {
        if (complete) {
            complete();
        }
        return;
    }
    cell->SetPreCompleteAnimState();
    engine::Handle<DailyChallenges_CalendarDay> cellHandle(cell);
    medal->StartAnim(cell->UnSelectedRT(), [cellHandle, complete = std::move(complete)] {
        // The cell leaves its pre-complete state before the next step starts; if it was destroyed
        // meanwhile, the chain still goes on.
        if (DailyChallenges_CalendarDay* c = cellHandle.Get()) {
            c->Reinit();
        }
        if (complete) {
            complete();
        }
    });
}

// Plays the pending chests of the month. The callback gets false, before this method returns, when
// there are none, and true after the chests have played.
void DailyChallengesScreen::ShowChestRewardAnim(std::function<void(bool)> complete) {
    NoteStep("chests");
    std::vector<DailyChallengesDataManager::RewardData> rewards = GetRewardsInfo();
    if (!ExistsNotReceivedReward(rewards)) {
        if (complete) {
            complete(false);
        }
        return;
    }
    // The blocker stays up for the whole sequence and is lowered by the callback below or by
    // CancelChestStep.
    EnableBlocker(true);
    // The controller is kept after the sequence ends, until CancelChestStep or a new chest step
    // replaces it, so it is not destroyed from inside its own callback.
    mChestRewardAnimController = std::make_unique<DCChestRewardAnimController>();
    DailyChallengesScreen_ChallengeElem* page = GetCurElem();
    // Filled by position as closed, open top, open bottom. The three lists have the same type, so
    // swapping two would compile and show the wrong chest parts.
    DCChestRewardAnimController::Sprites sprites{m_ClosedChestSpritesBig, m_OpenChestSpritesBigTop,
                                                 m_OpenChestSpritesBigBottom};
    engine::Handle<DailyChallengesScreen> self(this);
    mChestRewardAnimController->StartAnim(this, ui::UIManager::DynamicPopupsContainer(),
                                          m_ChestRewardAnimPrefab,
                                          page ? page->ChestsProgressPanel() : nullptr, std::move(rewards),
                                          std::move(sprites), [self, complete = std::move(complete)] {
                                              // The next step starts before the blocker is
                                              // lowered. The handle is read only afterwards,
                                              // because that step could have destroyed the screen.
                                              if (complete) {
                                                  complete(true);
                                              }
                                              if (DailyChallengesScreen* s = self.Get()) {
                                                  s->EnableBlocker(false);
                                              }
                                          });
}

// Fills the bar to the completed count when no chest is due; with no panel on the current page it
// completes at once.
void DailyChallengesScreen::ShowChestsProgressAnim(int completedDays, std::function<void()> complete) {
    NoteStep("progress");
    DailyChallengesScreen_ChallengeElem* page = GetCurElem();
    DailyChallengesScreen_MonthProgressPanel* panel = page ? page->ChestsProgressPanel() : nullptr;
    if (!panel) {
        if (complete) {
            complete();
        }
        return;
    }
    panel->AnimateToValue(completedDays, std::move(complete));
}

// Shows the cup only when the completed count equals the month's total: 30 of 30 shows it, 29 of
// 30 goes straight on to the callback.
void DailyChallengesScreen::ShowGoldCupAnim(std::function<void()> complete) {
    NoteStep("cup");
    const int index = GetCurIndx();
    DailyChallengesScreen_ChallengeElem* page = GetCurElem();
    if (index >= 0 && page) {
        const engine::DateTime& month = mUsedMonthesList[static_cast<size_t>(index)];
        int completed = 0, all = 0;
        DailyChallengesDataManager::GetCompletedDaysInMonth(month.Year(), month.Month(), completed, all);
        if (completed == all) {
            page->ShowGoldCup(std::move(complete));
            // The callback has been moved into the page, which now has to call it, so the fallback
            // call below must not be reached.
            return;
        }
    }
    if (complete) {
        complete();
    }
}

// Last step of the chain. With no page the help gets a null cup sprite. The chain counts as done
// as soon as the help call returns, not when the help is closed.
void DailyChallengesScreen::ShowHelpScreen() {
    NoteStep("help");
    DailyChallengesScreen_ChallengeElem* page = GetCurElem();
    DailyChallenges_HelpScreenController::Show(page ? page->GoldCupSprite() : nullptr, nullptr);
    mChainDone = true;
}

// [The tab]

DailyChallengesScreenTab& DailyChallengesScreenTab::Instance() {
    static DailyChallengesScreenTab tab;
    return tab;
}

void DailyChallengesScreenTab::ResetForTests() {
    // The screen is destroyed first, since replacing the tab's state afterwards drops the only
    // handle it has to it.
    if (DailyChallengesScreen* screen = m_screen.Get()) {
        engine::Object::Destroy(screen->GetGameObject());
    }
    *this = DailyChallengesScreenTab();
}

void DailyChallengesScreenTab::Attach(DailyChallengesScreen* screen) {
    m_screen = engine::Handle<DailyChallengesScreen>(screen);
}

// Returns the attached screen, or makes one from the template beside the menu's top container,
// under the same parent. A destroyed screen leaves the handle empty, so the next call makes a new
// one. Null means there is no menu to hold it or the template could not give a screen.
DailyChallengesScreen* DailyChallengesScreenTab::Screen() {
    if (DailyChallengesScreen* screen = m_screen.Get()) {
        return screen;
    }
    ui::UIManager* ui = ui::UIManager::Instance();
    engine::RectTransform* top = ui ? ui->mainUITopContainer.Get() : nullptr;
    engine::Transform* canvas = top ? top->GetTransform().Parent() : nullptr;
    if (!canvas) {
        return nullptr;
    }
    engine::GameObject* go =
        engine::Templates::Instantiate(DailyChallengesScreen::kViewPath, canvas->GetGameObject());
    auto* screen = go ? go->GetComponent<DailyChallengesScreen>() : nullptr;
    if (!screen) {
        engine::Log::Error("[DailyChallengesScreen] cannot make the screen: " +
                           engine::Templates::LastError());
        // The template can produce an object that lacks the screen component; it is removed so
        // that it does not stay under the canvas.
        if (go) {
            engine::Object::Destroy(go);
        }
        return nullptr;
    }
    if (auto* rt = go->GetComponent<engine::RectTransform>()) {
        rt->SetAsFirstSibling(); // below the menu's top container
    }
    // A new screen starts inactive; ShowDailyChallengesScreen activates it once the preloader mode
    // is set.
    go->SetActive(false);
    // Attaches the screen whether or not its Awake has already done so.
    m_screen = engine::Handle<DailyChallengesScreen>(screen);
    return screen;
}

void DailyChallengesScreenTab::ShowDailyChallengesScreen(DailyChallengesScreenShowRequestTypes showReqType,
                                                         bool needShowMedalAnim) {
    // The request is recorded before the screen is looked up, so the shown state and the count
    // also cover a visit that has no UI to appear in.
    m_shown = true;
    ++m_showCount;
    m_lastRequest = showReqType;
    m_lastMedal = needShowMedalAnim;
    engine::Log::Info(std::string("[DailyChallengesScreen] shown ") + ToString(showReqType) + " medal " +
                      (needShowMedalAnim ? "1" : "0"));
    DailyChallengesScreen* screen = Screen();
    if (!screen) {
        // No menu to show it in (a test without a UI root): the visit is still reported.
        using services::GameEventsAnalyticsManager;
        if (showReqType == DailyChallengesScreenShowRequestTypes::Banner) {
            GameEventsAnalyticsManager::SendEvent__daily_challenges_screen_enter(
                DailyChallengesScreenEnterTypes::banner);
        } else if (showReqType == DailyChallengesScreenShowRequestTypes::BottomMenu) {
            GameEventsAnalyticsManager::SendEvent__daily_challenges_screen_enter(
                DailyChallengesScreenEnterTypes::bottom_menu);
        }
        return;
    }
    // The body is hidden before the object becomes active, so the pages of an earlier visit do not
    // flash up during the short wait in Init.
    screen->SetPreloaderMode();
    screen->GetGameObject()->SetActive(true);
    screen->Show(showReqType, needShowMedalAnim);
}

void DailyChallengesScreenTab::HideDailyChallengesScreen() {
    if (m_shown) {
        engine::Log::Info("[DailyChallengesScreen] hidden");
    }
    m_shown = false;
    // Reads the handle directly instead of calling Screen(), so hiding never makes a screen.
    // Deactivating runs OnDisable, which closes a chest popup that is still open.
    if (DailyChallengesScreen* screen = m_screen.Get()) {
        screen->GetGameObject()->SetActive(false);
    }
}

} // namespace quillmoor::modules::dc
