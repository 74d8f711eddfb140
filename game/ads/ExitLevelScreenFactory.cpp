/*
 * Loads the popup view, gives it the picture before it can be shown, and passes it to a new
 * presenter with a handle that tells whether the view still exists.
 */
#include "ads/ExitLevelScreenFactory.h"

#include <utility>

#include "ui/UIManager.h"

namespace quillmoor::ads {

std::shared_ptr<ExitLevelScreenPresenter>
ExitLevelScreenFactory::CreateInstance(std::shared_ptr<engine::Sprite> levelPreviewSprite) {
    ExitLevelScreenView* view = ui::UIManager::LoadViewPopup<ExitLevelScreenView>();
    if (!view) {
        return std::make_shared<ExitLevelScreenPresenter>(nullptr, engine::Handle<engine::Object>());
    }
    view->Init(std::move(levelPreviewSprite));
    return std::make_shared<ExitLevelScreenPresenter>(view, engine::Handle<engine::Object>(view));
}

} // namespace quillmoor::ads
