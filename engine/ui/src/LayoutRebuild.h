#pragma once
// The rebuild of one layout root: layout sizes bottom-up, then controllers top-down, horizontal before
// vertical.
namespace engine {

class RectTransform;

class LayoutRebuild {
public:
    static void Run(RectTransform* root);
    // The topmost rectangle reached from `rect` through parents that carry a layout group.
    static RectTransform* FindLayoutRoot(RectTransform* rect);
};

} // namespace engine
