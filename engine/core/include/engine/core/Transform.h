#pragma once
// Position, scale and z rotation of a game object relative to its parent, with world conversions.
#include "engine/base/Math.h"

namespace engine {

class GameObject;

// 2D affine map plus a z offset: x' = a*x + c*y + tx, y' = b*x + d*y + ty, z' = z*sz + tz.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z * sz + tz}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const; // this after o
    Affine2D Inverse() const;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : m_owner(owner) {}

    GameObject* GetGameObject() const { return m_owner; }
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p) { m_localPosition = p; }
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s) { m_localScale = s; }
    float LocalRotationZ() const { return m_localRotationZ; } // degrees, counter-clockwise
    void SetLocalRotationZ(float degrees) { m_localRotationZ = degrees; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float RotationZ() const;
    void SetRotationZ(float degrees);
    Vec3 LossyScale() const;

    Affine2D LocalMatrix() const;
    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }

private:
    GameObject* m_owner;
    Vec3 m_localPosition{};
    Vec3 m_localScale{1, 1, 1};
    float m_localRotationZ = 0;
};

} // namespace engine
