/*
 * Draws a canvas's tree through the sprite batcher and finds the raycast targets under a screen
 * point. Draw first walks the tree into a flat list of visible graphics with their world matrix,
 * colour and clip, then uploads the glyph pages, opens a pass and sends each mesh part in list
 * order. Raycast walks the same tree in the same order and then reverses its hits, so that the
 * topmost comes first. Both walkers build world matrices on the way down, starting from the world
 * matrix of the canvas's parent.
 */
#include "CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "UiNode.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/GlyphAtlasTextures.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Walks of a canvas in one frame when its texts keep filling the glyph atlas (past that, a frame may show
// stale glyphs rather than loop).
constexpr int kMaxWalks = 2;

// One visible graphic, good only for the Draw call that collected it, since it holds a raw
// pointer. The colour already includes the group alphas; an absent clip means that no mask
// applies.
struct DrawItem {
    Graphic* graphic;
    Affine2D world;
    Color color;
    std::optional<IntRect> clip;
};

// World points of the canvas to target pixels.
struct ScreenMap {
    const Camera* camera = nullptr;
    Vec2 operator()(Vec2 world) const {
        return camera ? camera->WorldToScreenPoint({world.x, world.y, 0}).XY() : world;
    }
};

// Maps all four corners, because under a rotation any of them can be the extreme one. The result
// is the upright box around them: a 100 x 100 square turned by 45 degrees gives about 141 x 141.
Rect ScreenBounds(const Rect& local, const Affine2D& world, const ScreenMap& map) {
    const Vec2 corners[4] = {
        {local.x, local.y}, {local.XMax(), local.y}, {local.XMax(), local.YMax()}, {local.x, local.YMax()}};
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = map(world.Apply({corners[i].x, corners[i].y, 0}).XY());
        x0 = i == 0 ? p.x : std::min(x0, p.x);
        x1 = i == 0 ? p.x : std::max(x1, p.x);
        y0 = i == 0 ? p.y : std::min(y0, p.y);
        y1 = i == 0 ? p.y : std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rounds the edges and not the size, so rectangles that share an edge still share it in pixels.
// With x = 10.4 and width 20.2 the edges 10.4 and 30.6 become 10 and 31, a width of 21. Floor of
// the value plus a half rounds the same way on both sides of zero, which a plain cast would not.
IntRect ToPixels(const Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.x + 0.5f));
    const int y0 = static_cast<int>(std::floor(r.y + 0.5f));
    const int x1 = static_cast<int>(std::floor(r.XMax() + 0.5f));
    const int y1 = static_cast<int>(std::floor(r.YMax() + 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The comparisons are strict: a rectangle that only touches the clip's edge doesn't count.
bool Overlaps(const Rect& r, const IntRect& clip) {
    return r.x < static_cast<float>(clip.XMax()) && r.XMax() > static_cast<float>(clip.x) &&
           r.y < static_cast<float>(clip.YMax()) && r.YMax() > static_cast<float>(clip.y);
}

Affine2D ParentWorld(const GameObject& go) {
    return go.Parent() ? go.Parent()->GetTransform().LocalToWorld() : Affine2D{};
}

class DrawWalker {
public:
    DrawWalker(const ScreenMap& map, IntRect screenRect, std::vector<DrawItem>& items)
        : m_map(map), m_screen(screenRect), m_items(items) {}

    // Visits a parent before its children and the children by index, so later items paint over
    // earlier ones. Alpha and clip are passed by value: a change made for one subtree never
    // reaches its siblings.
    void Walk(GameObject& go, const Affine2D& parentWorld, float alpha, std::optional<IntRect> clip) {
        const Affine2D world = parentWorld * go.GetTransform().LocalMatrix();
        const UiNode node = UiNode::Of(go);
        if (node.group) {
            // A group of 0.5 below an alpha of 0.5 gives 0.25, or 0.5 when it ignores its parents.
            alpha = node.group->IgnoreParentGroups() ? node.group->Alpha() : alpha * node.group->Alpha();
        }
        if (alpha <= 0) {
            return; // nothing below can show
        }
        if (node.mask && node.rect) {
            const IntRect maskRect = ToPixels(ScreenBounds(node.rect->GetRect(), world, m_map));
            // Nested masks narrow the clip step by step. It is set before the graphic is handled,
            // so a mask also clips the graphic on its own object.
            clip = clip ? IntRect::Intersect(*clip, maskRect) : maskRect;
            if (clip->Empty()) {
                return;
            }
        }
        if (node.graphic && node.rect) {
            // Fetched before the visibility tests, which need its bounds. Building a text's mesh
            // here can rasterise glyphs, which is why Draw compares the atlas epoch around the
            // walk.
            const UiMesh& mesh = node.graphic->GetMesh();
            Color color = node.graphic->DrawColor();
            color.a *= alpha;
            if (!mesh.Empty() && color.a > 0) {
                const Rect bounds = ScreenBounds(mesh.Bounds(), world, m_map);
                if (Overlaps(bounds, clip ? *clip : m_screen)) {
                    m_items.push_back({node.graphic, world, color, clip});
                }
            }
        }
        for (size_t i = 0; i < go.ChildCount(); ++i) {
            GameObject* child = go.Child(i);
            if (child->ActiveSelf()) {
                Walk(*child, world, alpha, clip);
            }
        }
    }

private:
    const ScreenMap& m_map;
    IntRect m_screen;
    std::vector<DrawItem>& m_items;
};

// Collects hits in drawing order, with the tests made in each object's local space. Depth numbers
// the raycast targets as they are met.
class RaycastWalker {
public:
    RaycastWalker(Canvas& canvas, Vec2 screen, Vec3 world, std::vector<RaycastResult>& hits)
        : m_canvas(canvas), m_screen(screen), m_world(world), m_hits(hits) {}

    void Walk(GameObject& go, const Affine2D& parentWorld) {
        const Affine2D world = parentWorld * go.GetTransform().LocalMatrix();
        const UiNode node = UiNode::Of(go);
        if (node.group && !node.group->BlocksRaycasts()) {
            return;
        }
        Vec2 local;
        bool haveLocal = false;
        auto localPoint = [&] {
            // The matrix is inverted at most once per object, and only when a mask or a raycast
            // target asks for the point.
            if (!haveLocal) {
                local = world.Inverse().Apply(m_world).XY();
                haveLocal = true;
            }
            return local;
        };
        // A point outside the mask rules out the whole subtree, including the mask's own graphic.
        if (node.mask && node.rect && !node.rect->GetRect().Contains(localPoint())) {
            return;
        }
        if (node.graphic && node.rect && node.graphic->RaycastTarget()) {
            const Rect r = node.rect->GetRect();
            const Vec2 p = localPoint();
            // The four edges count as inside. The rectangle is tested first, so
            // IsRaycastLocationValid is only asked about points within it.
            if (p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax() &&
                node.graphic->IsRaycastLocationValid(p)) {
                RaycastResult hit;
                hit.gameObject = &go;
                hit.canvas = &m_canvas;
                hit.sortingOrder = m_canvas.SortingOrder();
                hit.depth = m_depth;
                hit.screenPosition = m_screen;
                hit.worldPosition = m_world;
                m_hits.push_back(hit);
            }
            // Counts targets whether or not they were hit, so a depth depends on the tree and not
            // on the point: with three targets and the middle one missed, the hits have depths 0
            // and 2.
            ++m_depth;
        }
        for (size_t i = 0; i < go.ChildCount(); ++i) {
            GameObject* child = go.Child(i);
            if (child->ActiveSelf()) {
                Walk(*child, world);
            }
        }
    }

private:
    Canvas& m_canvas;
    Vec2 m_screen;
    Vec3 m_world;
    std::vector<RaycastResult>& m_hits;
    int m_depth = 0;
};

} // namespace

void CanvasRenderer::Draw(Canvas& canvas, SpriteBatcher& batcher, IntSize screen) {
    GameObject& root = *canvas.GetGameObject();
    if (!root.ActiveInHierarchy() || screen.width <= 0 || screen.height <= 0) {
        return;
    }
    Graphics& graphics = Graphics::Current();
    ScreenMap map{canvas.EffectiveCamera()};

    // Meshes first (text rasterises glyphs while it builds), then the glyph pages go up, then the draws. When
    // the glyph atlas starts over while a text rasterises, the texts built before it in this walk point at
    // glyphs that are gone: the walk runs again, and they rebuild against the new pages.
    static thread_local std::vector<DrawItem> items;
    GlyphAtlas& atlas = graphics.SharedGlyphAtlas();
    for (int walk = 0; walk < kMaxWalks; ++walk) {
        // Read before the walk; an unchanged value afterwards means that no mesh collected in it
        // refers to dropped glyphs.
        const uint64_t epoch = atlas.Epoch();
        items.clear();
        DrawWalker walker(map, {0, 0, screen.width, screen.height}, items);
        walker.Walk(root, ParentWorld(root), 1, std::nullopt);
        if (atlas.Epoch() == epoch) {
            break;
        }
    }
    if (items.empty()) {
        return;
    }
    GlyphAtlasTextures& glyphs = graphics.GlyphTextures();
    // Has to follow the walks, which may add glyphs, and come before the PageTexture lookups
    // below.
    glyphs.Sync(atlas);

    PassDesc pass;
    pass.target = graphics.ScreenTarget();
    Mat4 viewProjection;
    if (map.camera) {
        const CameraView view = map.camera->View();
        pass.viewport = view::PixelRectInt(view, screen);
        viewProjection = view::ViewProjection(view, screen);
    } else {
        pass.viewport = {0, 0, screen.width, screen.height};
        // Maps one world unit to one pixel, which matches the null camera case of ScreenMap.
        viewProjection =
            Mat4::Ortho(0, static_cast<float>(screen.width), 0, static_cast<float>(screen.height));
    }
    batcher.BeginPass(pass, viewProjection);

    // The library keeps its materials alive; looked up once per kind of graphic and draw.
    MaterialLibrary& materials = graphics.Materials();
    static thread_local std::vector<std::pair<std::string_view, const Material*>> defaults;
    // The vector keeps its memory between calls, but its string views and raw pointers must not
    // outlive the draw they were looked up for.
    defaults.clear();
    auto materialOf = [&](const Graphic& g) -> const Material* {
        if (const auto& own = g.MaterialOverride()) {
            return own.get();
        }
        const std::string_view path = g.DefaultMaterialPath();
        for (const auto& [p, m] : defaults) {
            if (p == path) {
                return m;
            }
        }
        // A null result is kept too, so a missing material is looked up only once per draw.
        defaults.emplace_back(path, materials.Get(path).get());
        return defaults.back().second;
    };

    static thread_local std::vector<MeshVertex> scratch;
    uint32_t sequence = 0;
    for (const DrawItem& item : items) {
        const Material* material = materialOf(*item.graphic);
        if (!material) {
            continue;
        }
        const UiMesh& mesh = item.graphic->GetMesh();
        const IntRect* clip = item.clip ? &*item.clip : nullptr;
        for (const UiMeshPart& part : mesh.Parts()) {
            if (part.indexCount == 0) {
                continue;
            }
            const Texture* texture = part.texture;
            if (part.glyphPage >= 0) {
                texture = glyphs.PageTexture(part.glyphPage);
                if (!texture) {
                    continue;
                }
            }
            // The mesh stays in local space and only this copy is moved to world space. Since a
            // part's indices count from its first vertex, they fit the copy as they are.
            scratch.resize(part.vertexCount);
            const MeshVertex* src = mesh.Vertices().data() + part.firstVertex;
            for (uint32_t i = 0; i < part.vertexCount; ++i) {
                scratch[i] = src[i];
                scratch[i].position = item.world.Apply({src[i].position.x, src[i].position.y, 0}).XY();
            }
            // The sequence rises with each part sent, so the sort key carries the order of the
            // walk. The clip pointer leads into items, which must not change during this loop.
            batcher.DrawMesh(
                texture, scratch,
                std::span<const uint16_t>(mesh.Indices().data() + part.firstIndex, part.indexCount),
                item.color, *material, SpriteBatcher::SortKey(0, 0, sequence++), clip);
        }
    }
    batcher.EndPass();
}

void CanvasRenderer::Raycast(Canvas& canvas, Vec2 screen, std::vector<RaycastResult>& hits) {
    GameObject& root = *canvas.GetGameObject();
    if (!root.ActiveInHierarchy()) {
        return;
    }
    // A camera canvas can't be hit outside the pixels its camera covers.
    if (const Camera* camera = canvas.EffectiveCamera(); camera && !camera->PixelRect().Contains(screen)) {
        return;
    }
    Vec3 world;
    if (!canvas.ScreenToWorld(screen, world)) {
        return;
    }
    const size_t first = hits.size();
    RaycastWalker walker(canvas, screen, world, hits);
    walker.Walk(root, ParentWorld(root));
    // Reverses only what this call added: if the list held X and the walk found A then B, it ends
    // as X, B, A.
    std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
}

} // namespace engine
