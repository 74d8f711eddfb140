/*
 * Runs the level library: a scrolling list of two-card rows for the selected section, with the
 * daily challenge and quests slots above it. Show, UpdateScreen and a tab change lead to the
 * ShowSection coroutine, which empties the list and refills it through ShowRegular or
 * ShowAdditional; AdoptRows then hooks the rows, so later row changes and card taps come back
 * here. OnPreviewClicked checks the tapped level's status, may go through an unlock offer or ad,
 * and passes a playable level to Report. m_curSectionType selects the data and must be set before
 * a fill; m_usedBlocks holds row handles that can go dead.
 */
#include "ui/ChooseLevelScreenV2.h"

#include <cmath>
#include <cstdlib>

#include "ads/contracts/ILevelUnlockOffers.h"
#include "content/LevelStatusManager.h"
#include "content/LevelsTypesSet.h"
#include "core/loca/LocalizationManager.h"
#include "core/state/GlobalGameData.h"
#include "core/util/VXTools.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "features/contracts/IDailyQuestsPanel.h"
#include "ui/LevelPreviewCards.h"
#include "ui/NewLevelsSectionUnlockedScreen.h"
#include "ui/SectionTabs.h"
#include "ui/UIManager.h"
#include "ui/toolkit/ButtonWidgets.h"
#include "ui/toolkit/CarouselScrollView.h"
#include "ui/toolkit/ScrollWidgets.h"

