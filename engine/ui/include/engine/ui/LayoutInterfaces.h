#pragma once
// What the layout system asks of components. Layout runs in two passes per axis, horizontal first:
// elements compute their sizes bottom-up (children before parents), then controllers set sizes and
// positions top-down (an object's self controllers before its layout groups).
namespace engine {

// Something with a size to report: minimum, preferred and flexible (the share of leftover space it takes;
// a negative value means "no opinion"). Of several elements on one object, the highest priority with a
// non-negative value wins; equal priorities take the largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return 0; }
    virtual float PreferredWidth() const { return 0; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return 0; }
    virtual float PreferredHeight() const { return 0; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

// Sets sizes and positions of rectangles.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls the children of its object.
class ILayoutGroup : public ILayoutController {};

// Controls its own object's rectangle.
class ILayoutSelfController : public ILayoutController {};

// Asks the parent's layout group to leave this object alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace engine
