#pragma once
// Creates the exit-level popup with the level's preview image and its presenter.
#include <memory>

#include "ads/ExitLevelScreenPresenter.h"

namespace quillmoor::ads {

class ExitLevelScreenFactory {
public:
    std::shared_ptr<ExitLevelScreenPresenter>
    CreateInstance(std::shared_ptr<engine::Sprite> levelPreviewSprite);
};

} // namespace quillmoor::ads
