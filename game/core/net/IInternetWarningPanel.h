#pragma once
// The small warning panel that the connectivity checker slides in when a check fails. The checker decides
// when it shows (never twice at once, automatic shows spaced out); the panel does the showing.
#include <string>

class IInternetWarningPanel {
public:
    static constexpr float kSlideSeconds = 0.5f; // in and out, linear
    static constexpr float kStaySeconds = 4.0f;

    virtual ~IInternetWarningPanel() = default;
    // True from Show until the panel has slid out again and is inactive.
    virtual bool IsShowing() const = 0;
    // Sets the text, stops any running animation, activates the panel, moves it to its shown position in
    // kSlideSeconds, keeps it there kStaySeconds, moves it back to its hidden position (its height above) in
    // kSlideSeconds and deactivates it.
    virtual void Show(const std::string& text) = 0;
};
