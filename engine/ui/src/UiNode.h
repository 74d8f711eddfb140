#pragma once
// The UI parts of one object, found in one pass over its components (drawing and raycasts visit every
// object of a canvas each frame).
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct UiNode {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;   // the first active and enabled graphic
    CanvasGroup* group = nullptr; // the first enabled group
    RectMask2D* mask = nullptr;   // the first enabled mask

    static UiNode Of(const GameObject& object) {
        UiNode n;
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* c = object.ComponentAt(i);
            if (!n.rect) {
                if (auto* r = dynamic_cast<RectTransform*>(c)) {
                    n.rect = r;
                    continue;
                }
            }
            if (!c->IsActiveAndEnabled()) {
                continue;
            }
            if (!n.graphic) {
                if (auto* g = dynamic_cast<Graphic*>(c)) {
                    n.graphic = g;
                    continue;
                }
            }
            if (!n.group) {
                if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
                    n.group = g;
                    continue;
                }
            }
            if (!n.mask) {
                if (auto* m = dynamic_cast<RectMask2D*>(c)) {
                    n.mask = m;
                }
            }
        }
        return n;
    }
};

} // namespace engine
