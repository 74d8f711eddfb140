/*
 * Collects a UI mesh as vertex and index arrays shared by all parts, where a part is a run drawn
 * with one texture and glyph page. Indices count from the first vertex of their part, so a reader
 * must add firstVertex back, as Area does. Vertices and triangles go into the last part, and one
 * without a texture is opened if there is none yet.
 */
#include "engine/ui/UiMesh.h"

#include <cmath>

namespace engine {

void UiMesh::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_parts.clear();
}

void UiMesh::BeginPart(const Texture* texture, int glyphPage) {
    if (!m_parts.empty() && m_parts.back().vertexCount == 0) {
        m_parts.back().texture = texture; // an empty part is reused
        m_parts.back().glyphPage = glyphPage;
        return;
    }
    UiMeshPart part;
    part.texture = texture;
    part.glyphPage = glyphPage;
    part.firstVertex = static_cast<uint32_t>(m_vertices.size());
    part.firstIndex = static_cast<uint32_t>(m_indices.size());
    m_parts.push_back(part);
}

UiMeshPart& UiMesh::CurrentPart() {
    if (m_parts.empty()) {
        BeginPart(nullptr);
    }
    return m_parts.back();
}

// Returns the index within the current part, not within m_vertices. The count restarts at 0 in a
// new part, so the vertices of one triangle must all land in the same part.
uint16_t UiMesh::AddVertex(Vec2 position, Vec2 uv, Color color) {
    UiMeshPart* part = &CurrentPart();
    if (part->vertexCount >= kMaxVerticesPerPart) {
        // Indices are 16 bits: a huge mesh continues in a new part with the same texture.
        BeginPart(part->texture, part->glyphPage);
        // BeginPart may have reallocated m_parts, so the old pointer must not be used any more.
        part = &m_parts.back();
    }
    m_vertices.push_back({position, uv, color});
    return static_cast<uint16_t>(part->vertexCount++);
}

void UiMesh::AddTriangle(uint16_t a, uint16_t b, uint16_t c) {
    UiMeshPart& part = CurrentPart();
    m_indices.push_back(a);
    m_indices.push_back(b);
    m_indices.push_back(c);
    part.indexCount += 3;
}

void UiMesh::AddRect(const Rect& rect, const Rect& uv, Color color) {
    UiMeshPart& part = CurrentPart();
    // Room for all four corners is made up front, so that both triangles index vertices of one
    // part.
    if (part.vertexCount + 4 > kMaxVerticesPerPart) {
        BeginPart(part.texture, part.glyphPage);
    }
    const uint16_t a = AddVertex({rect.x, rect.y}, {uv.x, uv.y}, color);
    const uint16_t b = AddVertex({rect.XMax(), rect.y}, {uv.XMax(), uv.y}, color);
    const uint16_t c = AddVertex({rect.XMax(), rect.YMax()}, {uv.XMax(), uv.YMax()}, color);
    const uint16_t d = AddVertex({rect.x, rect.YMax()}, {uv.x, uv.YMax()}, color);
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

Rect UiMesh::Bounds() const {
    if (m_vertices.empty()) {
        return {};
    }
    float x0 = m_vertices[0].position.x, x1 = x0, y0 = m_vertices[0].position.y, y1 = y0;
    for (const MeshVertex& v : m_vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Sums half the absolute cross product of each triangle, so winding does not matter and overlaps
// count twice. Corners (0,0), (4,0), (4,3) give |4*3 - 4*0| * 0.5 = 6.
float UiMesh::Area() const {
    float area = 0;
    for (const UiMeshPart& part : m_parts) {
        for (uint32_t i = 0; i + 2 < part.indexCount; i += 3) {
            const Vec2 a = m_vertices[part.firstVertex + m_indices[part.firstIndex + i]].position;
            const Vec2 b = m_vertices[part.firstVertex + m_indices[part.firstIndex + i + 1]].position;
            const Vec2 c = m_vertices[part.firstVertex + m_indices[part.firstIndex + i + 2]].position;
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
    }
    return area;
}

} // namespace engine