namespace quillmoor::ui {

using content::LevelStatusManager;
using content::LevelsTypesSet;

namespace {

PreviewStatus StatusOf(LevelTypes type, int level) {
    return LevelStatusManager::GetStatusForLevel(type, level);
}

} // namespace

// The handles named here are tested for null wherever this class uses them, so a template that
// leaves one out loses just the part that depends on it.
void ChooseLevelScreenV2::VisitFields(engine::FieldVisitor& v) {
    EscapeReactObjAbstract::VisitFields(v);
    v.Field("settingsBtn", settingsBtn);
    v.Field("goToAllButton", goToAllButton);
    v.Field("scrollView", scrollView);
    v.Field("m_ToggleGroup", m_ToggleGroup);
    v.Field("m_ScrollViewCG", m_ScrollViewCG);
    v.Field("m_LevelSectionsPanel", m_LevelSectionsPanel);
    v.Field("m_comingSoonRare", m_comingSoonRare);
    v.Field("m_comingSoonText", m_comingSoonText);
    v.Field("m_DailyQuestsPanel", m_DailyQuestsPanel);
    v.Field("m_DailyChallengeSlot", m_DailyChallengeSlot);
    v.Field("m_OuterContent", m_OuterContent);
    v.Field("m_SlotsGap", m_SlotsGap);
}

// Stacks the active slots from the top down and sizes the outer content to hold them and the list.
// It reads ActiveSelf and the present sizes, so it has to run again after a slot is switched on or
// off or the list changes height.
void ChooseLevelScreenV2::LayOutOuterContent() {
    engine::RectTransform* content = m_OuterContent.Get();
    CarouselScrollViewDependOnParentScrollRect* list = scrollView.Get();
    if (!content || !list) {
        return;
    }
    if (engine::GameObject* dc = m_DailyChallengeSlot.Get();
        dc && !GlobalGameData::DailyChallenges_Active()) {
        dc->SetActive(false);
    }
    // top is the lower edge of what has been placed so far, and y runs downwards as negative
    // numbers. With a gap of 20 and slots 100 and 200 high, the first sits at -20 (top 120), the
    // second at -140 (top 340), and the content is 360 plus the list height. With no active slot
    // no gap is added and the content is as high as the list.
    float top = 0;
    for (const auto* slot : {&m_DailyChallengeSlot, &m_DailyQuestsPanel}) {
        engine::GameObject* go = slot->Get();
        if (!go || !go->ActiveSelf()) {
            continue;
        }
        if (auto* rt = go->GetComponent<engine::RectTransform>()) {
            rt->SetAnchoredPosition({rt->AnchoredPosition().x, -(top + m_SlotsGap)});
            top += m_SlotsGap + rt->SizeDelta().y;
        }
    }
    auto* listRect = list->GetGameObject()->GetComponent<engine::RectTransform>();
    const float listHeight = listRect ? listRect->SizeDelta().y : 0;
    content->SetSizeWithCurrentAnchors(engine::Axis::Vertical, top + (top > 0 ? m_SlotsGap : 0) + listHeight);
}

// [Life cycle]

void ChooseLevelScreenV2::Awake() {
    if (ToggleGroupAdvanced* g = m_ToggleGroup.Get()) {
        g->OnToggleActivatedEvent.Add(this, &ChooseLevelScreenV2::OnToggleActivated);
    }
    if (engine::Button* b = settingsBtn.Get()) {
        b->onClick.RemoveListener(this, &ChooseLevelScreenV2::OnSettingsClick);
        b->onClick.AddListener(this, &ChooseLevelScreenV2::OnSettingsClick);
    }
    if (engine::Button* b = goToAllButton.Get()) {
        // With the feature off the button is hidden and gets no listener; ShowAdditional asks the
        // same flag before showing it again.
        if (!GlobalGameData::IsGoButtonToAllAtLibraryActive()) {
            b->GetGameObject()->SetActive(false);
        } else {
            b->onClick.RemoveListener(this, &ChooseLevelScreenV2::OnGoToAllClick);
            b->onClick.AddListener(this, &ChooseLevelScreenV2::OnGoToAllClick);
        }
    }
    engine::GameObject* dqObject = m_DailyQuestsPanel.Get();
    if (dqObject && !GlobalGameData::DailyQuestsActive()) {
        dqObject->SetActive(false);
    } else if (dqObject) {
        if (auto* panel = dqObject->GetComponentInChildren<modules::dq::IDailyQuestsPanel>(true)) {
            panel->OnStartLevelClickEvent().Add(this, &ChooseLevelScreenV2::OnDailyQuestStartLevelClick);
            m_dqSubscribed = true;
        }
    }
    // Comes last because the quests panel may just have been switched off above, and a hidden slot
    // must take no room.
    LayOutOuterContent();
}

// The escape registration follows the active state, so once Hide has deactivated the object the
// back key no longer reaches this screen.
void ChooseLevelScreenV2::OnEnable() {
    RegisterForEscape();
}

void ChooseLevelScreenV2::OnDisable() {
    UnRegisterForEscape();
}

void ChooseLevelScreenV2::OnDestroy() {
    EscapeReactObjAbstract::OnDestroy();
}

// [Called by the UI manager]

void ChooseLevelScreenV2::Show(int currentLevel, std::function<void()> onInitializeComplete,
                               LevelSelectCallback levelSelectCallback) {
    // Stores what the fill and the taps need, activates the object, then starts a single fresh
    // fill. Any earlier coroutine is stopped first, since two fills would clear and adopt rows in
    // the same list. onInitializeComplete runs only when ShowSection reaches its end, some frames
    // after this method has returned.
    m_currentLevel = currentLevel;
    m_levelSelectCallback = std::move(levelSelectCallback);
    GetGameObject()->SetActive(true);
    StopAllCoroutines();
    if (ChooseLevelScreenV2_LevelsSectionPanel* panel = m_LevelSectionsPanel.Get()) {
        panel->Init();
        // The section survives the hide: its tab is the selected one again.
        if (ToggleBtn* tab = panel->TabOf(m_curSectionType); tab && !tab->IsOn()) {
            // The listener is off while the tab is switched, so the switch does not come back
            // through OnToggleActivated; the fill is started once, below.
            if (ToggleGroupAdvanced* g = m_ToggleGroup.Get()) {
                g->OnToggleActivatedEvent.Remove(this, &ChooseLevelScreenV2::OnToggleActivated);
                tab->SetToggleOn();
                g->OnToggleActivatedEvent.Add(this, &ChooseLevelScreenV2::OnToggleActivated);
            }
        }
    }
    StartCoroutine(ShowSection(std::move(onInitializeComplete)));
}

// Undoes AdoptRows. Both row listeners are removed whichever section is current, because after a
// tab change m_curSectionType already names the new section while the list still carries the old
// one's listener. They go before ClearAll, so clearing cannot call back into the fill methods.
void ChooseLevelScreenV2::ClearRows() {
    CarouselScrollViewDependOnParentScrollRect* list = scrollView.Get();
    if (list) {
        list->OnElementChangedEvent.Remove(this, &ChooseLevelScreenV2::OnElemRegularChanged);
        list->OnElementChangedEvent.Remove(this, &ChooseLevelScreenV2::OnElemAdditionalChanged);
        list->ClearAll();
    }
    m_usedBlocks.clear();
}

// Refills the list out of sight: alpha goes to 0, the old rows are dropped a frame later, the new
// ones are placed and given kFillSettleSeconds to settle, and only then does the list reappear.
// complete may be empty; otherwise it runs last, with the rows visible and m_usedBlocks filled,
// which StartScreen relies on.
engine::Routine ChooseLevelScreenV2::ShowSection(std::function<void()> complete) {
    m_filling = true;
    if (engine::CanvasGroup* cg = m_ScrollViewCG.Get()) {
        cg->SetAlpha(0);
    }
    co_await engine::Wait::NextFrame();
    ClearRows();
    if (m_curSectionType == LevelTypes::Regular) {
        ShowRegular();
    } else {
        ShowAdditional();
    }
    // A one-shot flag: ShowRegular has read it by now, and left set it would make later fills
    // ignore the remembered row.
    m_isGoFromClosedRare = false;
    co_await engine::Wait::Seconds(kFillSettleSeconds);
    if (engine::CanvasGroup* cg = m_ScrollViewCG.Get()) {
        cg->SetAlpha(1);
    }
    co_await engine::Wait::NextFrame();
    m_filling = false;
    if (complete) {
        complete();
    }
}

void ChooseLevelScreenV2::ShowComingSoon(bool show) {
    if (engine::GameObject* go = m_comingSoonRare.Get()) {
        go->SetActive(show);
    }
}

void ChooseLevelScreenV2::SetGoToAllVisible(bool visible) {
    if (engine::Button* b = goToAllButton.Get()) {
        b->GetGameObject()->SetActive(visible);
    }
}

// Each Remove before its Add lets the same block be adopted again without one tap being reported
// twice.
void ChooseLevelScreenV2::SubscribeRow(ChooseLevelScreen_LevelPreviewsBlock* block) {
    block->OnPreviewClickedEvent.Remove(this, &ChooseLevelScreenV2::OnPreviewClicked);
    block->OnPreviewClickedEvent.Add(this, &ChooseLevelScreenV2::OnPreviewClicked);
    block->OnPreviewPointerDownEvent.Remove(this, &ChooseLevelScreenV2::OnPreviewPointerDown);
    block->OnPreviewPointerDownEvent.Add(this, &ChooseLevelScreenV2::OnPreviewPointerDown);
}

// Fills the rows by hand first, because the list's change event is attached only at the end: the
// rows made by Init and moved by GoToIndex were not announced to this class. From then on the
// event fills a row whenever its element changes. ClearRows must have run before, or the event
// would be attached a second time.
void ChooseLevelScreenV2::AdoptRows(const std::vector<ICarouselScrollViewElementPublic*>& rows,
                                    bool regular) {
    for (ICarouselScrollViewElementPublic* row : rows) {
        if (regular) {
            OnElemRegularChanged(row);
        } else {
            OnElemAdditionalChanged(row);
        }
        if (auto* block = row->GetElementComponent<ChooseLevelScreen_LevelPreviewsBlock>()) {
            m_usedBlocks.emplace_back(block);
            SubscribeRow(block);
        }
    }
    if (CarouselScrollViewDependOnParentScrollRect* list = scrollView.Get()) {
        if (regular) {
            list->OnElementChangedEvent.Add(this, &ChooseLevelScreenV2::OnElemRegularChanged);
        } else {
            list->OnElementChangedEvent.Add(this, &ChooseLevelScreenV2::OnElemAdditionalChanged);
        }
    }
}

// Gives the row of the last card tapped in that section, or -1 when none has been tapped yet. Row
// 0 is a valid answer, so callers test the sign.
int ChooseLevelScreenV2::RememberedRow(LevelTypes section) const {
    auto it = m_lastSelectedIndexesDict.find(section);
    return it == m_lastSelectedIndexesDict.end() ? -1 : it->second;
}

// Lists the levels up to MaxLoopLevel, two to a row, and scrolls either to the current level or to
// the row last tapped.
void ChooseLevelScreenV2::ShowRegular() {
    ShowComingSoon(false);
    CarouselScrollViewDependOnParentScrollRect* list = scrollView.Get();
    if (!list) {
        return;
    }
    const int lastIndex = GlobalGameData::GetRegularLevelDiffIndex(GlobalGameData::MaxLoopLevel());
    // The rounding up gives an odd last level its own row, and one more row follows. For lastIndex
    // = 6 there are 7 entries: ceil(3.5) + 1 = 5 rows.
    const int rowCount = static_cast<int>(std::ceil((lastIndex + 1) * 0.5)) + 1;
    std::vector<ICarouselScrollViewElementPublic*> rows = list->Init(rowCount);
    // Two entries share a row, so index 10 and index 11 both lie in row 5.
    const int c = GlobalGameData::GetRegularLevelDiffIndex(m_currentLevel) / 2;
    int r = RememberedRow(LevelTypes::Regular);
    if (m_isGoFromClosedRare || r < 0) {
        r = c;
    }
    // A remembered row next to the current level's row gives way to it; one further off wins. With
    // c = 5, r = 4 leads to row 5, while r = 2 stays at row 2.
    const int target = std::abs(c - r) < 2 ? c : r;
    list->GoToIndex(target - 1);
    ShowListWhole(target > 0);
    rows.clear();
    // The elements are read again after GoToIndex, so that what is adopted is the set the list
    // holds at its final position.
    for (ICarouselScrollViewElement* e : list->Elems()) {
        rows.push_back(static_cast<ICarouselScrollViewElementPublic*>(e));
    }
    AdoptRows(rows, true);
}

// Fills row i with entries 2i and 2i + 1, so row 3 shows entries 6 and 7. Runs for the first fill
// and again each time the list gives the element another row.
void ChooseLevelScreenV2::OnElemRegularChanged(ICarouselScrollViewElementPublic* row) {
    auto* block = row ? row->GetElementComponent<ChooseLevelScreen_LevelPreviewsBlock>() : nullptr;
    if (!block) {
        return;
    }
    const int i = row->ElemID();
    const int maxLoop = GlobalGameData::MaxLoopLevel();
    LevelDiffPtr left = GlobalGameData::GetRegularLevelDiff(2 * i);
    LevelDiffPtr right = GlobalGameData::GetRegularLevelDiff(2 * i + 1);
    // The limit applies to Regular entries alone, as their lvl is what MaxLoopLevel counts. A
    // right entry past it is dropped, and the row is shown with its left card only.
    if (right && right->GetLvlType() == LevelTypes::Regular && right->lvl > maxLoop) {
        right.reset();
    }
    if (!left || (left->GetLvlType() == LevelTypes::Regular && left->lvl > maxLoop)) {
        block->InitEmpty(i);
        return;
    }
    auto statusOf = [](const LevelDiffPtr& d) {
        if (!d) {
            return PreviewStatus::Locked;
        }
        const LevelTypes type = d->GetLvlType();
        // Levels of other types can stand among the regular ones; their status is looked up by
        // lvlorig, not by lvl.
        return StatusOf(type, type == LevelTypes::Regular ? d->lvl : d->lvlorig);
    };
    const bool flag = GlobalGameData::CompletedLevelPlayOptionsActive();
    block->InitRegular(i, left, statusOf(left), flag, right, statusOf(right), flag);
}

// Describes one level of the current section, numbered from 1. Returns false and leaves out
// untouched when the section has no set or the level is beyond maxlevels; the row methods use that
// to tell where the list ends.
bool ChooseLevelScreenV2::AdditionalData(int level, ChooseLevelScreen_LevelsPreviewData& out,
                                         bool playOptions) const {
    const LevelsTypesSet::LevelTypeSet* set = LevelsTypesSet::GetLevelSets(m_curSectionType);
    if (!set || level > set->maxlevels) {
        return false;
    }
    const std::string scene =
        previews::SceneNumberText(GlobalGameData::GetSceneNameByLevel(level, m_curSectionType));
    out = ChooseLevelScreen_LevelsPreviewData(StatusOf(m_curSectionType, level), m_curSectionType, level,
                                              scene, playOptions);
    return true;
}

// Fills a section other than Regular, or shows the notice in its place. Three outcomes: the set is
// inactive, the player has not completed enough regular levels, or the list is built. The first
// two return before AdoptRows, so m_usedBlocks stays empty.
void ChooseLevelScreenV2::ShowAdditional() {
    ShowComingSoon(false);
    CarouselScrollViewDependOnParentScrollRect* list = scrollView.Get();
    const LevelsTypesSet::LevelTypeSet* set = LevelsTypesSet::GetLevelSets(m_curSectionType);
    if (!list || !set) {
        return;
    }
    if (set->active == 0) {
        ShowComingSoon(true);
        SetGoToAllVisible(false);
        if (engine::Text* t = m_comingSoonText.Get()) {
            t->SetText(LocalizationManager::GetLoca(CHOOSE_LEVEL_SCREEN_COMINGSOON_KEY));
        }
        list->ClearAll();
        return;
    }
    const int completed = GlobalGameData::CompletedRegularLevelsCount();
    if (completed < set->unlock_on_level) {
        ShowComingSoon(true);
        SetGoToAllVisible(GlobalGameData::IsGoButtonToAllAtLibraryActive());
        // With unlock_on_level = 20 and 12 levels completed, left is 8. The word for "level" is
        // looked up by the declension form of that number, since it can change with the count.
        const int left = set->unlock_on_level - completed;
        const std::string word = LocalizationManager::GetLoca(
            engine::Format(kLevelWordKey, vxtools::VXTools::GetDeclensionForAllDigit(left)));
        if (engine::Text* t = m_comingSoonText.Get()) {
            t->SetText(engine::Format(LocalizationManager::GetLoca(CHOOSE_LEVEL_SCREEN_UNLOCK_OnLEVEL_KEY),
                                      left, word));
        }
        list->ClearAll();
        return;
    }
    // Same sum as in ShowRegular: maxlevels = 7 gives 4 + 1 = 5 rows. Row 3 then holds level 7
    // alone, and row 4 asks for level 9 and comes out empty.
    const int rowCount = static_cast<int>(std::ceil(set->maxlevels * 0.5)) + 1;
    list->Init(rowCount);
    const int remembered = RememberedRow(m_curSectionType);
    // No row belongs to the current level here, so a section without a remembered tap opens at its
    // first row.
    list->GoToIndex(remembered >= 0 ? remembered : 0);
    ShowListWhole(remembered > 0);
    std::vector<ICarouselScrollViewElementPublic*> rows;
    for (ICarouselScrollViewElement* e : list->Elems()) {
        rows.push_back(static_cast<ICarouselScrollViewElementPublic*>(e));
    }
    AdoptRows(rows, false);
}

// Row i holds levels 2i + 1 and 2i + 2, counted from 1: row 0 shows levels 1 and 2. A missing left
// level means an empty row; a missing right one is passed as null.
void ChooseLevelScreenV2::OnElemAdditionalChanged(ICarouselScrollViewElementPublic* row) {
    auto* block = row ? row->GetElementComponent<ChooseLevelScreen_LevelPreviewsBlock>() : nullptr;
    if (!block) {
        return;
    }
    const int i = row->ElemID();
    const bool flag = GlobalGameData::CompletedLevelPlayOptionsActive();
    ChooseLevelScreen_LevelsPreviewData left;
    ChooseLevelScreen_LevelsPreviewData right;
    if (!AdditionalData(2 * i + 1, left, flag)) {
        block->InitEmpty(i);
        return;
    }
    const bool hasRight = AdditionalData(2 * i + 2, right, flag);
    block->InitAdditional(i, left, hasRight ? &right : nullptr);
}

// Refreshes the statuses of a row that is already filled. A row past the last level is left as it
// is, since OnElemAdditionalChanged has already made it empty.
void ChooseLevelScreenV2::OnElemAdditionalStatusChanged(ICarouselScrollViewElementPublic* row) {
    auto* block = row ? row->GetElementComponent<ChooseLevelScreen_LevelPreviewsBlock>() : nullptr;
    if (!block) {
        return;
    }
    const int i = row->ElemID();
    ChooseLevelScreen_LevelsPreviewData left;
    ChooseLevelScreen_LevelsPreviewData right;
    if (!AdditionalData(2 * i + 1, left, false)) {
        return;
    }
    const bool hasRight = AdditionalData(2 * i + 2, right, false);
    block->InitStatusAdditional(left, hasRight ? &right : nullptr);
}

// Brings the rows in line with statuses that have just changed, without a refill, so the scroll
// position is kept. The Regular section is not touched.
void ChooseLevelScreenV2::UpdateStates() {
    if (m_curSectionType == LevelTypes::Regular) {
        return;
    }
    if (CarouselScrollViewDependOnParentScrollRect* list = scrollView.Get()) {
        for (ICarouselScrollViewElement* e : list->Elems()) {
            OnElemAdditionalStatusChanged(static_cast<ICarouselScrollViewElementPublic*>(e));
        }
    }
}

// Section and remembered rows survive this, so the next Show returns to the same tab and place.
void ChooseLevelScreenV2::Hide() {
    ClearRows();
    GetGameObject()->SetActive(false);
}

// Rebuilds the whole screen with the callback it already had, then runs StartScreen when the fill
// is over. The fill ends frames later, hence a handle instead of a plain this.
void ChooseLevelScreenV2::UpdateScreen(int currentLevel) {
    Hide();
    engine::Handle<ChooseLevelScreenV2> self(this);
    Show(
        currentLevel,
        [self] {
            if (ChooseLevelScreenV2* s = self.Get()) {
                s->StartScreen();
            }
        },
        m_levelSelectCallback);
}

void ChooseLevelScreenV2::SetComingSoonRareVisibility(bool isOn) {
    ShowComingSoon(isOn);
}

// [Start step and the one-time animations]

void ChooseLevelScreenV2::SetCompletedAndActiveIfNeed() {
    for (const auto& h : m_usedBlocks) {
        if (ChooseLevelScreen_LevelPreviewsBlock* block = h.Get()) {
            block->SetCompletedAnim();
            block->SetActivedAnim();
        }
    }
}

// Meant for the time after the fill, when m_usedBlocks lists the rows. The unlocked-section screen
// answers first: Ok leads to the new section's tab, any other answer plays the row animations
// here. By then this screen may be gone or hidden, so both are checked before the coroutine
// starts.
void ChooseLevelScreenV2::StartScreen() {
    SetCompletedAndActiveIfNeed();
    engine::Handle<ChooseLevelScreenV2> self(this);
    UIManager::ShowNewLevelsSectionUnlockedScreen(
        [self](NewLevelsSectionUnlockedScreenOkClickType answer, LevelTypes type) {
            ChooseLevelScreenV2* screen = self.Get();
            if (!screen) {
                return;
            }
            if (answer == NewLevelsSectionUnlockedScreenOkClickType::Ok) {
                screen->SelectTab(type);
                return;
            }
            if (screen->GetGameObject()->ActiveInHierarchy()) {
                screen->StartCoroutine(screen->ShowActiveAndCompletedAnim());
            }
        });
}

// Plays the animations one after another from the top row down, for each row the completed one
// before the active one. When entering a level during them is not allowed, the screen blocker is
// on from start to end.
engine::Routine ChooseLevelScreenV2::ShowActiveAndCompletedAnim() {
    m_animating = true;
    const bool block = !GlobalGameData::AllowEnterLevelOnUnlockAnimation();
    if (block) {
        UIManager::ScreenBlockerEnable(true);
    }
    SetCompletedAndActiveIfNeed();
    // Works on a copy, because ClearRows can empty m_usedBlocks while the coroutine is waiting.
    std::vector<engine::Handle<ChooseLevelScreen_LevelPreviewsBlock>> rows = m_usedBlocks;
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        // m_usedBlocks need not be in row order. Rows 4, 2, 3 are played as 2, 3, 4; dead handles
        // count as -1, come first and are skipped below.
        return (a ? a->CurrentIndex() : -1) < (b ? b->CurrentIndex() : -1);
    });
    for (const auto& h : rows) {
        for (int pass = 0; pass < 2; ++pass) {
            ChooseLevelScreen_LevelPreviewsBlock* row = h.Get();
            if (!row) {
                break;
            }
            // Shared ownership keeps the flag alive for whichever of the row's callback and the
            // wait condition lasts longer.
            auto done = std::make_shared<bool>(false);
            auto finished = [done] { *done = true; };
            if (pass == 0) {
                row->StartCompleteAnim(finished);
            } else {
                row->StartActiveAnim(finished);
            }
            // The second test ends the wait when the row is destroyed mid-animation; its callback
            // might then never come, and the blocker would stay on.
            auto ready = [done, h] { return *done || !h.IsAlive(); };
            engine::RoutineWait wait = engine::Wait::Until(ready);
            co_await std::move(wait);
        }
    }
    if (block) {
        UIManager::ScreenBlockerEnable(false);
    }
    m_animating = false;
}

