#pragma once
// The rebuild of one layout root: layout sizes bottom-up, then controllers top-down, horizontal before
// vertical.
namespace engine {

class LayoutGroup;
class RectTransform;

class LayoutRebuild {
public:
    static void Run(RectTransform* root);
    // The topmost rectangle reached from `rect` through parents that carry a layout group.
    static RectTransform* FindLayoutRoot(RectTransform* rect);
    // The state a group left its children in is the one the next frame compares against.
    static void Settle(LayoutGroup& group);
};

} // namespace engine
