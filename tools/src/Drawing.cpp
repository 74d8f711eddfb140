/*
 * Records vector drawing once so that it can be painted many times at other places and opacities.
 * Begin hands out a context on a Cairo recording surface, End closes it, and InkBox, Replay and
 * Mask then read the surface. A Drawing owns both handles and can be moved.
 */
#include "levelgen/Drawing.h"

#include <cairo.h>
#include <utility>

namespace levelgen {

Drawing::Drawing() : m_surface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr)) {}

// Drawing outside the given bounds is not recorded.
Drawing::Drawing(const Box& bounds) {
    cairo_rectangle_t r{bounds.x0, bounds.y0, bounds.Width(), bounds.Height()};
    m_surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &r);
}

Drawing::~Drawing() {
    End();
    if (m_surface) {
        cairo_surface_destroy(m_surface);
    }
}

// The source is left with null handles, so its destructor releases nothing.
Drawing::Drawing(Drawing&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr)), m_cr(std::exchange(other.m_cr, nullptr)) {}

Drawing& Drawing::operator=(Drawing&& other) noexcept {
    if (this != &other) {
        End();
        if (m_surface) {
            cairo_surface_destroy(m_surface);
        }
        m_surface = std::exchange(other.m_surface, nullptr);
        m_cr = std::exchange(other.m_cr, nullptr);
    }
    return *this;
}

cairo_t* Drawing::Begin() {
    // Repeated calls before End return the same context with its state intact.
    if (!m_cr) {
        m_cr = cairo_create(m_surface);
    }
    return m_cr;
}

void Drawing::End() {
    if (m_cr) {
        cairo_destroy(m_cr);
        m_cr = nullptr;
    }
}

Box Drawing::InkBox() const {
    double x, y, w, h;
    cairo_recording_surface_ink_extents(m_surface, &x, &y, &w, &h);
    return Box{x, y, x + w, y + h};
}

void Drawing::Replay(cairo_t* target, double dx, double dy, double alpha) const {
    cairo_save(target);
    cairo_set_source_surface(target, m_surface, dx, dy);
    if (alpha >= 1.0) {
        cairo_paint(target);
    } else {
        cairo_paint_with_alpha(target, alpha);
    }
    cairo_restore(target);
}

void Drawing::Mask(cairo_t* target, double dx, double dy, double alpha) const {
    cairo_save(target);
    cairo_pattern_t* source = cairo_get_source(target);
    double r = 0, g = 0, b = 0, a = 1;
    // The drawing serves as a stencil for the target's current colour. If the source is not a
    // solid colour, this call leaves the values alone and opaque black is used.
    cairo_pattern_get_rgba(source, &r, &g, &b, &a);
    cairo_set_source_rgba(target, r, g, b, a * alpha);
    cairo_mask_surface(target, m_surface, dx, dy);
    cairo_restore(target);
}

} // namespace levelgen
