/*
 * Builds the popups from templates, fills them and turns button presses into one answer for
 * whoever opened them. A static Show claims the single slot of its screen, stores the callback and
 * shows the popup; a press records a result and starts hiding; ScreenHided then frees the slot,
 * destroys the object and delivers the result. OnDestroy is the fallback that answers Close when
 * the object goes away without that path. Cards only report clicks, and the list decides what a
 * click means from the game's status and the reward mode.
 */
#include "features/crosspromo/CrossPromoScreens.h"

#include <algorithm>

#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/RenderFields.h"
#include "engine/render/UnusedAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/crosspromo/CrossPromoManager.h"
#include "features/crosspromo/CrossPromoPopupController.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/UIManager.h"

namespace quillmoor::modules::crosspromo {

namespace {

using services::GameEventsAnalyticsManager;

// Returns a reference to the slot, so callers assign through it. It is null while no list is open.
CrossPromoScreen*& CurrentList() {
    static CrossPromoScreen* current = nullptr;
    return current;
}

CrossPromoConfirmScreen*& CurrentConfirm() {
    static CrossPromoConfirmScreen* current = nullptr;
    return current;
}

// Returns an inactive popup, or null when the template cannot be made or has no T component; in
// the second case the object is destroyed again, so a failure leaves nothing behind. Without a
// container the object is made with a null parent.
template <class T> T* MakePopup(const char* path) {
    engine::Transform* container = ui::UIManager::DynamicPopupsContainer();
    engine::GameObject* go =
        engine::Templates::Instantiate(path, container ? container->GetGameObject() : nullptr, {});
    if (!go) {
        engine::Log::Error(std::string("[CrossPromo] cannot make ") + path + ": " +
                           engine::Templates::LastError());
        return nullptr;
    }
    // Clears position, offsets and, below, scale, so that the popup does not keep values it got
    // when it was placed under the container.
    if (auto* rt = go->GetComponent<engine::RectTransform>()) {
        rt->SetAnchoredPosition({0, 0});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
    go->GetTransform().SetLocalScale({1, 1, 1});
    go->SetActive(false);
    T* popup = go->GetComponent<T>();
    if (!popup) {
        engine::Object::Destroy(go);
    }
    return popup;
}

// Does nothing for an empty handle, so a template may lack the part. Inside the two screen classes
// the name Show finds their own static method instead of this helper.
template <class T> void Show(const engine::Handle<T>& c, bool on) {
    if (T* t = c.Get()) {
        t->GetGameObject()->SetActive(on);
    }
}

void Interactable(const engine::Handle<engine::Button>& b, bool on) {
    if (engine::Button* button = b.Get()) {
        button->SetInteractable(on);
    }
}

// The card pictures nothing shows any more (the manager keeps the pictures of its games).
void ReleaseUnusedAssets() {
    // Started without waiting for it; an exception from the unload is swallowed by the empty
    // handler.
    engine::UnloadUnusedAssets().Forget([](std::exception_ptr) {});
}

} // namespace

// [Card]

void CrossPromoScreen_Elem::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_PreviewImg", m_PreviewImg);
    v.Field("m_CounterText", m_CounterText);
    v.Field("m_NameText", m_NameText);
    v.Field("m_GetRewardBtn", m_GetRewardBtn);
    v.Field("m_DownloadBtn", m_DownloadBtn);
    v.Field("m_PlayBtn", m_PlayBtn);
    v.Field("m_CardBtn", m_CardBtn);
    v.Field("m_StoreIcon", m_StoreIcon);
    v.Field("m_CounterIcon", m_CounterIcon);
    v.Field("m_GoogleSpr", m_GoogleSpr);
    v.Field("m_HintSpr", m_HintSpr);
}

// All four buttons lead to the same handler. What a click does depends on the game's status, not
// on which button was pressed.
void CrossPromoScreen_Elem::Awake() {
    for (const engine::Handle<engine::Button>& b : {m_GetRewardBtn, m_DownloadBtn, m_PlayBtn, m_CardBtn}) {
        if (engine::Button* button = b.Get()) {
            button->onClick.AddListener(this, &CrossPromoScreen_Elem::OnClick);
        }
    }
}

void CrossPromoScreen_Elem::OnClick() {
    OnClickEvent.Raise(this);
}

// Keeps its own copy of the data, which the list reads back on a click. The three action buttons
// are hidden first, so that the code below only has to show the one that applies.
void CrossPromoScreen_Elem::Init(const CrossPromoGameData& data) {
    mCurData = data;
    Show(m_GetRewardBtn, false);
    Show(m_DownloadBtn, false);
    Show(m_PlayBtn, false);
    if (engine::Image* store = m_StoreIcon.Get()) {
        store->SetSprite(m_GoogleSpr);
    }
    if (engine::Image* preview = m_PreviewImg.Get()) {
        preview->SetSprite(data.UsedSprite);
    }
    if (engine::Text* name = m_NameText.Get()) {
        name->SetText(data.GameName);
    }
    if (engine::Text* counter = m_CounterText.Get()) {
        // A RewardCount of 3 is shown as "+3".
        counter->SetText(engine::Format("+{0}", data.RewardCount));
    }
    if (engine::Image* icon = m_CounterIcon.Get()) {
        icon->SetSprite(m_HintSpr);
    }
    // In reward mode the status picks the button: NotInstalled shows the download,
    // InstalledAndWaitForReward the reward, and InstalledAndRewardRecieved leaves both hidden.
    // Without reward mode the play button shows for any status and the counter is hidden.
    if (GlobalGameData::CrossPromo_RewardMode_Active()) {
        Show(m_DownloadBtn, data.GameStatus == GameElementStates::NotInstalled);
        Show(m_GetRewardBtn, data.GameStatus == GameElementStates::InstalledAndWaitForReward);
        Show(m_CounterText, true);
        Show(m_CounterIcon, true);
    } else {
        Show(m_PlayBtn, true);
        Show(m_CounterText, false);
        Show(m_CounterIcon, false);
    }
}

// [List]

void CrossPromoScreen::VisitFields(engine::FieldVisitor& v) {
    BaseScreen::VisitFields(v);
    v.Field("CloseBtn", CloseBtn);
    v.Field("m_ListContent", m_ListContent);
    v.Field("m_DescrText", m_DescrText);
}

CrossPromoScreen* CrossPromoScreen::Current() {
    return CurrentList();
}

void CrossPromoScreen::setScreenType() {
    SetCurrentScreenType(ScreenTypes::Other);
}

// When a list is already open, or the new one cannot be made, the callback gets Close inside this
// call, so a caller must be ready for an answer before Show returns.
void CrossPromoScreen::Show(CrossPromoPopupWhoRequested whoRequested, Callback hideComplete) {
    if (CurrentList()) {
        if (hideComplete) {
            hideComplete(ShowResults::Close, {});
        }
        return;
    }
    CrossPromoScreen* screen = MakePopup<CrossPromoScreen>(PREFAB_PATH);
    if (!screen) {
        if (hideComplete) {
            hideComplete(ShowResults::Close, {});
        }
        return;
    }
    // The slot is taken before Open runs, so a request made while the screen is opening is
    // answered Close instead of making a second list.
    CurrentList() = screen;
    screen->Open(whoRequested, std::move(hideComplete));
}

// The requester is stored before Fill, because the show events sent from there take their
// placement from it.
void CrossPromoScreen::Open(CrossPromoPopupWhoRequested whoRequested, Callback hideComplete) {
    mShowedGamesNames.clear();
    mWhoRequested = whoRequested;
    mOnHideComplete = std::move(hideComplete);
    showScreen(nullptr);
    if (engine::Button* close = CloseBtn.Get()) {
        // Earlier listeners are dropped first, so that one press leads to one close.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener(this, &CrossPromoScreen::OnCloseClick);
    }
    Fill();
}

// Rebuilds the cards from freshly read data. It runs on opening and again after a store visit,
// when the statuses may have changed, so any card pointer held across this call is stale.
void CrossPromoScreen::Fill() {
    Interactable(CloseBtn, true);
    mGameDataList = CrossPromoManager::GetAllGameData();
    for (const engine::Handle<CrossPromoScreen_Elem>& e : mElems) {
        if (CrossPromoScreen_Elem* elem = e.Get()) {
            engine::Object::Destroy(elem->GetGameObject());
        }
    }
    mElems.clear();
    if (engine::GameObject* descr = m_DescrText.Get()) {
        descr->SetActive(GlobalGameData::CrossPromo_RewardMode_Active());
    }
    engine::RectTransform* content = m_ListContent.Get();
    // Without a content container no cards are made. The loop stops at the first card that fails
    // instead of skipping it, so card i in mElems belongs to entry i of mGameDataList.
    for (size_t i = 0; i < mGameDataList.size() && content; ++i) {
        engine::GameObject* go = engine::Templates::Instantiate(kCardViewPath, content->GetGameObject(), {});
        auto* elem = go ? go->GetComponent<CrossPromoScreen_Elem>() : nullptr;
        if (!elem) {
            engine::Log::Error(std::string("[CrossPromoScreen] no card: ") + engine::Templates::LastError());
            break;
        }
        mElems.emplace_back(elem);
        elem->OnClickEvent.Add(this, &CrossPromoScreen::OnElemClick);
        OnElementChanged(*elem, i);
    }
}

// Reports a game as shown once per opened list, by name. With two differently named games the
// first Fill sends two events, and a refill after a store visit sends none for them.
void CrossPromoScreen::OnElementChanged(CrossPromoScreen_Elem& elem, size_t index) {
    const CrossPromoGameData& game = mGameDataList[index];
    elem.Init(game);
    if (std::find(mShowedGamesNames.begin(), mShowedGamesNames.end(), game.GameName) ==
        mShowedGamesNames.end()) {
        mShowedGamesNames.push_back(game.GameName);
        GameEventsAnalyticsManager::SendEvent__cross_promotion(
            CrossPromotionStatus::show, CrossPromoPopupController::PlacementOf(mWhoRequested),
            CrossPromotionShowReason::open_tab, game.GameName, "", 0);
    }
}

void CrossPromoScreen::OnElemClick(CrossPromoScreen_Elem* elem) {
    if (!elem) {
        return;
    }
    // A copy, because Fill below destroys the card that owns the original.
    const CrossPromoGameData game = elem->Data();
    auto getApp = [this, &game] {
        GameEventsAnalyticsManager::SendEvent__cross_promotion(
            CrossPromotionStatus::get_app, CrossPromoPopupController::PlacementOf(mWhoRequested),
            CrossPromotionShowReason::open_tab, game.GameName, "", 0);
        CrossPromoManager::GoToStore(game);
    };
    // Without reward mode a click on any card goes to the store and the list stays open as it is.
    if (!GlobalGameData::CrossPromo_RewardMode_Active()) {
        getApp();
        return;
    }
    switch (game.GameStatus) {
    case GameElementStates::InstalledAndWaitForReward:
        // The reward is not granted here: the game travels with the result to the caller, which
        // opens the confirmation.
        Hide(ShowResults::GetReward, game);
        break;
    case GameElementStates::NotInstalled:
        getApp();
        Fill(); // the card now offers its reward
        break;
    case GameElementStates::InstalledAndRewardRecieved:
        break;
    }
}

void CrossPromoScreen::OnCloseClick() {
    Hide(ShowResults::Close, {});
}

// The result must be stored before hideScreen, because ScreenHided reads it. The callback is not
// called here. Disabling the close button keeps a second press from starting another hide.
void CrossPromoScreen::Hide(ShowResults result, CrossPromoGameData game) {
    Interactable(CloseBtn, false);
    mElems.clear();
    mResult = std::make_pair(result, std::move(game));
    hideScreen(nullptr);
}

// While WasCovered() is true the hide does not end the popup, so nothing is answered and the
// object stays. Otherwise this delivers the answer once.
void CrossPromoScreen::ScreenHided() {
    if (WasCovered() || mAnswered) {
        return;
    }
    mAnswered = true;
    // Falls back to Close with empty game data when the screen was hidden without going through
    // Hide.
    std::pair<ShowResults, CrossPromoGameData> result =
        mResult.value_or(std::make_pair(ShowResults::Close, CrossPromoGameData{}));
    // Result and callback are moved to locals before Destroy, so the answer no longer depends on
    // the screen's members.
    Callback done = std::exchange(mOnHideComplete, nullptr);
    // The slot is freed before the callback runs, so the callback may open a new list straight
    // away.
    if (CurrentList() == this) {
        CurrentList() = nullptr;
    }
    engine::Object::Destroy(GetGameObject());
    if (done) {
        done(result.first, std::move(result.second));
    }
}

void CrossPromoScreen::OnDestroy() {
    BaseScreen::OnDestroy();
    // The comparison matters: a newer list may already hold the slot by the time this one is
    // destroyed.
    if (CurrentList() == this) {
        CurrentList() = nullptr;
    }
    // The game data refers to the card pictures, so it is dropped before the unused assets are
    // released below.
    mGameDataList.clear();
    if (!mAnswered && mOnHideComplete) {
        mAnswered = true;
        std::exchange(mOnHideComplete, nullptr)(ShowResults::Close, {}); // its caller is never left waiting
    }
    ReleaseUnusedAssets();
}

// [Confirmation]

void CrossPromoConfirmScreen::VisitFields(engine::FieldVisitor& v) {
    BaseScreen::VisitFields(v);
    v.Field("CloseBtn", CloseBtn);
    v.Field("m_NeedDownloadBtn", m_NeedDownloadBtn);
    v.Field("m_GetRewardBtn", m_GetRewardBtn);
    v.Field("m_CounterText", m_CounterText);
    v.Field("m_CounterIcon", m_CounterIcon);
    v.Field("m_HintSpr", m_HintSpr);
}

CrossPromoConfirmScreen* CrossPromoConfirmScreen::Current() {
    return CurrentConfirm();
}

void CrossPromoConfirmScreen::setScreenType() {
    SetCurrentScreenType(ScreenTypes::Other);
}

// Keeps the same contract as the list: the callback gets Close inside this call when a
// confirmation is already open or cannot be made.
void CrossPromoConfirmScreen::Show(CrossPromoGameData data, Callback hideComplete) {
    if (CurrentConfirm()) {
        if (hideComplete) {
            hideComplete(ShowRes::Close);
        }
        return;
    }
    CrossPromoConfirmScreen* screen = MakePopup<CrossPromoConfirmScreen>(PREFAB_PATH);
    if (!screen) {
        if (hideComplete) {
            hideComplete(ShowRes::Close);
        }
        return;
    }
    CurrentConfirm() = screen;
    // The game is stored on the screen because the store and reward buttons read it long after
    // this call has returned.
    screen->mData = std::move(data);
    screen->mOnHideComplete = std::move(hideComplete);
    screen->showScreen(nullptr);
    if (engine::Button* b = screen->CloseBtn.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(screen, &CrossPromoConfirmScreen::OnCloseClick);
    }
    if (engine::Button* b = screen->m_NeedDownloadBtn.Get()) {
        b->onClick.RemoveAllListeners();
        // Going to the store gives no answer and leaves the popup open, so the player can come
        // back and press the reward button.
        b->onClick.AddListener([screen] { CrossPromoManager::GoToStore(screen->mData); });
    }
    if (engine::Button* b = screen->m_GetRewardBtn.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(screen, &CrossPromoConfirmScreen::OnGetRewardClick);
    }
    if (engine::Text* t = screen->m_CounterText.Get()) {
        t->SetText(engine::Format("+{0}", screen->mData.RewardCount));
    }
    if (engine::Image* i = screen->m_CounterIcon.Get()) {
        i->SetSprite(screen->m_HintSpr);
    }
    screen->EnableButtons(true);
}

void CrossPromoConfirmScreen::EnableButtons(bool on) {
    Interactable(CloseBtn, on);
    Interactable(m_NeedDownloadBtn, on);
    Interactable(m_GetRewardBtn, on);
}

// The buttons are switched off before the answer, so a second press during the hide cannot replace
// the result. The installation is checked at the moment of the press, so a game installed while
// the popup was open counts.
void CrossPromoConfirmScreen::OnGetRewardClick() {
    EnableButtons(false);
    Answer(CrossPromoManager::AppIsInstalled(mData.PackageName) ? ShowRes::Success : ShowRes::Fail);
}

void CrossPromoConfirmScreen::OnCloseClick() {
    EnableButtons(false);
    Answer(ShowRes::Close);
}

// Stores the result ahead of the hide for the same reason as the list does: ScreenHided reads it.
void CrossPromoConfirmScreen::Answer(ShowRes res) {
    mResult = res;
    hideScreen(nullptr);
}

void CrossPromoConfirmScreen::ScreenHided() {
    if (WasCovered()) {
        return;
    }
    const ShowRes res = mResult.value_or(ShowRes::Close);
    // Leaves the member empty, which is what tells OnDestroy that the answer has been given; this
    // screen has no separate flag for it.
    Callback done = std::exchange(mOnHideComplete, nullptr);
    if (CurrentConfirm() == this) {
        CurrentConfirm() = nullptr;
    }
    engine::Object::Destroy(GetGameObject());
    if (done) {
        done(res);
    }
}

void CrossPromoConfirmScreen::OnDestroy() {
    BaseScreen::OnDestroy();
    if (CurrentConfirm() == this) {
        CurrentConfirm() = nullptr;
    }
    // Reached with a callback only when the screen is destroyed before ScreenHided has answered.
    if (mOnHideComplete) {
        std::exchange(mOnHideComplete, nullptr)(ShowRes::Close);
    }
    ReleaseUnusedAssets();
}

} // namespace quillmoor::modules::crosspromo
