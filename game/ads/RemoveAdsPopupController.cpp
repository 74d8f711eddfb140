#include "ads/RemoveAdsPopupController.h"

namespace quillmoor::ads {

void RemoveAdsPopupController::CheckAutoShow(std::function<void()> complete) {
    if (complete) {
        complete();
    }
}

} // namespace quillmoor::ads
