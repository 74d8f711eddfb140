#pragma once
// The item strip as the hint and the tutorial drive it.
#include <functional>
#include <string>

namespace quillmoor::gameplay {

class ITutorInUIListItem;

class ITutorItemsListUI {
public:
    virtual ~ITutorItemsListUI() = default;
    // The first element of that name; null when absent.
    virtual ITutorInUIListItem* GetItemByName(const std::string& itemName) = 0;
    // Scrolls so that the element before the target sits at the left edge, then `complete`.
    virtual void MoveToItem(ITutorInUIListItem* targetItem, std::function<void()> complete) = 0;
    virtual void StopMoveToItem() = 0;
    virtual bool ExistsItemForHint() const = 0;
    virtual void UnLockPanelAndItems() = 0;
};

} // namespace quillmoor::gameplay
