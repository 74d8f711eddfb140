#pragma once
// Collects the quads and triangle lists of a pass and draws them with as few draw calls as the order
// allows. The batch key is (shader, uniform values of the material, main texture, blend mode, clip
// rect); the render target is the pass's. Vertex colour (tint and alpha), the material's vertex
// properties and its tint properties are written per vertex, so sprites that differ only in those
// share a batch.
//
// Order: items are drawn by the caller's sort key; items with equal keys are grouped by batch state,
// and keep submission order within a state. A caller that needs strict submission order (UI) puts
// the sequence number into the key (SortKey's third argument).
//
// Materials and textures handed in must stay alive until the pass ends: uniform values are taken
// when a batch state is first seen, and the first material of a state stands for the others.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/CameraView.h"
#include "engine/render/Mat4.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Material;
class Sprite;
class Texture;

// A vertex of a caller-built mesh (9-slice, filled images, text), in world units.
struct MeshVertex {
    Vec2 position;
    Vec2 uv;
    Color color = Color::White();
};

struct BatchStats {
    uint32_t drawCalls = 0;
    uint32_t vertices = 0;
    uint32_t indices = 0;
    uint32_t items = 0; // sprites, quads and meshes submitted
    uint32_t passes = 0;
};

class SpriteBatcher {
public:
    static constexpr size_t kInitialItemCapacity = 4096;
    static constexpr size_t kInitialStateSlots = 64; // a power of two; doubles while over half full

    explicit SpriteBatcher(RenderBackend& backend);
    ~SpriteBatcher();
    SpriteBatcher(const SpriteBatcher&) = delete;
    SpriteBatcher& operator=(const SpriteBatcher&) = delete;

    // Key from sorting layer and order (each clamped to 16 bits signed) and an optional sequence.
    static uint64_t SortKey(int sortingLayer, int sortingOrder, uint32_t sequence = 0);
    static uint32_t PackColor(Color color);

    // Starts counting a new frame (FrameStats reset).
    void BeginFrame();
    // Starts a pass; the previous one is ended first.
    void BeginPass(const PassDesc& pass, const Mat4& viewProjection);
    // A pass for a camera: its viewport rect and view-projection; cleared to its background colour.
    void BeginCamera(const CameraView& camera, RenderTargetHandle target);
    // Sorts, batches and draws what the pass collected.
    void EndPass();
    bool InPass() const { return m_inPass; }

    // clip: scissor rect in target pixels, or null.
    void DrawSprite(const Sprite& sprite, const Mat4& localToWorld, Color color, const Material& material,
                    uint64_t sortKey, const IntRect* clip = nullptr);
    // corners: lower-left, lower-right, upper-right, upper-left in world units; uv: texture space rect.
    void DrawQuad(const Texture* texture, const Vec2 (&corners)[4], Rect uv, Color color,
                  const Material& material, uint64_t sortKey, const IntRect* clip = nullptr);
    // Triangles of a caller-built mesh; color multiplies each vertex's own colour.
    void DrawMesh(const Texture* texture, std::span<const MeshVertex> vertices,
                  std::span<const uint16_t> indices, Color color, const Material& material, uint64_t sortKey,
                  const IntRect* clip = nullptr);

    const BatchStats& FrameStats() const { return m_stats; }

private:
    struct State;
    struct Item;
    uint32_t InternState(const Material& material, const Texture* texture, const IntRect* clip);
    void GrowStateSlots();
    void PushItem(uint64_t sortKey, uint32_t state, uint32_t firstVertex, uint32_t firstMeshIndex,
                  uint32_t indexCount);
    void Flush();

    RenderBackend& m_backend;
    bool m_inPass = false;
    PassDesc m_pass;
    Mat4 m_viewProjection;
    std::vector<State> m_states; // reused across passes: m_stateCount are live
    uint32_t m_stateCount = 0;
    std::vector<uint32_t> m_stateSlots; // open-addressed by key hash: state index + 1, 0 when free
    std::vector<Item> m_items;
    std::vector<SpriteVertex> m_vertices;
    std::vector<uint16_t> m_meshIndices; // local indices of meshes, referenced by items
    std::vector<uint32_t> m_indices;     // built at flush in drawing order
    struct SortEntry {
        uint64_t key;
        uint64_t tie; // state << 32 | submission index
        bool operator<(const SortEntry& o) const { return key != o.key ? key < o.key : tie < o.tie; }
    };
    std::vector<SortEntry> m_order;
    std::vector<UniformValue> m_uniformScratch;
    uint32_t m_lastState = UINT32_MAX;
    const Material* m_lastMaterial = nullptr;
    struct Batch {
        uint32_t state, firstIndex, indexCount;
    };
    std::vector<Batch> m_batches;
    BatchStats m_stats;
};

} // namespace engine