// [Reactions]

void ChooseLevelScreenV2::EscapeRequest() {
    // The back key leaves in two steps: from another section it returns to Regular, and from
    // Regular it asks the application to quit, if a quit function is set.
    if (m_curSectionType == LevelTypes::Regular) {
        engine::Log::Info("[ChooseLevelScreenV2::EscapeRequest] quit");
        if (s_quitApplication) {
            s_quitApplication();
        }
        return;
    }
    SelectTab(LevelTypes::Regular);
}

// A list whose row to show is not its first is shown whole: the outer view moves to its end, past today's
// card and the quests panel, so that the row is in sight; otherwise the outer view starts at its top.
void ChooseLevelScreenV2::ShowListWhole(bool whole) {
    CarouselScrollViewDependOnParentScrollRect* list = scrollView.Get();
    auto* inner = list ? list->GetGameObject()->GetComponent<ScrollRectDependOnParentScrollRect>() : nullptr;
    UIScrollRect2* outer = inner ? inner->parentScrollRect.Get() : nullptr;
    if (outer) {
        // Stopped first, so that a swipe still running does not carry the view away from the new
        // position.
        outer->StopMovement();
        outer->SetVerticalNormalizedPosition(whole ? 0.0f : 1.0f);
    }
}

// Only turns the tab on; the section itself changes in OnToggleActivated, which the toggle group
// calls. Without a tab for the type nothing happens.
void ChooseLevelScreenV2::SelectTab(LevelTypes type) {
    if (ChooseLevelScreenV2_LevelsSectionPanel* panel = m_LevelSectionsPanel.Get()) {
        if (ToggleBtn* tab = panel->TabOf(type)) {
            tab->SetToggleOn();
        }
    }
}

