/*
 * Puts an object and everything below it on one layer by recursing through its children; a null
 * root is ignored.
 */
#include "gameplay/GameLayers.h"

#include "engine/core/GameObject.h"

namespace quillmoor::gameplay {

void SetLayerRecursively(engine::GameObject* root, int layer) {
    if (!root) {
        return;
    }
    root->SetLayer(layer);
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        SetLayerRecursively(root->Child(i), layer);
    }
}

} // namespace quillmoor::gameplay
