#pragma once
// The host of one step routine started through Coroutiner: a component alone on its own root object named
// "Coroutiner", kept across scene loads, that removes itself (at once, not at the end of the frame) as soon
// as the first routine it wraps has ended or it is stopped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class CoroutinerInstance : public engine::Component {
public:
    // Starts a further routine on this host, wrapped like the first: whichever ends first takes the host and
    // every other routine on it away.
    engine::RoutineHandle ProcessWork(engine::Routine routine);
    // Stops every routine on the host and destroys its object now; nothing after the routines' current
    // waits runs.
    void StopWork();
    // Destroys every live host now.
    static void ClearAll();
    // The live hosts in creation order.
    static const std::vector<CoroutinerInstance*>& LiveHosts() { return listObjs; }

    // The wrapper: runs `routine` as a nested routine, then removes the host.
    engine::Routine DestroyWhenComplete(engine::Routine routine);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Unlist();
    static std::vector<CoroutinerInstance*> listObjs;
};