void ChooseLevelScreenV2::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    CheckClickOnPreviews();
}

// Goes to all rows in use, not just the one touched, whether the press came on the screen, on a
// card or on the settings button.
void ChooseLevelScreenV2::CheckClickOnPreviews() {
    for (const auto& h : m_usedBlocks) {
        if (ChooseLevelScreen_LevelPreviewsBlock* block = h.Get()) {
            block->CheckClick();
        }
    }
}

void ChooseLevelScreenV2::OnPreviewPointerDown() {
    CheckClickOnPreviews();
}

void ChooseLevelScreenV2::OnToggleActivated(ToggleBtn* tab) {
    auto* levelTab = tab ? tab->GetGameObject()->GetComponent<ChooseLevelScreenV2_LevelToggle>() : nullptr;
    // Turning on the tab of the section already shown does not refill the list.
    if (!levelTab || levelTab->LevelType() == m_curSectionType) {
        return;
    }
    // Must change before the coroutine starts, since ShowSection and the row methods read it to
    // choose their data.
    m_curSectionType = levelTab->LevelType();
    GetGameObject()->SetActive(true);
    StopAllCoroutines();
    StartCoroutine(ShowSection(nullptr));
}

void ChooseLevelScreenV2::OnSettingsClick() {
    CheckClickOnPreviews();
    UIManager::ShowOptionsScreen();
}

