#pragma once
// The cloud-save popups on the consent canvas, as the saves manager asks for them.
#include "ui/contracts/ISavesPopups.h"

namespace quillmoor::ui {

class SavesPopups final : public ISavesPopups {
public:
    void ShowFoundSave(bool isAutoShow, int savedLevel, engine::DateTime saveDate,
                       std::function<void(SavesScreenCloseBtn)> answer) override;
    void CloseFoundSave() override;
};

} // namespace quillmoor::ui
