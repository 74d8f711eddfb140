/*
 * Collects sprites, quads and meshes during a pass and merges neighbouring ones with equal render
 * state into single draw calls. BeginPass resets the buffers; each submission interns its state,
 * appends vertices and pushes an item. EndPass flushes: items are sorted by key, indices are
 * written in that order, and the geometry goes to the backend once, followed by one draw per
 * batch. Items refer to states, vertices and mesh indices by position, so those buffers may only
 * grow until the flush.
 */
#include "engine/render/SpriteBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// [Types]
struct SpriteBatcher::State {
    ShaderHandle shader;
    uint64_t uniformHash = 0;
    // Kept whole so that the slot table can be rebuilt without asking the materials again.
    uint64_t keyHash = 0;
    // Later lookups in the same pass compare uniforms through this pointer, so the material has to
    // stay alive while submissions continue.
    const Material* material = nullptr; // the first material seen with this state; stands for all
    TextureHandle texture;
    BlendMode blend = BlendMode::Alpha;
    bool hasClip = false;
    IntRect clip;
    std::vector<UniformValue> uniforms; // taken when the state is first seen
};

// One submitted primitive. Its vertex and mesh index positions count from the start of the pass's
// shared buffers.
struct SpriteBatcher::Item {
    uint64_t key;
    uint32_t state;
    uint32_t firstVertex;
    uint32_t firstMeshIndex; // UINT32_MAX for a quad
    uint32_t indexCount;
};

namespace {

constexpr uint32_t kNoMesh = UINT32_MAX;

// The result depends on the order in which values are mixed in. Collisions are acceptable because
// InternState also compares the fields themselves.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

uint8_t ToByte(float v) {
    // Clamping first keeps the result in 0..255; rounding goes to the nearest, so 0.5 becomes
    // 127.5 and then 128.
    return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.0f));
}

struct MaterialVertexValues {
    Color tint;
    float params[4];
    Vec4 rect;
};

MaterialVertexValues ReadMaterial(const Material& material, Color color, Vec4 fallbackRect) {
    MaterialVertexValues values;
    values.tint = color * material.Tint();
    material.VertexParams(values.params);
    values.rect = material.SpriteRect().value_or(fallbackRect);
    return values;
}

SpriteVertex MakeVertex(Vec2 position, float u, float v, uint32_t color, const MaterialVertexValues& values) {
    SpriteVertex out;
    out.x = position.x;
    out.y = position.y;
    out.u = u;
    out.v = v;
    out.color = color;
    // Maps u from the rect to 0..1: with rect x 0.25 and width 0.25, u 0.5 gives 1. A rect of zero
    // size gives 0 instead of a division by zero.
    out.lx = values.rect.z != 0 ? (u - values.rect.x) / values.rect.z : 0.0f;
    out.ly = values.rect.w != 0 ? (v - values.rect.y) / values.rect.w : 0.0f;
    std::memcpy(out.params, values.params, sizeof(out.params));
    return out;
}

} // namespace

// [Construction]
SpriteBatcher::SpriteBatcher(RenderBackend& backend) : m_backend(backend) {
    m_items.reserve(kInitialItemCapacity);
    // A quad takes four vertices and six indices.
    m_vertices.reserve(kInitialItemCapacity * 4);
    m_indices.reserve(kInitialItemCapacity * 6);
    m_order.reserve(kInitialItemCapacity);
}

SpriteBatcher::~SpriteBatcher() = default;

uint64_t SpriteBatcher::SortKey(int sortingLayer, int sortingOrder, uint32_t sequence) {
    // The layer fills the top 16 bits, the order the next 16 and the sequence the low 32. The bias
    // makes negative values sort first as unsigned numbers: -1 becomes 32767 and 0 becomes 32768.
    // Values outside the 16-bit range are clamped, so layers 40000 and 50000 share a rank.
    auto biased = [](int v) { return static_cast<uint64_t>(math::Clamp(v, -32768, 32767) + 32768); };
    return (biased(sortingLayer) << 48) | (biased(sortingOrder) << 32) | sequence;
}

uint32_t SpriteBatcher::PackColor(Color color) {
    // Copying bytes instead of shifting puts r, g, b, a in that memory order on any machine.
    const uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    uint32_t packed;
    std::memcpy(&packed, bytes, sizeof(packed));
    return packed;
}

// [Passes]
void SpriteBatcher::BeginFrame() {
    // Stats add up over the passes of a frame, which is why BeginPass leaves them alone.
    m_stats = {};
}