// The quests start carries no level of its own, so it reports level 0 with the type DailyQuests
// and no sprite. The callback is then dropped: further taps report nothing until Show supplies
// one.
void ChooseLevelScreenV2::OnDailyQuestStartLevelClick() {
    if (m_levelSelectCallback) {
        m_levelSelectCallback(0, LevelTypes::DailyQuests, LevelTypes::Regular, ClickAction::Play, nullptr);
    }
    m_levelSelectCallback = nullptr;
}

void ChooseLevelScreenV2::OnGoToAllClick() {
    StartCoroutine(GoToAllRoutine());
}

engine::Routine ChooseLevelScreenV2::GoToAllRoutine() {
    // Has to be set before the tab is turned on: the fill that follows reads it in ShowRegular and
    // goes to the current level instead of the remembered row.
    m_isGoFromClosedRare = true;
    if (ToggleGroupAdvanced* g = m_ToggleGroup.Get()) {
        std::vector<ToggleBtn*> tabs = g->TogglesList();
        if (!tabs.empty()) {
            tabs.front()->SetToggleOn();
        }
    }
    co_await engine::Wait::Seconds(kGoToAllWaitSeconds + kFillSettleSeconds + 0.05);
    for (const auto& h : m_usedBlocks) {
        if (ChooseLevelScreen_LevelPreviewsBlock* block = h.Get()) {
            block->CheckRegularShine();
        }
    }
}

