/*
 * Shows the popup that offers a found save and gives its asker one answer, Load or Close. The
 * controller is added to the view's own object, so the two live and die together, and
 * sCurController allows one at a time. Close hides the view and then answers; Load first opens a
 * confirmation, and only Confirm there hides the view and answers Load. mCompleteCallback doubles
 * as the mark that an answer is still owed: Answer, OnDestroy and the destructor each take it by
 * exchange, so whichever comes first gives the answer.
 */
#include "ui/SavesScreenController.h"

#include <utility>

#include "core/loca/CultureFormats.h"
#include "core/loca/LocalizationManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/SavesRestoreConfirmPopupView.h"
#include "ui/SavesScreenView.h"
#include "ui/toolkit/UIScreenFactoryAbstract.h"

using quillmoor::services::GameEventsAnalyticsManager;
using quillmoor::ui::UIScreenFactoryAbstract;

SavesScreenController* SavesScreenController::sCurController = nullptr;

namespace {
constexpr const char* kLevelTextKey = "key_savesscreen_level";
constexpr const char* kDateTextKey = "key_savesscreen_save_date";

void PopupShow(PopupShowTypes type, PopupShowStatus status) {
    GameEventsAnalyticsManager::SendEvent__popup_show(type, status);
}
} // namespace

SavesScreenController* SavesScreenController::Show(bool isAutoShow, int savedLevel, engine::DateTime saveDate,
                                                   engine::Transform* parent, Callback callback) {
    // A second request does not disturb the open popup: its asker hears Close at once and gets no
    // controller back.
    if (sCurController) {
        if (callback) {
            callback(SavesScreenCloseBtn::Close);
        }
        return nullptr;
    }
    return LoadAndShow(isAutoShow, savedLevel, saveDate, parent, std::move(callback));
}

SavesScreenController* SavesScreenController::LoadAndShow(bool isAutoShow, int savedLevel,
                                                          engine::DateTime saveDate,
                                                          engine::Transform* parent, Callback callback) {
    SavesScreenView* view = parent ? UIScreenFactoryAbstract::LoadView<SavesScreenView>(parent) : nullptr;
    if (!view) {
        // Nobody could ever press a button of a popup that is not there: the asker hears Close now.
        engine::Log::Error(parent ? "[SavesScreenController::LoadAndShow] the popup could not be made"
                                  : "[SavesScreenController::LoadAndShow] no canvas to show the popup on");
        if (callback) {
            callback(SavesScreenCloseBtn::Close);
        }
        return nullptr;
    }
    auto* controller = view->GetGameObject()->AddComponent<SavesScreenController>();
    // Set before InitAndShow, so a request made while the popup is being set up already finds it
    // taken.
    sCurController = controller;
    controller->m_parent = parent;
    controller->InitAndShow(isAutoShow, savedLevel, saveDate, std::move(callback), view);
    return controller;
}

void SavesScreenController::InitAndShow(bool isAutoShow, int savedLevel, engine::DateTime saveDate,
                                        Callback callback, SavesScreenView* view) {
    // The view is shown last, after the listeners and texts are in place, so it does not appear
    // with unfinished contents.
    m_isAutoShow = isAutoShow;
    mCompleteCallback = std::move(callback);
    mView = view;
    PopupShow(PopupShowTypes::save_found_base,
              isAutoShow ? PopupShowStatus::autoshow : PopupShowStatus::show);

    if (engine::Button* close = mView->CloseBtn()) {
        close->onClick.RemoveListener(this, &SavesScreenController::OnCloseClick);
        close->onClick.AddListener(this, &SavesScreenController::OnCloseClick);
    }
    if (engine::Button* load = mView->LoadBtn()) {
        load->onClick.RemoveListener(this, &SavesScreenController::OnLoadClick);
        load->onClick.AddListener(this, &SavesScreenController::OnLoadClick);
    }
    if (engine::Text* level = mView->LevelText()) {
        // The text gets one less than the saved level: a save at level 12 reads 11.
        level->SetText(engine::Format(LocalizationManager::GetLoca(kLevelTextKey), savedLevel - 1));
    }
    if (engine::Text* date = mView->DateText()) {
        // The save date is turned into local time first, so the day shown is the player's own,
        // which near midnight can differ from the stored one.
        date->SetText(
            engine::Format(LocalizationManager::GetLoca(kDateTextKey),
                           quillmoor::ui::CultureFormats::ShortDate(engine::Clock::ToLocal(saveDate))));
    }
    mView->DoShow();
}

