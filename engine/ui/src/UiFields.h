/*
 * Shared by the UI components' VisitFields methods, so that an enum value has the same spelling in
 * each component that uses these helpers.
 */
#pragma once
// Template field helpers of the UI components: RectOffset and the names of the UI's enums.
#include <initializer_list>
#include <utility>

#include "engine/core/Template.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/UiTypes.h"

namespace engine {

template <> struct FieldIO<RectOffset> {
    static bool Read(FieldVisitor& v, const Json& j, RectOffset& out) {
        // Starts from the current values, in the order left, right, top, bottom, which the
        // assignment below must match.
        float f[4] = {out.left, out.right, out.top, out.bottom};
        // A failed read returns before the assignment and leaves the caller's offsets as they
        // were.
        if (!v.ReadFloats(j, f, 4, 4)) {
            return false;
        }
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
};

// Defined in a header that several source files include, hence inline.
inline void TextAnchorField(FieldVisitor& v, const char* name, TextAnchor& value) {
    v.EnumField(name, value,
                {{"UpperLeft", TextAnchor::UpperLeft},
                 {"UpperCenter", TextAnchor::UpperCenter},
                 {"UpperRight", TextAnchor::UpperRight},
                 {"MiddleLeft", TextAnchor::MiddleLeft},
                 {"MiddleCenter", TextAnchor::MiddleCenter},
                 {"MiddleRight", TextAnchor::MiddleRight},
                 {"LowerLeft", TextAnchor::LowerLeft},
                 {"LowerCenter", TextAnchor::LowerCenter},
                 {"LowerRight", TextAnchor::LowerRight}});
}

// The four directions of sliders and scrollbars share their names.
template <class D> void DirectionField(FieldVisitor& v, const char* name, D& value) {
    // D may be any enum with these four enumerators, so each component can keep its own Direction
    // type.
    v.EnumField(name, value,
                {{"LeftToRight", D::LeftToRight},
                 {"RightToLeft", D::RightToLeft},
                 {"BottomToTop", D::BottomToTop},
                 {"TopToBottom", D::TopToBottom}});
}

} // namespace engine
