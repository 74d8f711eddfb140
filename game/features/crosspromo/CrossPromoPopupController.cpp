#include "features/crosspromo/CrossPromoPopupController.h"

namespace quillmoor::modules::crosspromo {

void CrossPromoPopupController::ShowPopupGameNextLevel(ads::PlacementId /*placement*/,
                                                       std::function<void(bool)> complete) {
    if (complete) {
        complete(false);
    }
}

} // namespace quillmoor::modules::crosspromo
