/*
 * Passes requests about the found-save popup on to SavesScreenController, whose static pointer
 * tells whether one is open.
 */
#include "ui/SavesPopups.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "ui/ConsentCanvas.h"
#include "ui/SavesScreenController.h"
#include "ui/SavesScreenView.h"
#include "ui/UIManager.h"

namespace quillmoor::ui {

void SavesPopups::ShowFoundSave(bool isAutoShow, int savedLevel, engine::DateTime saveDate,
                                std::function<void(SavesScreenCloseBtn)> answer) {
    // Comes first, so the popup is made under a canvas that is already set up.
    ConsentCanvas::SetGDPRCanvasToFirstCamera();
    SavesScreenController::Show(isAutoShow, savedLevel, saveDate, UIManager::GDPRCanvasTransform(),
                                std::move(answer));
}

void SavesPopups::CloseFoundSave() {
    SavesScreenController* controller = SavesScreenController::sCurController;
    if (!controller) {
        return;
    }
    if (SavesScreenView* view = controller->View()) {
        // No answer is given here: destroying the controller makes it answer Close itself if its
        // callback is still pending.
        view->DoHide([handle = engine::Handle<SavesScreenController>(controller)] {
            if (SavesScreenController* c = handle.Get()) {
                engine::Object::Destroy(c->GetGameObject());
            }
        });
    } else {
        engine::Object::Destroy(controller->GetGameObject());
    }
}

} // namespace quillmoor::ui
