#pragma once
// The pre-start splash as the UI facade forwards to it. The splash registers itself with
// UIManager::SetGamePrestartScreen while it is the live one.
#include <functional>

namespace quillmoor::ui {

class IGamePrestartScreen {
public:
    virtual ~IGamePrestartScreen() = default;
    virtual void SetProgressValue(float curVal, float nextVal, float duration,
                                  std::function<void()> complete) = 0;
    virtual void Hide(std::function<void()> complete) = 0;
};

} // namespace quillmoor::ui
