/*
 * Runs the two unlock popups through one shared controller, with the regular and rare subclasses
 * supplying the placement, level type, unlock call and event rule. Show goes through Open, which
 * loads the popup and adds the controller, to InitAndShow, which fills the view and connects the
 * buttons. A watched ad opens the level and then takes the same closing path as the close button,
 * ending in Finish. The flags m_watching, m_closing and m_finished keep a repeated click, close or
 * destroy from doing its work twice.
 */
#include "ads/UnlockLevelPopups.h"

#include <utility>

#include "ads/OfferAds.h"
#include "ads/UnlockedRareLevelsManager.h"
#include "ads/UnlockedRegularLevelsManager.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/toolkit/CirclePreloader.h"

namespace quillmoor::ads {

// [Views]

void UnlockRegularLevelScreenView::VisitFields(engine::FieldVisitor& v) {
    OfferPopupView::VisitFields(v);
    v.Field("m_CloseBtn", m_CloseBtn);
    v.Field("m_UnlockBtn", m_UnlockBtn);
    v.Field("m_LevelImg", m_LevelImg);
    v.Field("m_LevelText", m_LevelText);
    v.Field("m_CirclePreloader", m_CirclePreloader);
}

// The field names here start in lower case after the prefix, unlike those of the regular view, so
// the two lists cannot be swapped.
void UnlockRareLevelScreenView::VisitFields(engine::FieldVisitor& v) {
    OfferPopupView::VisitFields(v);
    v.Field("m_closeBtn", m_closeBtn);
    v.Field("m_unlockBtn", m_unlockBtn);
    v.Field("m_levelImg", m_levelImg);
    v.Field("m_levelText", m_levelText);
    v.Field("m_circlePreloader", m_circlePreloader);
}

// [Controllers]

template <class C, class V>
void UnlockLevelScreenController::Open(engine::Handle<C>& current, const char* path, int lvl,
                                       std::shared_ptr<engine::Sprite> sprite,
                                       std::function<void()> complete) {
    // One popup of each kind can be open at a time. A second request completes at once and leaves
    // the open popup as it is, so its caller is not left waiting.
    if (current) {
        if (complete) {
            complete();
        }
        return;
    }
    engine::GameObject* go = LoadOfferPopup(path);
    V* view = go ? go->GetComponent<V>() : nullptr;
    if (!view) {
        if (go) {
            engine::Object::Destroy(go);
        }
        if (complete) {
            complete();
        }
        return;
    }
    C* controller = go->AddComponent<C>();
    // Stored before InitAndShow, so Current() already finds the popup while it is being set up,
    // and a close during setup would not have its clearing overwritten.
    current = controller;
    controller->InitAndShow(view, lvl, std::move(sprite), std::move(complete));
}

void UnlockLevelScreenController::InitAndShow(UnlockLevelScreenViewBase* view, int lvl,
                                              std::shared_ptr<engine::Sprite> sprite,
                                              std::function<void()> complete) {
    mCompleteCallback = std::move(complete);
    mView = view;
    mLvl = lvl;
    // Without a sprite the image keeps whatever the template shows.
    if (engine::Image* image = view->LevelImg(); image && sprite) {
        image->SetSprite(std::move(sprite));
    }
    if (engine::Text* text = view->LevelText()) {
        text->SetText(engine::ToText(lvl));
    }
    if (ui::CirclePreloader* spinner = view->CirclePreloader()) {
        spinner->HideImmediate();
    }
    Send(static_cast<int>(PopupShowStatus::show));
    view->DoShow();
    if (engine::Button* close = view->CloseBtn()) {
        close->onClick.AddListener(this, &UnlockLevelScreenController::OnCloseButton);
    }
    if (engine::Button* unlock = view->UnlockBtn()) {
        unlock->onClick.AddListener(this, &UnlockLevelScreenController::OnUnlockClicked);
    }
    // The back key as the close button: hidden by it, the popup is closed, never left registered as open.
    engine::Handle<UnlockLevelScreenController> self(this);
    view->SetBackKeyAction([self] {
        if (UnlockLevelScreenController* c = self.Get()) {
            c->OnCloseButton();
        }
    });
}

void UnlockLevelScreenController::Send(int status) const {
    services::GameEventsAnalyticsManager::SendEvent__unlock_level_popup_show(
        mLvl, GlobalGameData::GetSceneNameByLevel(mLvl, LevelType()), static_cast<PopupShowStatus>(status),
        LevelType());
}

void UnlockLevelScreenController::OnUnlockClicked() {
    if (m_watching || m_closing) {
        return;
    }
    // Set before TryWatch because the answer may arrive inside that call, and the callback then
    // has to be the last to write the flag.
    m_watching = true;
    engine::Handle<UnlockLevelScreenController> self(this);
    // The screen is not blocked, so the close button can still be pressed while the ad is awaited.
    // The callback holds a handle because the popup may be gone by the time the answer comes.
    OfferAds::Current().TryWatch(false, this, Placement(), [self](bool watched) {
        UnlockLevelScreenController* c = self.Get();
        if (!c) {
            return;
        }
        c->m_watching = false;
        if (!watched || c->m_closing) {
            return; // closed while the ad was awaited: the level stays as it was
        }
        // The level is opened before closing starts, so the completion, which runs from Finish,
        // finds it already open.
        c->Send(static_cast<int>(PopupShowStatus::go));
        c->OpenLevel(c->mLvl);
        c->OnCloseClicked();
    });
}

void UnlockLevelScreenController::OnCloseButton() {
    // OnCloseClicked has the same guard, but without this one a second press would still reach the
    // Send below and report another close.
    if (m_closing) {
        return;
    }
    OnCloseClicked();
    // For the regular popup OnCloseClicked has already sent the close event. A regular level
    // opened by an ad therefore sends show, go, close, and a rare one show, go; leaving by the
    // close button sends show, close for both.
    if (!CloseEventOnEveryClose()) {
        Send(static_cast<int>(PopupShowStatus::close));
    }
}

void UnlockLevelScreenController::OnCloseClicked() {
    if (m_closing) {
        return;
    }
    // Set before the listeners are told: stopping the watch may call Unlock, which must not make
    // the button usable again during the hide.
    m_closing = true;
    UnlockLevelScreenViewBase* view = mView.Get();
    if (view) {
        for (engine::Button* b : {view->CloseBtn(), view->UnlockBtn()}) {
            if (b) {
                b->SetInteractable(false);
            }
        }
        view->SetBackKeyHeld(true); // closing: the back key has nothing more to do here
    }
    RaiseDestroyed(); // a watch still waiting for an ad stops
    engine::Handle<UnlockLevelScreenController> self(this);
    // An active view finishes when its hide has ended; one that is missing or already inactive
    // finishes right away, with no hide to wait for.
    if (view && view->GetGameObject()->ActiveInHierarchy()) {
        view->DoHide([self] {
            if (UnlockLevelScreenController* c = self.Get()) {
                c->Finish(true);
            }
        });
    } else {
        Finish(true);
    }
    if (CloseEventOnEveryClose()) {
        Send(static_cast<int>(PopupShowStatus::close));
    }
}

void UnlockLevelScreenController::RaiseDestroyed() {
    m_onDestroyed.Raise(this);
    // Cleared after the raise, so when OnDestroy raises again after a normal close, the listeners
    // are not told twice.
    m_onDestroyed.Clear();
}

void UnlockLevelScreenController::Finish(bool destroyObject) {
    if (m_finished) {
        return;
    }
    // Set before Destroy, because destroying the object leads to OnDestroy, which calls
    // Finish(false) and must find the work done. When the object is destroyed from elsewhere, that
    // call is the first one and still runs the completion.
    m_finished = true;
    if (destroyObject) {
        engine::Object::Destroy(GetGameObject());
    }
    // Cleared before the completion runs, so a caller may open the same kind of popup from it;
    // otherwise Open would take this one as still open.
    ClearCurrent();
    std::function<void()> complete = std::exchange(mCompleteCallback, nullptr);
    if (complete) {
        complete();
    }
}

void UnlockLevelScreenController::OnDestroy() {
    // Comes first, so a listener of the event below that asks IsNull already gets true and leaves
    // the popup alone.
    m_destroyed = true;
    RaiseDestroyed();
    Finish(false);
    engine::Component::OnDestroy();
}

void UnlockLevelScreenController::Lock() {
    // Only the unlock button is locked, so the popup can still be closed during an attempt.
    if (UnlockLevelScreenViewBase* view = mView.Get(); view && view->UnlockBtn()) {
        view->UnlockBtn()->SetInteractable(false);
    }
}

void UnlockLevelScreenController::Unlock() {
    if (UnlockLevelScreenViewBase* view = mView.Get(); view && view->UnlockBtn() && !m_closing) {
        view->UnlockBtn()->SetInteractable(true);
    }
}

void UnlockLevelScreenController::ShowPreloader() {
    if (UnlockLevelScreenViewBase* view = mView.Get(); view && view->CirclePreloader()) {
        view->CirclePreloader()->ShowAnimate(0);
    }
}

void UnlockLevelScreenController::HidePreloader() {
    if (UnlockLevelScreenViewBase* view = mView.Get(); view && view->CirclePreloader()) {
        view->CirclePreloader()->HideImmediate();
    }
}

void UnlockRegularLevelScreenController::Show(int lvl, std::shared_ptr<engine::Sprite> sprite,
                                              std::function<void()> complete) {
    Open<UnlockRegularLevelScreenController, UnlockRegularLevelScreenView>(
        sCurController, kResourcePath, lvl, std::move(sprite), std::move(complete));
}

void UnlockRegularLevelScreenController::OpenLevel(int lvl) {
    // The unlock type passed along records that an ad opened the level.
    UnlockedRegularLevelsManager::UnlockLevel(lvl, UnlockRegularLevelTypes::ads);
}

void UnlockRareLevelScreenController::Show(int lvl, std::shared_ptr<engine::Sprite> sprite,
                                           std::function<void()> complete) {
    Open<UnlockRareLevelScreenController, UnlockRareLevelScreenView>(s_sCurController, kResourcePath, lvl,
                                                                     std::move(sprite), std::move(complete));
}

void UnlockRareLevelScreenController::OpenLevel(int lvl) {
    UnlockedRareLevelsManager::UnlockLevelByAds(lvl);
}

} // namespace quillmoor::ads
