/*
 * Reads an ease from template JSON: text goes to Eases::Parse, and other values must read as an
 * int in range.
 */
#include "ui/toolkit/TweenFields.h"

#include <nlohmann/json.hpp>

namespace engine {

bool FieldIO<Ease>::Read(FieldVisitor& v, const Json& j, Ease& out) {
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        if (Eases::Parse(name, out)) {
            return true;
        }
        v.Error("unknown ease '" + name + "'");
        return false;
    }
    int value = 0;
    if (!v.ReadInt(j, value)) {
        return false;
    }
    // Tested before the cast because Count is the bound, not an ease: Count - 1 passes, Count
    // fails.
    if (value < 0 || value >= static_cast<int>(Ease::Count)) {
        v.Error("no ease has the number " + std::to_string(value));
        return false;
    }
    out = static_cast<Ease>(value);
    return true;
}

} // namespace engine