void SavesScreenController::OnCloseClick() {
    if (!mCompleteCallback) {
        return; // answered already
    }
    // The callback stays set until the hide has ended, so the check above would let a second tap
    // through; switching the buttons off prevents it.
    SetButtonsInteractable(false);
    PopupShow(PopupShowTypes::save_found_base, PopupShowStatus::close);
    // The controller can be destroyed while the view is hiding. The handle then yields nothing,
    // and OnDestroy has given the answer instead.
    engine::Handle<SavesScreenController> self(this);
    mView->DoHide([self] {
        if (SavesScreenController* controller = self.Get()) {
            controller->Answer(SavesScreenCloseBtn::Close);
        }
    });
}

void SavesScreenController::OnLoadClick() {
    // A second tap while the confirmation is on its way or open changes nothing.
    if (!mCompleteCallback || m_confirmView) {
        return;
    }
    LoadAndShowConfirmView();
}

void SavesScreenController::LoadAndShowConfirmView() {
    auto* confirm = UIScreenFactoryAbstract::LoadView<SavesRestoreConfirmPopupView>(m_parent);
    if (!confirm) {
        engine::Log::Error(
            "[SavesScreenController::LoadAndShowConfirmView] the confirmation could not be made");
        return; // the found-save popup stays open and can still be closed
    }
    // Kept from here on so that OnLoadClick ignores further taps while this confirmation exists.
    m_confirmView = confirm;
    PopupShow(PopupShowTypes::save_found_confirm, PopupShowStatus::autoshow);
    engine::Handle<SavesScreenController> self(this);
    engine::Handle<SavesRestoreConfirmPopupView> confirmHandle(confirm);
    confirm->Show([self, confirmHandle](SavesRestoreConfirmPopupView::ActionTypes action) {
        // The confirmation is destroyed whichever choice was made, and before the found-save popup
        // goes on.
        if (SavesRestoreConfirmPopupView* view = confirmHandle.Get()) {
            engine::Object::Destroy(view->GetGameObject());
        }
        SavesScreenController* controller = self.Get();
        // Closing the confirmation does not answer the asker: the found-save popup still owes its
        // answer. If the controller has gone meanwhile, even Confirm is recorded as a close.
        if (action != SavesRestoreConfirmPopupView::ActionTypes::Confirm || !controller) {
            PopupShow(PopupShowTypes::save_found_confirm, PopupShowStatus::close);
            return; // back to the found-save popup, which the popup stack shows again
        }
        PopupShow(PopupShowTypes::save_found_confirm, PopupShowStatus::go);
        PopupShow(PopupShowTypes::save_found_base, PopupShowStatus::go);
        // The confirmation's own close comes before the found-save popup's, which may end at once (the
        // confirmation covered it, so there is no hide animation left to play).
        PopupShow(PopupShowTypes::save_found_confirm, PopupShowStatus::close);
        controller->SetButtonsInteractable(false);
        // The base popup's close event waits for its hide. A confirmed load thus sends confirm go,
        // base go, confirm close and, last, base close.
        controller->mView->DoHide([self] {
            if (SavesScreenController* c = self.Get()) {
                PopupShow(PopupShowTypes::save_found_base, PopupShowStatus::close);
                c->Answer(SavesScreenCloseBtn::Load);
            }
        });
    });
}

void SavesScreenController::SetButtonsInteractable(bool interactable) {
    for (engine::Button* button : {mView->CloseBtn(), mView->LoadBtn()}) {
        if (button) {
            button->SetInteractable(interactable);
        }
    }
}

void SavesScreenController::Answer(SavesScreenCloseBtn answer) {
    // Taken out before Destroy, so that OnDestroy and the destructor find no callback and cannot
    // add a Close to the answer given here.
    Callback callback = std::exchange(mCompleteCallback, nullptr);
    // Cleared before the callback runs, so that the callback may ask for a new popup without being
    // refused by this one.
    if (sCurController == this) {
        sCurController = nullptr;
    }
    engine::Object::Destroy(GetGameObject());
    if (callback) {
        callback(answer);
    }
}

void SavesScreenController::OnDestroy() {
    if (sCurController == this) {
        sCurController = nullptr;
    }
    // Reached with a callback only if the popup goes away unanswered, for example through
    // SavesPopups::CloseFoundSave; that counts as Close.
    if (Callback callback = std::exchange(mCompleteCallback, nullptr)) {
        callback(SavesScreenCloseBtn::Close);
    }
}

SavesScreenController::~SavesScreenController() {
    // A popup destroyed before it was ever shown (still waiting for a popup beneath it to hide) gets no
    // OnDestroy; its asker must hear all the same, and the static must not outlive it.
    if (sCurController == this) {
        sCurController = nullptr;
    }
    // Empty if Answer or OnDestroy ran before, so the usual end of a popup calls nothing here.
    if (Callback callback = std::exchange(mCompleteCallback, nullptr)) {
        callback(SavesScreenCloseBtn::Close);
    }
}