void SpriteBatcher::BeginPass(const PassDesc& pass, const Mat4& viewProjection) {
    // An open pass is flushed before its description and matrix are overwritten below.
    if (m_inPass) {
        EndPass();
    }
    m_inPass = true;
    m_pass = pass;
    m_viewProjection = viewProjection;
    m_items.clear();
    m_vertices.clear();
    m_meshIndices.clear();
    // Only the count is reset: the State objects stay in m_states for reuse, along with the
    // storage of their uniform vectors.
    m_stateCount = 0;
    std::fill(m_stateSlots.begin(), m_stateSlots.end(), 0u);
    // The remembered state is an index into the previous pass's states and would be wrong in this
    // one.
    m_lastState = UINT32_MAX;
    m_lastMaterial = nullptr;
}

void SpriteBatcher::BeginCamera(const CameraView& camera, RenderTargetHandle target) {
    IntSize size = m_backend.TargetSize(target);
    PassDesc pass;
    pass.target = target;
    pass.viewport = view::PixelRectInt(camera, size);
    // For any other clear mode the pass keeps its default clearColor.
    if (camera.clear == CameraClear::SolidColor) {
        pass.clearColor = camera.backgroundColor;
    }
    BeginPass(pass, view::ViewProjection(camera, size));
}

void SpriteBatcher::EndPass() {
    // A call without an open pass does nothing, so a repeated EndPass does not flush twice.
    if (!m_inPass) {
        return;
    }
    Flush();
    m_inPass = false;
}

// [Batch states]
uint32_t SpriteBatcher::InternState(const Material& material, const Texture* texture, const IntRect* clip) {
    // Finds the state that matches this material, texture and clip, or adds one, and returns its
    // index. The state used last is tried first, then the hash table.
    const TextureHandle handle = texture ? texture->Handle() : TextureHandle{};
    const uint64_t uniformHash = material.UniformHash();
    auto sameClip = [&](const State& s) { return clip ? (s.hasClip && s.clip == *clip) : !s.hasClip; };
    // Shortcut for runs of draws with the same material object. The uniform hash is still
    // compared, because the material may have been changed between two draws.
    if (m_lastState != UINT32_MAX && &material == m_lastMaterial) {
        const State& last = m_states[m_lastState];
        if (last.texture == handle && last.uniformHash == uniformHash && last.blend == material.Blend() &&
            sameClip(last)) {
            return m_lastState;
        }
    }
    const std::shared_ptr<const Shader>& shader = material.GetShader();
    const ShaderHandle shaderHandle = shader ? shader->Handle() : ShaderHandle{};
    uint64_t keyHash =
        Mix(Mix(Mix(uniformHash, shaderHandle.id), handle.id), static_cast<uint64_t>(material.Blend()));
    if (clip) {
        // Each half goes through uint32_t so that a negative y does not sign-extend over the bits
        // of x.
        keyHash = Mix(Mix(keyHash, (static_cast<uint64_t>(static_cast<uint32_t>(clip->x)) << 32) |
                                       static_cast<uint32_t>(clip->y)),
                      (static_cast<uint64_t>(static_cast<uint32_t>(clip->width)) << 32) |
                          static_cast<uint32_t>(clip->height));
    }
    // Open addressing over the pass's states: the table keeps its storage from pass to pass.
    if ((m_stateCount + 1) * 2 > m_stateSlots.size()) {
        // Growing here keeps the table at most half full, so the probe below always meets an empty
        // slot and ends. With 16 slots, the ninth state triggers it, as 9 * 2 > 16.
        GrowStateSlots();
    }
    // Masking replaces a modulo only if the slot count is a power of two. Growth doubles it, so
    // kInitialStateSlots must be one as well.
    const size_t mask = m_stateSlots.size() - 1;
    size_t at = static_cast<size_t>(keyHash) & mask;
    for (; m_stateSlots[at] != 0; at = (at + 1) & mask) {
        // Slots hold the state index plus one, which leaves 0 free to mean empty.
        const uint32_t i = m_stateSlots[at] - 1;
        const State& s = m_states[i];
        // The stored hash rejects most mismatches cheaply; the uniform comparison comes last and
        // settles collisions.
        if (s.keyHash == keyHash && s.shader == shaderHandle && s.texture == handle &&
            s.blend == material.Blend() && sameClip(s) && s.material->SameUniforms(material)) {
            m_lastState = i;
            m_lastMaterial = &material;
            return i;
        }
    }
    const uint32_t found = m_stateCount++;
    // An object left from an earlier pass is reused when there is one, so every field has to be
    // written below.
    if (found == m_states.size()) {
        m_states.emplace_back();
    }
    State& st = m_states[found];
    st.shader = shaderHandle;
    st.uniformHash = uniformHash;
    st.keyHash = keyHash;
    st.material = &material;
    st.texture = handle;
    st.blend = material.Blend();
    st.hasClip = clip != nullptr;
    st.clip = clip ? *clip : IntRect{};
    // Taking the uniforms now means that a change to the material later in the pass does not
    // affect draws already submitted.
    material.CollectUniforms(st.uniforms);
    // The probe stopped at this empty slot, and the table has not grown since.
    m_stateSlots[at] = found + 1;
    m_lastState = found;
    m_lastMaterial = &material;
    return found;
}

