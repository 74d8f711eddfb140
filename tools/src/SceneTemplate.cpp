/*
 * Turns a scene model into indented JSON text that describes a tree of nodes. Layers hold groups
 * and groups hold sprites; while the layers are built, one shared list gathers a reference to each
 * sprite's item. That list then goes into the manager component of the root. The ordered JSON type
 * prints keys in the order they were set, so moving an assignment changes the output.
 */
#include "levelgen/SceneTemplate.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace levelgen {

namespace {
using Json = nlohmann::ordered_json;

// Keeps numbers short and stable in the text: picture positions are whole or half pixels anyway.
double Round(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

Json Node(const std::string& name, bool active, double x, double y, double scale) {
    Json n;
    n["name"] = name;
    n["active"] = active;
    n["layer"] = 0;
    n["position"] = Json::array({Round(x), Round(y), 0});
    n["scale"] = Json::array({Round(scale), Round(scale), 1});
    n["rotation"] = 0;
    // Both arrays are set even when they stay empty, so each node prints the same keys.
    n["components"] = Json::array();
    n["children"] = Json::array();
    return n;
}

Json Ref(const std::string& path) {
    // The inner pair starts with a string, so the library reads the braces as an object with the
    // key "ref" and not as nested arrays.
    return Json{{"ref", path}};
}

Json SpriteNode(const SceneSprite& s) {
    Json n = Node(s.node, true, s.x, s.y, s.scale);
    Json renderer;
    renderer["type"] = "SpriteRenderer";
    renderer["sprite"] = s.sprite;
    renderer["color"] = Json::array({1, 1, 1, Round(s.alpha)});
    renderer["sortingOrder"] = s.sortingOrder;
    renderer["material"] = SceneTemplate::kDefaultMaterial;
    Json item;
    item["type"] = "GameItem";
    item["itemType"] = static_cast<int>(s.type);
    item["itemName"] = s.itemName;
    item["layer"] = s.layer;
    n["components"].push_back(renderer);
    n["components"].push_back(item);
    return n;
}

Json Layer(const char* name, bool active, const std::vector<SceneGroup>& groups, Json& itemRefs) {
    Json layer = Node(name, active, 0, 0, 1);
    for (const SceneGroup& g : groups) {
        Json group = Node(g.name, true, 0, 0, 1);
        for (const SceneSprite& s : g.sprites) {
            group["children"].push_back(SpriteNode(s));
            // The path must repeat the names given to the nodes here. It starts at the layer and
            // leaves out the root: layer "A", group "B" and node "C" give "A/B/C:GameItem".
            itemRefs.push_back(Ref(std::string(name) + "/" + g.name + "/" + s.node + ":GameItem"));
        }
        // Stores a copy, so the group has to have all its children by now.
        layer["children"].push_back(group);
    }
    return layer;
}

Json Clip(const AnimClip& clip) {
    Json c;
    c["name"] = clip.name;
    c["duration"] = Round(clip.duration);
    c["loop"] = clip.loop;
    c["tracks"] = Json::array();
    for (const AnimTrack& t : clip.tracks) {
        Json track;
        track["path"] = t.path;
        track["property"] = t.property;
        track["keys"] = Json::array();
        for (const AnimKey& k : t.keys) {
            Json key;
            key["t"] = Round(k.t);
            // A single number is written bare, while other lengths become an array, which is empty
            // for a key without values.
            if (k.value.size() == 1) {
                key["value"] = Round(k.value[0]);
            } else {
                Json v = Json::array();
                for (double d : k.value) {
                    v.push_back(Round(d));
                }
                key["value"] = v;
            }
            key["interp"] = k.step ? "step" : "linear";
            track["keys"].push_back(key);
        }
        c["tracks"].push_back(track);
    }
    return c;
}
} // namespace

std::string SceneTemplate::ToJson(const SceneModel& model) {
    Json itemRefs = Json::array();
    Json game = Layer(kGameLayer, true, model.gameLayer, itemRefs);
    // This layer starts inactive, yet its items join the same list, after those of the game layer.
    Json animation = Layer(kAnimationLayer, false, model.animationLayer, itemRefs);

    Json root = Node(model.name, true, 0, 0, 1);
    Json manager;
    manager["type"] = "GameSceneManager";
    manager["SceneWidth"] = model.width;
    manager["SceneHeight"] = model.height;
    manager["GameLayerGO"] = Ref(kGameLayer);
    manager["AnimationLayerGO"] = Ref(kAnimationLayer);
    // Copies the list as it is now, so both Layer calls must come first.
    manager["itemsList"] = itemRefs;
    Json animator;
    animator["type"] = "Animator";
    animator["playOnEnable"] = true;
    animator["clips"] = Json::array({Clip(model.finishClip)});
    root["components"].push_back(manager);
    root["components"].push_back(animator);
    root["children"].push_back(game);
    root["children"].push_back(animation);
    // The dump throws if a string is not valid UTF-8.
    return root.dump(1) + "\n";
}

} // namespace levelgen
