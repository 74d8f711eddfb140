/*
 * Runs the UI's work for each frame from a runtime hook in the layout phase and keeps the list of
 * canvases. RunLayoutPass refreshes the root canvases, walks their objects to sync rects and find
 * layout groups that changed, rebuilds the marked layouts and finally brings the overlays
 * registered with Graphics up to date. MarkLayout only queues a layout root in m_dirty;
 * RebuildPending empties that queue. Canvas order is sorting order first, then the order of
 * enabling.
 */
#include "UiFrame.h"

#include <algorithm>

#include "CanvasRenderer.h"
#include "LayoutRebuild.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A layout whose rebuild keeps marking more work is cut off after this many rounds in one frame.
constexpr int kMaxRebuildRounds = 4;

// Counts the object itself, so a root has depth 1, its child 2, and null 0.
int Depth(const GameObject* go) {
    int d = 0;
    for (; go; go = go->Parent()) {
        ++d;
    }
    return d;
}
} // namespace

UiFrame::UiFrame() : m_runtime(&Runtime::Current()) {
    m_hook = m_runtime->AddHook(
        FramePhase::Layout, [this] { RunLayoutPass(); }, kLayoutHookOrder);
}

UiFrame::~UiFrame() {
    // The hook's lambda holds this, so it must be gone before the object is.
    m_runtime->RemoveHook(m_hook);
    // Find is used rather than Current because Graphics may already be gone at shutdown.
    if (Graphics* graphics = Graphics::Find()) {
        for (Canvas* c : m_canvases) {
            if (c->m_overlayId) {
                graphics->RemoveOverlay(c->m_overlayId);
                c->m_overlayId = 0;
            }
        }
    }
}

UiFrame& UiFrame::Current() {
    return Runtime::Current().Service<UiFrame>();
}

UiFrame* UiFrame::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().FindService<UiFrame>() : nullptr;
}

// [Canvases]
void UiFrame::AddCanvas(Canvas* canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end()) {
        // A canvas that was removed and is added again gets a new, higher index and so moves
        // behind its equals in sorting order.
        canvas->m_enableIndex = m_nextEnableIndex++;
        m_canvases.push_back(canvas);
    }
    SyncOverlays();
}

void UiFrame::RemoveCanvas(Canvas* canvas) {
    auto it = std::find(m_canvases.begin(), m_canvases.end(), canvas);
    if (it == m_canvases.end()) {
        return;
    }
    m_canvases.erase(it);
    if (canvas->m_overlayId) {
        if (Graphics* graphics = Graphics::Find()) {
            graphics->RemoveOverlay(canvas->m_overlayId);
        }
        canvas->m_overlayId = 0;
    }
}

std::vector<Canvas*> UiFrame::RootCanvases() const {
    std::vector<Canvas*> roots;
    CollectRoots(roots);
    return roots;
}

void UiFrame::CollectRoots(std::vector<Canvas*>& roots) const {
    // Clearing keeps the vector's capacity, which lets the frame loop reuse its scratch list.
    roots.clear();
    for (Canvas* c : m_canvases) {
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) {
            roots.push_back(c);
        }
    }
    // Enable indices are unique, so the order is total and needs no stable sort (which allocates).
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) {
            return a->SortingOrder() < b->SortingOrder();
        }
        return a->EnableIndex() < b->EnableIndex();
    });
}

void UiFrame::SyncOverlays() {
    Graphics& graphics = Graphics::Current();
    // Re-added in drawing order whenever anything moved, so that equal sorting orders keep enable order.
    bool stale = false;
    for (Canvas* c : m_canvases) {
        const bool wanted = c->IsActiveAndEnabled() && c->IsRootCanvas();
        // Stale means that a canvas has an overlay without wanting one, wants one without having
        // it, or changed its sorting order since it was added.
        if (wanted != (c->m_overlayId != 0) || (wanted && c->m_overlayOrder != c->SortingOrder())) {
            stale = true;
        }
    }
    if (!stale) {
        return;
    }
    for (Canvas* c : m_canvases) {
        if (c->m_overlayId) {
            graphics.RemoveOverlay(c->m_overlayId);
            c->m_overlayId = 0;
        }
    }
    for (Canvas* c : RootCanvases()) {
        c->m_overlayOrder = c->SortingOrder();
        c->m_overlayId = graphics.AddOverlay(
            c->m_overlayOrder, [canvas = Handle<Canvas>(c)](SpriteBatcher& batcher, IntSize screen) {
                if (Canvas* live = canvas.Get(); live && live->IsActiveAndEnabled()) {
                    CanvasRenderer::Draw(*live, batcher, screen);
                }
            });
    }
}

