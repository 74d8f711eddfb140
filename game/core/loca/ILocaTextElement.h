#pragma once
// What the localization needs of a text element of a view: its text, its direction and its alignment. The UI
// toolkit's text component implements it (or an adapter on the same object does).
#include <string>

class ILocaTextElement {
public:
    virtual ~ILocaTextElement() = default;
    virtual void SetLocalizedText(const std::string& text) = 0;
    // Lays the text out right to left whatever its first strong character says.
    virtual void SetRightToLeft() = 0;
    virtual void AlignRight() = 0;
};
