#pragma once
// The in-level interstitials of a level scene: a module that the ads area provides, created by the scene
// when it is prepared for play with the scene as its host and its correct-move dispatcher, started with play
// and cleared when play ends. Until the ads area installs its factory, every scene gets a module that does
// nothing.
#include <functional>
#include <memory>

namespace engine {
class Component;
}

namespace quillmoor::gameplay {

class ICorrectMoveDispatcher;

class InGameInterstitialsModule {
public:
    using Factory = std::function<std::unique_ptr<InGameInterstitialsModule>(engine::Component* host,
                                                                             ICorrectMoveDispatcher* moves)>;

    virtual ~InGameInterstitialsModule() = default;
    // Starts the module's timer on its host when the module may show interstitials at all.
    virtual void Start() = 0;
    // Stops listening and the timer; safe when it never started.
    virtual void Clear() = 0;

    // A module for a scene; the installed factory's, else the do-nothing stand-in.
    static std::unique_ptr<InGameInterstitialsModule> Create(engine::Component* host,
                                                             ICorrectMoveDispatcher* moves);
    // Null goes back to the stand-in.
    static void InstallFactory(Factory factory);
};

// The stand-in: no interstitials.
class NoInGameInterstitials final : public InGameInterstitialsModule {
public:
    void Start() override {}
    void Clear() override {}
};

} // namespace quillmoor::gameplay
