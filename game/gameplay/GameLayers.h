#pragma once
// Object layers of the play screen. A level scene is moved to kLevel (with everything below its root) when
// it is prepared for play, and only the game camera, which draws into the play frame, has kLevel in its
// culling mask; the start curtain has a layer of its own, drawn by a camera after the game camera, so that
// it covers the picture. The main camera sees every other layer; the UI is drawn after all cameras.
#include <cstdint>

namespace engine {
class GameObject;
}

namespace quillmoor::gameplay {

struct GameLayers {
    static constexpr int kDefault = 0;
    static constexpr int kLevel = 8;
    static constexpr int kCurtain = 9;

    static constexpr uint32_t kLevelMask = 1u << kLevel;
    static constexpr uint32_t kCurtainMask = 1u << kCurtain;
    // The main camera's mask: everything but the level and the curtain.
    static constexpr uint32_t kMainCameraMask = ~(kLevelMask | kCurtainMask);
};

// Sets the layer of `root` and of every object below it.
void SetLayerRecursively(engine::GameObject* root, int layer);

} // namespace quillmoor::gameplay
