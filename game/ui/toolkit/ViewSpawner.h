#pragma once
// Puts a view template under its own object when it wakes, so that a scene can carry a view that is kept as
// a template of its own (the no-internet banner on the services' canvas).
#include <string>

#include "engine/core/Component.h"

namespace quillmoor::ui {

class ViewSpawner : public engine::Component {
public:
    std::string viewPath; // a template resource, "prefabs/..."

    // The view made on waking; null before, or when the template could not be made (logged).
    engine::GameObject* View() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Handle<engine::GameObject> m_view;
};

} // namespace quillmoor::ui
