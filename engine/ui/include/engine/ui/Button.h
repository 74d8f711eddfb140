#pragma once
// A selectable that raises onClick when it is clicked (pressed and released over it without a drag in
// between) while interactable.
//
// Template fields: those of Selectable.
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // Clicks it from code: onClick when active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace engine
