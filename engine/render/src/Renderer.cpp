/*
 * Manages a renderer's material and its registration with Graphics, which lasts from OnEnable to
 * OnDisable or destruction. Without a material of its own, a renderer falls back to the default
 * sprite material. m_ownsMaterial tells whether GetMaterial may hand out m_material for changes as
 * it is or must clone it first.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFields.h"

namespace engine {

Renderer::Renderer() = default;

Renderer::~Renderer() {
    // Covers destruction while still registered; OnDisable nulls the pointer, so removal does not
    // happen twice.
    if (m_registeredWith) {
        m_registeredWith->RemoveRenderer(this);
    }
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    if (m_material) {
        return m_material;
    }
    Graphics* graphics = m_registeredWith ? m_registeredWith : &Graphics::Current();
    return graphics->DefaultSpriteMaterial();
}

const Material* Renderer::DrawMaterial() const {
    if (m_material) {
        return m_material.get();
    }
    // Unlike SharedMaterial, this does not turn to the current Graphics, so an unregistered
    // renderer without a material yields null.
    return m_registeredWith ? m_registeredWith->DefaultSpriteMaterial().get() : nullptr;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsMaterial = false;
}

Material& Renderer::GetMaterial() {
    if (!m_ownsMaterial) {
        std::shared_ptr<Material> shared = SharedMaterial();
        if (!shared) {
            // No default material to copy: a material with no shader still records properties.
            m_material = std::make_shared<Material>("Missing", nullptr);
        } else {
            m_material = shared->Clone();
        }
        m_ownsMaterial = true;
    }
    return *m_material;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    // Setting null gives up ownership, so the next GetMaterial makes a new copy instead of
    // dereferencing null.
    m_ownsMaterial = m_material != nullptr;
}

bool Renderer::IsVisible() const {
    return IsActiveAndEnabled() && HasContent();
}

void Renderer::VisitFields(FieldVisitor& v) {
    v.Field("sortingLayer", m_sortingLayer);
    v.Field("sortingOrder", m_sortingOrder);
    // Without a "material" value in the input, a private copy made earlier stays private.
    if (v.Raw("material")) {
        v.Field("material", m_material);
        m_ownsMaterial = false;
    }
}

void Renderer::OnEnable() {
    m_registeredWith = &Graphics::Current();
    m_registeredWith->AddRenderer(this);
}

void Renderer::OnDisable() {
    if (m_registeredWith) {
        m_registeredWith->RemoveRenderer(this);
        m_registeredWith = nullptr;
    }
}

} // namespace engine
