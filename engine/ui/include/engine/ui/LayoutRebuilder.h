#pragma once
// Layout rebuilds. Marking a rectangle finds its layout root (the topmost ancestor reached through objects
// with layout groups) and queues it; queued roots are rebuilt once at the frame's Layout phase, parents
// before children: sizes bottom-up, then controllers top-down, horizontal before vertical.
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Rebuilds the layout at and below `rect` now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Rebuilds every queued root now (the Layout phase calls it).
    static void RebuildPending();
    static bool HasPending();
};

} // namespace engine
