#pragma once
// Template fields of tween settings: an ease by its name ("OutBack", any case) or its number.
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"

namespace engine {

template <> struct FieldIO<Ease> { static bool Read(FieldVisitor& v, const Json& j, Ease& out); };

} // namespace engine