// Hands the choice to the owner of the screen. The card's type and the section are separate
// arguments because they can differ: a Rare card tapped in the Regular list gives Rare and
// Regular. card may be null, and so may the sprite.
void ChooseLevelScreenV2::Report(ChooseLevelScreenLevelPreview* card, int level, LevelTypes type,
                                 ChooseLevelScreenLevelPreviewClickAction action) {
    if (m_levelSelectCallback) {
        LevelSelectCallback callback = m_levelSelectCallback; // the callback may hide the screen
        callback(level, type, m_curSectionType, action, card ? card->SpriteForExitLevelPopup() : nullptr);
    }
}

// The order matters: the new status is stored first, because UpdateStates reads it back to redraw
// the rows, and Report comes last, because its callback may hide the screen.
void ChooseLevelScreenV2::StartLevelAfterUnlock(ChooseLevelScreenLevelPreview* card, LevelTypes type,
                                                ChooseLevelScreenLevelPreviewClickAction action, int level) {
    LevelStatusManager::SetNewStatusForLevel(type, level, PreviewStatus::Active);
    UpdateStates();
    Report(card, level, type, action);
}

// complete receives whether the ad was watched. With no offers service it gets false at once, so
// the level stays locked.
void ChooseLevelScreenV2::ShowAd(ChooseLevelScreenLevelPreview* card, std::function<void(bool)> complete) {
    ads::ILevelUnlockOffers* offers = ads::ILevelUnlockOffers::Current();
    if (!offers) {
        complete(false);
        return;
    }
    offers->TryWatchUnlockAd(m_curSectionType, card, std::move(complete));
}

