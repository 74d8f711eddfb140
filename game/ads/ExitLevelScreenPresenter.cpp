#include "ads/ExitLevelScreenPresenter.h"

namespace quillmoor::ads {

void ExitLevelScreenPresenter::Show(std::function<void(bool)> complete) {
    if (complete) {
        complete(true);
    }
}

void ExitLevelScreenPresenter::ShowNative(std::function<void(bool)> complete) {
    if (complete) {
        complete(true);
    }
}

} // namespace quillmoor::ads
