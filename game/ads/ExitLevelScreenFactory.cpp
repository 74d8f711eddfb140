#include "ads/ExitLevelScreenFactory.h"

namespace quillmoor::ads {

std::shared_ptr<ExitLevelScreenPresenter>
ExitLevelScreenFactory::CreateInstance(std::shared_ptr<engine::Sprite> levelPreviewSprite) {
    return std::make_shared<ExitLevelScreenPresenter>(std::move(levelPreviewSprite));
}

} // namespace quillmoor::ads