void SpriteBatcher::GrowStateSlots() {
    // The old slots are discarded rather than moved, because a state's position depends on the
    // mask. States are placed again from their stored hashes.
    m_stateSlots.assign(std::max<size_t>(kInitialStateSlots, m_stateSlots.size() * 2), 0u);
    const size_t mask = m_stateSlots.size() - 1;
    for (uint32_t i = 0; i < m_stateCount; ++i) {
        size_t at = static_cast<size_t>(m_states[i].keyHash) & mask;
        while (m_stateSlots[at] != 0) {
            at = (at + 1) & mask;
        }
        m_stateSlots[at] = i + 1;
    }
}

void SpriteBatcher::PushItem(uint64_t sortKey, uint32_t state, uint32_t firstVertex, uint32_t firstMeshIndex,
                             uint32_t indexCount) {
    m_items.push_back(Item{sortKey, state, firstVertex, firstMeshIndex, indexCount});
    ++m_stats.items;
}

// [Submission]
void SpriteBatcher::DrawSprite(const Sprite& sprite, const Mat4& localToWorld, Color color,
                               const Material& material, uint64_t sortKey, const IntRect* clip) {
    const Rect b = sprite.LocalBounds();
    // The corners run around the rectangle from (min x, min y) through (max x, min y). The texture
    // coordinates below and the triangle split in Flush rely on this order.
    const Vec2 corners[4] = {
        localToWorld.TransformPoint2D({b.x, b.y}),
        localToWorld.TransformPoint2D({b.XMax(), b.y}),
        localToWorld.TransformPoint2D({b.XMax(), b.YMax()}),
        localToWorld.TransformPoint2D({b.x, b.YMax()}),
    };
    const Rect uv = sprite.UvRect();
    if (!m_inPass) {
        Log::Error("[SpriteBatcher::DrawSprite] no pass begun");
        return;
    }
    const uint32_t state = InternState(material, sprite.GetTexture().get(), clip);
    // Without its own sprite rect the material sees the sprite's rect as the 0..1 local space.
    const MaterialVertexValues values = ReadMaterial(material, color, {uv.x, uv.y, uv.width, uv.height});
    const uint32_t packed = PackColor(values.tint);
    const uint32_t first = static_cast<uint32_t>(m_vertices.size());
    m_vertices.push_back(MakeVertex(corners[0], uv.x, uv.y, packed, values));
    m_vertices.push_back(MakeVertex(corners[1], uv.XMax(), uv.y, packed, values));
    m_vertices.push_back(MakeVertex(corners[2], uv.XMax(), uv.YMax(), packed, values));
    m_vertices.push_back(MakeVertex(corners[3], uv.x, uv.YMax(), packed, values));
    PushItem(sortKey, state, first, kNoMesh, 6);
}

// Corners are used as given, without a transform, and must follow the same order as in DrawSprite.
void SpriteBatcher::DrawQuad(const Texture* texture, const Vec2 (&corners)[4], Rect uv, Color color,
                             const Material& material, uint64_t sortKey, const IntRect* clip) {
    if (!m_inPass) {
        Log::Error("[SpriteBatcher::DrawQuad] no pass begun");
        return;
    }
    const uint32_t state = InternState(material, texture, clip);
    const MaterialVertexValues values = ReadMaterial(material, color, {uv.x, uv.y, uv.width, uv.height});
    const uint32_t packed = PackColor(values.tint);
    const uint32_t first = static_cast<uint32_t>(m_vertices.size());
    m_vertices.push_back(MakeVertex(corners[0], uv.x, uv.y, packed, values));
    m_vertices.push_back(MakeVertex(corners[1], uv.XMax(), uv.y, packed, values));
    m_vertices.push_back(MakeVertex(corners[2], uv.XMax(), uv.YMax(), packed, values));
    m_vertices.push_back(MakeVertex(corners[3], uv.x, uv.YMax(), packed, values));
    PushItem(sortKey, state, first, kNoMesh, 6);
}

