/*
 * Gives a cohort its printable name; a value matching no case, such as 3, leaves the switch and
 * prints as "3".
 */
#include "core/state/CohortTypes.h"

std::string ToString(CohortTypes type) {
    switch (type) {
    case CohortTypes::B:
        return "B";
    case CohortTypes::C:
        return "C";
    case CohortTypes::D:
        return "D";
    case CohortTypes::A:
        return "A";
    }
    return std::to_string(static_cast<int>(type));
}
