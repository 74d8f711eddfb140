#pragma once
// Starts the game services one after another, in list order, before the scene "main" loads. A failure of one
// ends the start with that failure and starts none of the later ones; a cancelled token ends it quietly.
//
// Each service is given kGameServiceTimeLimitSeconds of real time: one whose start never ends (the
// cross-promotion start waits for a configuration that may never answer) is logged and left running in the
// background, and the next one starts, so that the start-up always reaches the scene "main".
//
// The list is scene configuration: each entry is a component whose object carries an IGameService.
#include <vector>

#include "core/startup/IGameServices.h"
#include "engine/core/Component.h"

class GameServices : public engine::Component, public IGameServices {
public:
    static constexpr double kGameServiceTimeLimitSeconds = 20.0;

    // In start order; filled in the scene. Handles: an entry destroyed before the start reads as missing.
    std::vector<engine::Handle<engine::Component>> m_gameServices;

    engine::Task<void> Init(engine::CancellationToken cancelToken) override;

    void VisitFields(engine::FieldVisitor& v) override;

private:
    struct Entry;
    // Holds no pointer to this component, so destroying it mid-start is safe.
    static engine::Task<void> Run(std::vector<Entry> entries, engine::CancellationToken cancelToken);
};
