#pragma once
// The UI's per-runtime state: the enabled canvases, the layout roots waiting for a rebuild and the frame's
// Layout-phase pass (root canvases sized, rectangles reconciled, layouts rebuilt, canvas overlays kept in
// line with the canvases' sorting orders).
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

class UiFrame final : public RuntimeService {
public:
    static constexpr int kLayoutHookOrder = 0;

    UiFrame();
    ~UiFrame() override;

    static UiFrame& Current();
    static UiFrame* Find();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Enabled root canvases in drawing order.
    std::vector<Canvas*> RootCanvases() const;
    // The same into `roots` (cleared first), so a caller that keeps the vector allocates nothing per frame.
    void CollectRoots(std::vector<Canvas*>& roots) const;

    // Queues the layout root of `rect`.
    void MarkLayout(RectTransform* rect);
    void RebuildPending();
    bool HasPending() const { return !m_dirty.empty(); }

    // Root canvases sized to the screen (before raycasts and layout).
    void RefreshRoots();
    // The Layout phase: sizes, reconciliation of every rectangle, layout rebuilds, overlays.
    void RunLayoutPass();

private:
    void Walk(GameObject* object);
    void SyncOverlays();

    Runtime* m_runtime = nullptr;
    uint64_t m_hook = 0;
    std::vector<Canvas*> m_canvases;
    std::vector<Canvas*> m_rootScratch; // root canvases of the running pass
    uint64_t m_nextEnableIndex = 1;
    std::vector<Handle<RectTransform>> m_dirty;
    bool m_rebuilding = false;
};

} // namespace engine