void SpriteBatcher::DrawMesh(const Texture* texture, std::span<const MeshVertex> vertices,
                             std::span<const uint16_t> indices, Color color, const Material& material,
                             uint64_t sortKey, const IntRect* clip) {
    if (!m_inPass) {
        Log::Error("[SpriteBatcher::DrawMesh] no pass begun");
        return;
    }
    if (vertices.empty() || indices.size() < 3) {
        return;
    }
    const uint32_t state = InternState(material, texture, clip);
    // A mesh has no single texture rect, so the fallback covers 0..1 and the local coordinates
    // equal the mesh's own u and v.
    const MaterialVertexValues values = ReadMaterial(material, color, {0, 0, 1, 1});
    const uint32_t first = static_cast<uint32_t>(m_vertices.size());
    for (const MeshVertex& v : vertices) {
        m_vertices.push_back(
            MakeVertex(v.position, v.uv.x, v.uv.y, PackColor(values.tint * v.color), values));
    }
    const uint32_t firstIndex = static_cast<uint32_t>(m_meshIndices.size());
    // Leftover indices that do not complete a triangle are dropped: 7 become 6.
    const size_t usable = indices.size() - indices.size() % 3;
    for (size_t i = 0; i < usable; ++i) {
        // An index past the mesh's vertices would read another item's vertices: clamp it to the mesh.
        m_meshIndices.push_back(static_cast<uint16_t>(std::min<size_t>(indices[i], vertices.size() - 1)));
    }
    // The stored mesh indices still count from the mesh's first vertex; Flush adds that offset, so
    // 16 bits suffice even when the pass holds more vertices.
    PushItem(sortKey, state, first, firstIndex, static_cast<uint32_t>(usable));
}

// [Flush]
void SpriteBatcher::Flush() {
    // The pass is begun even with nothing to draw, so that an empty pass still performs its clear.
    m_backend.BeginPass(m_pass);
    ++m_stats.passes;
    if (m_items.empty()) {
        return;
    }
    // Keys and tie-breakers side by side, so the sort touches one compact array.
    const uint32_t count = static_cast<uint32_t>(m_items.size());
    m_order.resize(count);
    bool sorted = true;
    for (uint32_t i = 0; i < count; ++i) {
        const Item& item = m_items[i];
        // The state sits above the submission index, so items with equal keys group by state and
        // can merge, then keep their submission order. State 2, item 5 gives (2 << 32) | 5. The
        // index also makes each entry distinct, so the unstable sort has one possible result.
        m_order[i] = {item.key, (static_cast<uint64_t>(item.state) << 32) | i};
        sorted = sorted && (i == 0 || !(m_order[i] < m_order[i - 1]));
    }
    // Submissions that already arrive in order skip the sort.
    if (!sorted) {
        std::sort(m_order.begin(), m_order.end());
    }

    m_indices.clear();
    std::vector<Batch>& batches = m_batches;
    batches.clear();
    for (const SortEntry& entry : m_order) {
        // The cast keeps the low 32 bits of the tie, which hold the item's index.
        const Item& item = m_items[static_cast<uint32_t>(entry.tie)];
        const uint32_t start = static_cast<uint32_t>(m_indices.size());
        if (item.firstMeshIndex == kNoMesh) {
            const uint32_t v = item.firstVertex;
            // Two triangles share the diagonal: v = 4 gives 4, 5, 6 and 4, 6, 7.
            const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            m_indices.insert(m_indices.end(), std::begin(quad), std::end(quad));
        } else {
            for (uint32_t i = 0; i < item.indexCount; ++i) {
                m_indices.push_back(item.firstVertex + m_meshIndices[item.firstMeshIndex + i]);
            }
        }
        // Only direct neighbours merge, since joining across another state would change the
        // drawing order: states A, A, B, A give three batches. Extending the count is enough
        // because the indices were just appended contiguously.
        if (!batches.empty() && batches.back().state == item.state) {
            batches.back().indexCount += item.indexCount;
        } else {
            batches.push_back({item.state, start, item.indexCount});
        }
    }

    // Geometry is sent once for the whole pass, and each draw below selects its own index range.
    m_backend.SetGeometry(m_vertices, m_indices);
    for (const Batch& batch : batches) {
        const State& state = m_states[batch.state];
        DrawCall call;
        call.shader = state.shader;
        call.blend = state.blend;
        call.mainTexture = state.texture;
        if (state.hasClip) {
            call.scissor = state.clip;
        }
        call.viewProjection = m_viewProjection;
        call.uniforms = state.uniforms;
        call.firstIndex = batch.firstIndex;
        call.indexCount = batch.indexCount;
        m_backend.Draw(call);
    }
    m_stats.drawCalls += static_cast<uint32_t>(batches.size());
    m_stats.vertices += static_cast<uint32_t>(m_vertices.size());
    m_stats.indices += static_cast<uint32_t>(m_indices.size());
}

} // namespace engine
