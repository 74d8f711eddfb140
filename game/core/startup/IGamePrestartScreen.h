#pragma once
// The pre-start splash as the UI facade forwards to it. The splash registers itself here (SetLive) while it
// is the live one; the UI manager, which sits above the app core, finds it through Live.
#include <functional>

namespace quillmoor::ui {

class IGamePrestartScreen {
public:
    virtual ~IGamePrestartScreen() = default;
    virtual void SetProgressValue(float curVal, float nextVal, float duration,
                                  std::function<void()> complete) = 0;
    virtual void Hide(std::function<void()> complete) = 0;

    // Not owned. A splash that is an engine object and is destroyed without signing off reads as null.
    static void SetLive(IGamePrestartScreen* splash);
    static IGamePrestartScreen* Live();
};

} // namespace quillmoor::ui