// Decides what a tap on a card leads to. An unlocked level goes to Report; a locked one takes the
// path of its type. Popup and ad answers arrive later, so the lambdas hold handles and check them.
// card must not be null where an offer popup is shown, as its sprite is read there.
void ChooseLevelScreenV2::OnPreviewClicked(ChooseLevelScreenLevelPreview* card, int row, int level,
                                           LevelTypes type, ChooseLevelScreenLevelPreviewClickAction action) {
    // Stored under the section, not the card's type, and before any tab change, so RememberedRow
    // brings the player back to this list at this row.
    m_lastSelectedIndexesDict[m_curSectionType] = row;
    if (type == LevelTypes::Rare && m_curSectionType == LevelTypes::Regular) {
        const LevelsTypesSet::LevelTypeSet* rare = LevelsTypesSet::GetLevelSets(LevelTypes::Rare);
        // The limit itself still counts as closed: with unlock_on_level = 20, an achieved level of
        // 20 leads to the Rare tab and 21 goes on to the status check.
        if (rare && GlobalGameData::AchievedLevel() <= rare->unlock_on_level) {
            SelectTab(LevelTypes::Rare);
            return;
        }
    }
    const PreviewStatus status = StatusOf(type, level);
    engine::Handle<ChooseLevelScreenV2> self(this);
    engine::Handle<ChooseLevelScreenLevelPreview> cardHandle(card);
    ads::ILevelUnlockOffers* offers = ads::ILevelUnlockOffers::Current();
    auto afterAd = [self, cardHandle, type, action, level](bool watched) {
        ChooseLevelScreenV2* screen = self.Get();
        if (watched && screen) {
            screen->StartLevelAfterUnlock(cardHandle.Get(), type, action, level);
        }
    };
    switch (type) {
    case LevelTypes::Regular:
        // A locked regular level is never started from this tap. The offer can unlock it, and then
        // only the card's animation plays; without the offer the tap has no further effect.
        if (status == PreviewStatus::Locked) {
            if (GlobalGameData::UnlockRegularLevelsByAds_Active() && offers) {
                offers->ShowUnlockRegular(level, card->UsedSprite(), [cardHandle, type, level] {
                    ChooseLevelScreenLevelPreview* c = cardHandle.Get();
                    // The popup's callback does not say how it ended, so the status is read again
                    // to learn whether the level was unlocked.
                    if (c && StatusOf(type, level) != PreviewStatus::Locked) {
                        c->StartUnlockPopupAnimation();
                    }
                });
            }
            return;
        }
        Report(card, level, type, action);
        return;
    case LevelTypes::Rare:
        if (status != PreviewStatus::Locked) {
            Report(card, level, type, action);
        } else if (GlobalGameData::UnlockRareLevelsByAds_Active() && offers) {
            offers->ShowUnlockRare(level, card->UsedSprite(), [self, cardHandle, type, action, level] {
                ChooseLevelScreenV2* screen = self.Get();
                ChooseLevelScreenLevelPreview* c = cardHandle.Get();
                if (screen && StatusOf(type, level) != PreviewStatus::Locked) {
                    if (c) {
                        c->StartUnlockPopupAnimation();
                    }
                    // The start depends on the screen alone: c may be null if the card is gone,
                    // which Report accepts.
                    screen->StartLevelAfterUnlock(c, type, action, level);
                }
            });
        } else {
            ShowAd(card, afterAd);
        }
        return;
    case LevelTypes::Vip:
        if (status != PreviewStatus::Locked) {
            Report(card, level, type, action);
        } else {
            // A locked Vip level is unlocked and started at once, with no popup and no ad.
            StartLevelAfterUnlock(card, type, action, level);
        }
        return;
    default:
        if (status != PreviewStatus::Locked) {
            Report(card, level, type, action);
        } else {
            ShowAd(card, afterAd);
        }
        return;
    }
}

// Searches the rows in use for the visible card of a level, left before right, and returns null if
// none matches. Type is compared along with the number because a number alone can belong to
// several types. The pointer is not owned by the caller, who should wrap it in a handle to keep it
// across frames.
ChooseLevelScreenLevelPreview* ChooseLevelScreenV2::FindCard(int level, LevelTypes type) const {
    for (const auto& h : m_usedBlocks) {
        ChooseLevelScreen_LevelPreviewsBlock* block = h.Get();
        if (!block) {
            continue;
        }
        for (ChooseLevelScreenLevelPreview* card : {block->previewLeft.Get(), block->previewRight.Get()}) {
            if (card && card->GetGameObject()->ActiveInHierarchy() && card->CurrentLevel() == level &&
                card->GetLevelType() == type) {
                return card;
            }
        }
    }
    return nullptr;
}

} // namespace quillmoor::ui
