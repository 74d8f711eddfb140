#pragma once
// Makes the exit-level screen (its ViewPaths template under the popups container, not shown yet) with the
// level's preview picture, and its presenter. Without a UI root the presenter has no view and answers true
// (leave) at once.
#include <memory>

#include "ads/ExitLevelScreenPresenter.h"

namespace quillmoor::ads {

class ExitLevelScreenFactory {
public:
    std::shared_ptr<ExitLevelScreenPresenter>
    CreateInstance(std::shared_ptr<engine::Sprite> levelPreviewSprite);
};

} // namespace quillmoor::ads
