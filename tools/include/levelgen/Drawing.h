#pragma once
// A recorded vector drawing (a cairo recording surface) in picture pixels. Items and scenery are drawn
// once into recordings and replayed wherever they are needed (atlas, full picture, previews, the docs
// sheet), so every raster shows exactly the same strokes.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace levelgen {

struct Box {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

class Drawing {
public:
    Drawing();
    // A drawing clipped to the given box; as a mask it has finite extents (an unbounded one has none).
    explicit Drawing(const Box& bounds);
    ~Drawing();
    Drawing(Drawing&& other) noexcept;
    Drawing& operator=(Drawing&& other) noexcept;
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // The context to draw with; valid until End.
    cairo_t* Begin();
    void End();
    Box InkBox() const;
    // Paints the drawing onto the target with its origin at (dx, dy) in the target's user space.
    void Replay(cairo_t* target, double dx, double dy, double alpha = 1.0) const;
    // Paints the target's current solid colour, scaled by alpha, through the drawing's coverage (its
    // silhouette).
    void Mask(cairo_t* target, double dx, double dy, double alpha) const;

private:
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

} // namespace levelgen
