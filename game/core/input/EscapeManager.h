#pragma once
// Hands the back key (engine::KeyCode::Escape) to the most recently registered receiver only, once per
// press. The receiver list and the suspension flag are process-wide and outlive scene loads; the component
// (one in the main scene) only runs the per-frame check.
#include <vector>

#include "core/input/IEscapeReactObject.h"
#include "engine/base/ObjectId.h"
#include "engine/core/Component.h"

class EscapeManager : public engine::Component {
public:
    // Appends unless already registered (an object keeps its place).
    static void Register(IEscapeReactObject* popup);
    static void Unregister(IEscapeReactObject* popup);
    // Suspends back-key handling; presses while suspended are dropped, not replayed on resume.
    static void SetDontReact(bool dontReact);
    static bool DontReact() { return s_dontReact; }

    static bool IsRegistered(const IEscapeReactObject* popup);
    static size_t RegisteredCount();
    // The receiver a press would reach now, or null.
    static IEscapeReactObject* Top();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Entry {
        IEscapeReactObject* object;
        engine::ObjectId lifetime; // for engine objects: one destroyed without unregistering is skipped
    };
    static void Prune();

    static std::vector<Entry> sRegisteredPopupsList;
    static bool s_dontReact;
    static EscapeManager* s_instance; // the one that dispatches, so two loaded managers never double a press
};
