#pragma once
// Interstitials in the middle of a level, at placement InGameInter, on the player's own progress: once
// InGameInterstitial_SecsInterval seconds of unpaused play have passed, an interstitial may come right after
// a find that lands on one of n evenly spaced points of the level (n by the level's item count, through the
// configuration's five tiers), never with 5 or fewer items left. The game is paused while the ad shows.
//
// The level scene makes one per level through the factory the wiring installs (Create), with itself as the
// host of the timer and the source of finds and item counts; it calls Start when play starts or continues
// and Clear when the finish begins. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "gameplay/ICorrectMoveDispatcher.h"
#include "gameplay/InGameInterstitialsModule.h"

namespace quillmoor::ads {

class InGameInterstitialsModule final : public gameplay::InGameInterstitialsModule {
public:
    static constexpr int kMinItemsLeft = 5; // more than this must still be left to find

    InGameInterstitialsModule(engine::Component* host, gameplay::ICorrectMoveDispatcher* dispatcher);
    ~InGameInterstitialsModule() override;

    // The factory the wiring installs for the level scenes.
    static std::unique_ptr<gameplay::InGameInterstitialsModule>
    Create(engine::Component* host, gameplay::ICorrectMoveDispatcher* moves);
    // The finds after which an ad may come in a level of `itemsOnStart` items with `adsCount` points: the
    // ceilings of k * (N / (n + 1)), k = 1..n, summed as single-precision floats.
    static std::vector<int> ThresholdFinds(int itemsOnStart, int adsCount);

    // The switch is on, the level's item count gives points, and the achieved level or the completed count
    // has reached the first level.
    bool CanStart() const;
    void Start() override;
    void Clear() override;

    bool CanShowNow() const;
    int PlaySeconds() const;

private:
    struct State;
    static engine::Routine Timer(std::shared_ptr<State> state);
    static void OnSuccessMove(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_state;
};

} // namespace quillmoor::ads
