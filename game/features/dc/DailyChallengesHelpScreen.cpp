/*
 * Loads the help popup, moves it from one page to the next and closes it. Show is the gate: it
 * either passes the caller's callback to LoadAndShow or runs it at once. LoadAndShow puts the
 * controller on the same object as the view, and InitAndShow then wires the button and opens page
 * 0. Presses go through OnBtnClick, which reads mCurViewState to choose between page 1 and Close.
 * The callback is held until the hide has finished, and sCurController marks the popup as open in
 * the meantime.
 */
#include "features/dc/DailyChallengesHelpScreen.h"

#include "core/loca/LocalizationManager.h"
#include "core/saves/Saves.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/RenderFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "features/dc/DailyChallengesAnims.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/UIManager.h"

namespace quillmoor::modules::dc {

namespace {
// Hiding switches off the whole particle object instead of stopping the animation. A template
// without particles is accepted.
void ShowParticles(DailyChallengesScreen_ParticlesAnim* particles, bool shown) {
    if (!particles) {
        return;
    }
    if (shown) {
        particles->StartAnimate();
    } else {
        particles->GetGameObject()->SetActive(false);
    }
}
} // namespace

// [Controller]

void DailyChallenges_HelpScreenController::Show(std::shared_ptr<engine::Sprite> cupSprite,
                                                std::function<void()> complete) {
    // The pointer stops a second copy while one is open; the saved key stops later ones. The
    // callback is used on one path only: moved into LoadAndShow here, or called below.
    if (!sCurController && Saves::GetInt(kShownKey, 0) != 1) {
        LoadAndShow(std::move(cupSprite), std::move(complete));
        Saves::SetInt(kShownKey, 1);
        Saves::Save();
        return;
    }
    if (complete) {
        complete();
    }
}

void DailyChallenges_HelpScreenController::LoadAndShow(std::shared_ptr<engine::Sprite> cupSprite,
                                                       std::function<void()> complete) {
    engine::Transform* container = ui::UIManager::DynamicPopupsContainer();
    engine::GameObject* go =
        engine::Templates::Instantiate(kViewPath, container ? container->GetGameObject() : nullptr);
    auto* view = go ? go->GetComponent<DailyChallenges_HelpScreenView>() : nullptr;
    // Without a view there is nothing to close later, so the callback runs here; otherwise the
    // caller would wait for it forever. An object that was made but lacks the view component is
    // destroyed first.
    if (!view) {
        engine::Log::Error("[DailyChallenges_HelpScreenController] cannot make the help screen: " +
                           engine::Templates::LastError());
        if (go) {
            engine::Object::Destroy(go);
        }
        if (complete) {
            complete();
        }
        return;
    }
    // The controller shares the view's object, so destroying that object in Close removes both.
    auto* controller = go->AddComponent<DailyChallenges_HelpScreenController>();
    sCurController = controller;
    if (auto* rt = go->GetComponent<engine::RectTransform>()) {
        rt->GetTransform().SetLocalPosition({0, 0, 0});
        rt->GetTransform().SetLocalScale({1, 1, 1});
        rt->Stretch();
    }
    go->SetActive(false);
    controller->InitAndShow(view, std::move(cupSprite), std::move(complete));
}

void DailyChallenges_HelpScreenController::InitAndShow(DailyChallenges_HelpScreenView* view,
                                                       std::shared_ptr<engine::Sprite> cupSprite,
                                                       std::function<void()> complete) {
    mView = engine::Handle<DailyChallenges_HelpScreenView>(view);
    mOnCompleteCallback = std::move(complete);
    mCupSprite = std::move(cupSprite);
    view->ShowView();
    if (engine::Button* next = view->NextBtn()) {
        // Removing before adding keeps a single subscription if this runs again; two would make
        // one press skip page 1.
        next->onClick.RemoveListener(this, &DailyChallenges_HelpScreenController::OnBtnClick);
        next->onClick.AddListener(this, &DailyChallenges_HelpScreenController::OnBtnClick);
    }
    // Both effects start switched off, and InitPage0 then turns on the one that belongs to its
    // page.
    ShowParticles(view->Particles0(), false);
    ShowParticles(view->Particles1(), false);
    InitPage0();
}

void DailyChallenges_HelpScreenController::InitPage0() {
    DailyChallenges_HelpScreenView* view = mView.Get();
    if (!view) {
        return;
    }
    if (engine::Toggle* t = view->SectionIndicator0()) {
        t->SetIsOn(true);
    }
    if (engine::Toggle* t = view->SectionIndicator1()) {
        t->SetIsOn(false);
    }
    if (engine::Text* d = view->DescrText()) {
        d->SetText(LocalizationManager::GetLoca("key_dailychallenge_helpscreen_descr0"));
    }
    if (engine::Text* b = view->BtnText()) {
        b->SetText(LocalizationManager::GetLoca("key_dailychallenge_helpscreen_btn0"));
    }
    if (engine::Image* icon = view->IconImg()) {
        icon->SetSprite(view->IconSprites().FirstScreen);
    }
    // OnBtnClick decides by this value alone, so it must change together with the page's content.
    mCurViewState = ViewStates::Page0;
    ShowParticles(view->Particles1(), false);
    ShowParticles(view->Particles0(), true);
    services::GameEventsAnalyticsManager::SendEvent__daily_challenges_tutorial_show(0, PopupShowStatus::show);
}

// Mirrors InitPage0, but takes its picture from the sprite given to Show and sends no analytics
// event.
void DailyChallenges_HelpScreenController::InitPage1() {
    DailyChallenges_HelpScreenView* view = mView.Get();
    if (!view) {
        return;
    }
    if (engine::Toggle* t = view->SectionIndicator1()) {
        t->SetIsOn(true);
    }
    if (engine::Toggle* t = view->SectionIndicator0()) {
        t->SetIsOn(false);
    }
    if (engine::Text* d = view->DescrText()) {
        d->SetText(LocalizationManager::GetLoca("key_dailychallenge_helpscreen_descr1"));
    }
    if (engine::Text* b = view->BtnText()) {
        b->SetText(LocalizationManager::GetLoca("key_dailychallenge_helpscreen_btn1"));
    }
    if (engine::Image* icon = view->IconImg()) {
        icon->SetSprite(mCupSprite);
    }
    mCurViewState = ViewStates::Page1;
    ShowParticles(view->Particles0(), false);
    ShowParticles(view->Particles1(), true);
}

// The first press finds Page0 and InitPage1 sets Page1; the second press finds Page1 and closes
// the popup.
void DailyChallenges_HelpScreenController::OnBtnClick() {
    if (mCurViewState == ViewStates::Page0) {
        InitPage1();
    } else {
        Close();
    }
}

void DailyChallenges_HelpScreenController::Close() {
    DailyChallenges_HelpScreenView* view = mView.Get();
    if (!view) {
        return;
    }
    // The button is disabled before the hide starts, so a further press cannot begin a second
    // Close while the popup is going away.
    if (engine::Button* next = view->NextBtn()) {
        next->SetInteractable(false);
    }
    // The hide may end after this controller is gone, so the callback holds a handle and checks it
    // instead of keeping a raw pointer.
    engine::Handle<DailyChallenges_HelpScreenController> self(this);
    view->HideView([self] {
        DailyChallenges_HelpScreenController* c = self.Get();
        if (!c) {
            return;
        }
        // The member is emptied before the call, so the callback cannot run twice. sCurController
        // is still set while it runs, so a Show made from inside it opens no new popup and just
        // completes.
        if (std::function<void()> done = std::exchange(c->mOnCompleteCallback, nullptr)) {
            done();
        }
        sCurController = nullptr;
        engine::Object::Destroy(c->GetGameObject());
    });
    services::GameEventsAnalyticsManager::SendEvent__daily_challenges_tutorial_show(1,
                                                                                    PopupShowStatus::close);
}

// Covers an object destroyed by some other way than Close. After Close the pointer is already null
// and nothing happens; the comparison keeps one instance from clearing the pointer of another.
void DailyChallenges_HelpScreenController::OnDestroy() {
    if (sCurController == this) {
        sCurController = nullptr;
    }
}

// [View]

void DailyChallenges_HelpScreenView::Icons::VisitFields(engine::FieldVisitor& v) {
    v.Field("FirstScreen", FirstScreen);
    v.Field("SecondScreen", SecondScreen);
}

void DailyChallenges_HelpScreenView::VisitFields(engine::FieldVisitor& v) {
    BaseScreen::VisitFields(v);
    v.Field("m_IconImg", m_IconImg);
    v.Field("m_DescrText", m_DescrText);
    v.Field("m_BtnText", m_BtnText);
    v.Field("m_SectionIndicator0", m_SectionIndicator0);
    v.Field("m_SectionIndicator1", m_SectionIndicator1);
    v.Field("m_NextBtn", m_NextBtn);
    v.Field("m_Icons", m_Icons);
    v.Field("m_Particles0", m_Particles0);
    v.Field("m_Particles1", m_Particles1);
}

void DailyChallenges_HelpScreenView::Show() {
    showScreen(nullptr);
}

void DailyChallenges_HelpScreenView::setScreenType() {
    SetCurrentScreenType(ScreenTypes::Other);
}

// Clearing after the raise drops the subscribers, so whoever wants to hear of the next hide must
// subscribe again.
void DailyChallenges_HelpScreenView::ScreenHided() {
    if (OnScreenHidedEvent.Count() > 0) {
        OnScreenHidedEvent.Raise();
    }
    OnScreenHidedEvent.Clear();
}

} // namespace quillmoor::modules::dc
