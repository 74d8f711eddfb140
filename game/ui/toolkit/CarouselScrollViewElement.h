#pragma once
// A recycled row or page of a carousel. The carousel numbers its elements (ElementID: the item an element
// shows) and renumbers one when it moves it to the other end; the owner finds its own components on the
// element through the public side.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class FieldVisitor;
class RectTransform;
} // namespace engine

namespace quillmoor::ui {

// The element as its owner sees it.
class ICarouselScrollViewElementPublic {
public:
    virtual ~ICarouselScrollViewElementPublic() = default;
    virtual int ElemID() const = 0;
    virtual engine::GameObject* ElementGameObject() const = 0;
    template <class T> T* GetElementComponent() const {
        engine::GameObject* go = ElementGameObject();
        return go ? go->GetComponent<T>() : nullptr;
    }
};

// The element as the carousel sees it.
class ICarouselScrollViewElement : public ICarouselScrollViewElementPublic {
public:
    virtual int ElementID() const = 0;
    virtual void SetElementID(int id) = 0;
    virtual engine::RectTransform* ElementRT() const = 0;
};

// The component on an element template (or on each fixed element).
class CarouselScrollViewElement : public engine::Component, public ICarouselScrollViewElement {
public:
    int ElemID() const override { return m_ElementID; }
    engine::GameObject* ElementGameObject() const override { return GetGameObject(); }
    int ElementID() const override { return m_ElementID; }
    void SetElementID(int id) override { m_ElementID = id; }
    engine::RectTransform* ElementRT() const override;

    void VisitFields(engine::FieldVisitor& v) override;

private:
    int m_ElementID = 0;
};

} // namespace quillmoor::ui
