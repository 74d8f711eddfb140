/*
 * Builds 2D affine maps from a local position, Z rotation and scale, and walks up the owner's
 * parent chain to answer in world terms. The hierarchy belongs to GameObject, so a Transform
 * reaches its parent through its owner. World values are worked out afresh on each call, and the
 * setters convert back and store local values. Position goes through the parent's point mapping,
 * while rotation is summed and scale multiplied level by level.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

// The result applies o first and this map second: o's offset passes through this linear part
// before tx and ty are added, so operand order matters. Z keeps its own scale and offset.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.sz = sz * o.sz;
    r.tz = sz * o.tz + tz;
    return r;
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    Affine2D r;
    if (std::fabs(det) < 1e-12f) {
        r.a = r.d = 0; // a degenerate (zero-scale) map has no inverse: collapse to the origin
        r.b = r.c = 0;
        r.tx = r.ty = 0;
    } else {
        float inv = 1.0f / det;
        r.a = d * inv;
        r.b = -b * inv;
        r.c = -c * inv;
        r.d = a * inv;
        // The offset is undone after the linear part. With a scale of 2 and tx of 6, r.a is 0.5
        // and r.tx is -3, so 6 maps back to 0.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
    }
    r.sz = std::fabs(sz) < 1e-12f ? 0 : 1.0f / sz;
    r.tz = -tz * r.sz;
    return r;
}

Transform* Transform::Parent() const {
    GameObject* p = m_owner->Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    m_owner->SetParent(parent ? parent->GetGameObject() : nullptr, worldPositionStays);
}

Affine2D Transform::LocalMatrix() const {
    float rad = m_localRotationZ * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine2D m;
    m.a = cs * m_localScale.x;
    m.b = sn * m_localScale.x;
    m.c = -sn * m_localScale.y;
    m.d = cs * m_localScale.y;
    m.tx = m_localPosition.x;
    m.ty = m_localPosition.y;
    m.sz = m_localScale.z;
    m.tz = m_localPosition.z;
    return m;
}

Affine2D Transform::LocalToWorld() const {
    Affine2D m = LocalMatrix();
    for (GameObject* p = m_owner->Parent(); p; p = p->Parent()) {
        // Ancestors multiply on the left because each one's map applies after the maps below it.
        m = p->GetTransform().LocalMatrix() * m;
    }
    return m;
}

Vec3 Transform::Position() const {
    GameObject* p = m_owner->Parent();
    return p ? p->GetTransform().TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vec3 world) {
    GameObject* p = m_owner->Parent();
    m_localPosition = p ? p->GetTransform().InverseTransformPoint(world) : world;
}

float Transform::RotationZ() const {
    float r = m_localRotationZ;
    for (GameObject* p = m_owner->Parent(); p; p = p->Parent()) {
        r += p->GetTransform().m_localRotationZ;
    }
    return r;
}

// Under a parent whose world rotation is 30 degrees, asking for 90 stores 60.
void Transform::SetRotationZ(float degrees) {
    GameObject* p = m_owner->Parent();
    m_localRotationZ = p ? degrees - p->GetTransform().RotationZ() : degrees;
}

Vec3 Transform::LossyScale() const {
    Vec3 s = m_localScale;
    for (GameObject* p = m_owner->Parent(); p; p = p->Parent()) {
        s = Vec3::Scale(s, p->GetTransform().m_localScale);
    }
    return s;
}

} // namespace engine