// [Layout]
void UiFrame::MarkLayout(RectTransform* rect) {
    if (!rect) {
        return;
    }
    // Queued by layout root, so many changed rects under one root cost a single rebuild.
    RectTransform* root = LayoutRebuild::FindLayoutRoot(rect);
    for (auto& h : m_dirty) {
        if (h.Get() == root) {
            return;
        }
    }
    m_dirty.emplace_back(root);
}

void UiFrame::RebuildPending() {
    // A call from inside a rebuild returns at once; what it marked stays in m_dirty for the next
    // round of the outer loop.
    if (m_rebuilding) {
        return;
    }
    m_rebuilding = true;
    for (int round = 0; round < kMaxRebuildRounds && !m_dirty.empty(); ++round) {
        std::vector<Handle<RectTransform>> roots;
        // Taking the list away leaves m_dirty empty, so marks made during this round are told
        // apart from those being worked on.
        roots.swap(m_dirty);
        std::vector<std::pair<int, RectTransform*>> ordered;
        for (auto& h : roots) {
            // Roots that were destroyed or are inactive by now drop out of the queue.
            if (RectTransform* r = h.Get(); r && r->GetGameObject()->ActiveInHierarchy()) {
                ordered.emplace_back(Depth(r->GetGameObject()), r);
            }
        }
        // Outer layouts run before those nested in them, since a parent can set the size its
        // children work with. Equal depths keep the order of marking.
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [depth, rect] : ordered) {
            (void)depth;
            LayoutRebuild::Run(rect);
        }
        if (round + 1 == kMaxRebuildRounds && !m_dirty.empty()) {
            Log::Warning("[UiFrame::RebuildPending] layouts still dirty after the last round; left for the "
                         "next frame");
        }
    }
    m_rebuilding = false;
}

// [Frame]
void UiFrame::RefreshRoots() {
    // The scratch is taken for the loop, so that a nested pass makes its own instead of refilling this one.
    std::vector<Canvas*> roots;
    roots.swap(m_rootScratch);
    CollectRoots(roots);
    for (Canvas* c : roots) {
        c->RefreshRoot();
    }
    m_rootScratch.swap(roots);
}

void UiFrame::Walk(GameObject* object) {
    RectTransform* rect = nullptr;
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        if (!rect) {
            if (auto* r = dynamic_cast<RectTransform*>(c)) {
                rect = r;
                continue;
            }
        }
        if (auto* group = dynamic_cast<LayoutGroup*>(c); group && group->IsActiveAndEnabled()) {
            if (group->ChildrenOrSizeChanged()) {
                // A group listed before the RectTransform in the component order finds rect still
                // null, hence the lookup.
                MarkLayout(rect ? rect : object->GetComponent<RectTransform>());
            }
        }
    }
    if (rect) {
        // Done before the children are visited, so the walk syncs from the root downwards.
        rect->Sync();
        const Vec2 size = rect->Size();
        if (size != rect->m_syncedSize) {
            rect->m_syncedSize = size;
        }
    }
    for (size_t i = 0; i < object->ChildCount(); ++i) {
        GameObject* child = object->Child(i);
        // An inactive child is skipped with its whole subtree.
        if (child->ActiveSelf()) {
            Walk(child);
        }
    }
}

void UiFrame::RunLayoutPass() {
    RefreshRoots();
    std::vector<Canvas*> roots;
    roots.swap(m_rootScratch);
    CollectRoots(roots);
    for (Canvas* c : roots) {
        Walk(c->GetGameObject());
    }
    m_rootScratch.swap(roots);
    // Must follow the walk, which marks the changed groups, so that they are rebuilt in the same
    // frame.
    RebuildPending();
    SyncOverlays();
}

} // namespace engine
