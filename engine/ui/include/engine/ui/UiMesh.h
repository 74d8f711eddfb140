#pragma once
// The triangles of one UI graphic in its rectangle's local space (canvas units, origin at the pivot), in
// parts that each use one texture. Indices count from the first vertex of their part.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/SpriteBatcher.h"

namespace engine {

class Texture;

struct UiMeshPart {
    const Texture* texture = nullptr; // null: a white texel
    int glyphPage = -1;               // >= 0: the texture is that page of the shared glyph atlas
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class UiMesh {
public:
    static constexpr uint32_t kMaxVerticesPerPart = 65532; // 16-bit indices

    void Clear();
    bool Empty() const { return m_indices.empty(); }

    // Following vertices and triangles go to a new part with this texture (or glyph page).
    void BeginPart(const Texture* texture, int glyphPage = -1);
    // Index of the new vertex inside the current part (a part is opened with no texture when none is).
    uint16_t AddVertex(Vec2 position, Vec2 uv, Color color = Color::White());
    void AddTriangle(uint16_t a, uint16_t b, uint16_t c);
    // A quad from its lower-left and upper-right corners and the matching texture-space rectangle.
    void AddRect(const Rect& rect, const Rect& uv, Color color = Color::White());

    const std::vector<MeshVertex>& Vertices() const { return m_vertices; }
    const std::vector<uint16_t>& Indices() const { return m_indices; }
    const std::vector<UiMeshPart>& Parts() const { return m_parts; }
    // Triangle count over all parts.
    size_t TriangleCount() const { return m_indices.size() / 3; }
    // Bounds of every vertex (empty mesh: all zero).
    Rect Bounds() const;
    // Area covered by the triangles (geometry tests).
    float Area() const;

private:
    UiMeshPart& CurrentPart();

    std::vector<MeshVertex> m_vertices;
    std::vector<uint16_t> m_indices;
    std::vector<UiMeshPart> m_parts;
};

} // namespace engine
