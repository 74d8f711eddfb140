#pragma once
// Base of the world renderers that cameras draw: sorting layer and order, the material, world bounds and
// visibility. A renderer registers with the runtime's Graphics while it is enabled and active.
//
// Materials: SharedMaterial() is the material drawn with (the default sprite material when none was set);
// GetMaterial() makes a copy for this renderer the first time it is called and draws with it from then on,
// so animating a property of one renderer leaves every other user of the shared material alone. After that
// SharedMaterial() is the copy too. SetSharedMaterial drops the copy; SetMaterial takes a material as this
// renderer's own (no further copy is made of it).
//
// Template fields: "sortingLayer" (int), "sortingOrder" (int), "material" (a material resource path such as
// "Materials/DefSpriteMaterial").
#include <cstdint>
#include <memory>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Graphics;
class Material;
class SpriteBatcher;

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    int SortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(int layer) { m_sortingLayer = layer; }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // The material drawn with; null only when the resources lack the default sprite material.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy (made on first use from the shared material).
    Material& GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material);
    // Whether GetMaterial or SetMaterial gave this renderer a material of its own.
    bool HasInstanceMaterial() const { return m_ownsMaterial; }

    // Enabled, active in the hierarchy and with something to draw.
    bool IsVisible() const;
    // Axis-aligned bounds in world units (picking, camera culling); empty when nothing is drawn.
    virtual Rect Bounds() const = 0;
    // Draws into the open pass with the key Graphics chose for this renderer.
    virtual void Draw(SpriteBatcher& batcher, uint64_t sortKey) = 0;

    // Order in which renderers were enabled (the last tie-breaker of sorting).
    uint64_t RegistrationIndex() const { return m_registrationIndex; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Whether a subclass has something to draw (a sprite, a mesh...).
    virtual bool HasContent() const = 0;
    // The material to draw with this frame (SharedMaterial without the reference count); null: draw nothing.
    const Material* DrawMaterial() const;

private:
    friend class Graphics;
    int m_sortingLayer = 0;
    int m_sortingOrder = 0;
    std::shared_ptr<Material> m_material; // null: the default sprite material
    bool m_ownsMaterial = false;
    Graphics* m_registeredWith = nullptr;
    uint64_t m_registrationIndex = 0;
};

} // namespace engine
