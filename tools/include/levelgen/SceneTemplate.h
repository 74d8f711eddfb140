#pragma once
// The level scene's root template (the engine's template format) built from a plain model: the root
// with the scene manager and the animator, a game layer and an animation layer, and one sprite object
// per picture part with its renderer and its scene-item component.
#include <string>
#include <vector>

namespace levelgen {

// Kinds of scene items, stored as their integer values.
enum class ItemType { BG = 0, BG_Sketch = 1, Game = 2, Sketch = 3, Animation = 4 };

struct SceneSprite {
    std::string node; // object name, unique among its siblings
    ItemType type = ItemType::Animation;
    std::string itemName; // shared by a Game item and its Sketch
    int layer = 0;
    std::string sprite; // "<atlas>#<region>" inside the same bundle
    int sortingOrder = 0;
    double x = 0; // world position (pixels, y up, picture from (0, 0) to (width, height))
    double y = 0;
    double scale = 1;
    double alpha = 1;
};

struct SceneGroup {
    std::string name;
    std::vector<SceneSprite> sprites;
};

struct AnimKey {
    double t = 0;
    std::vector<double> value; // 1 (rotation, alpha) or 3 (position, scale) numbers
    bool step = false;
};

struct AnimTrack {
    std::string path;     // object path from the root, e.g. "AnimationLayer/Items/apple_01"
    std::string property; // position | scale | rotation | color | alpha | active | sprite
    std::vector<AnimKey> keys;
};

struct AnimClip {
    std::string name;
    double duration = 1;
    bool loop = true;
    std::vector<AnimTrack> tracks;
};

struct SceneModel {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<SceneGroup> gameLayer;
    std::vector<SceneGroup> animationLayer;
    AnimClip finishClip;
};

class SceneTemplate {
public:
    static constexpr const char* kGameLayer = "GameLayer";
    static constexpr const char* kAnimationLayer = "AnimationLayer";
    static constexpr const char* kDefaultMaterial = "Materials/DefSpriteMaterial";

    // The template as JSON text (pretty-printed, keys in a fixed order).
    static std::string ToJson(const SceneModel& model);
};

} // namespace levelgen
