#pragma once
// The user's A/B cohort. A is "no cohort": the plain configuration values apply. Types 3 and above can be
// drawn when the configuration asks for more than three; they have no name and take the plain values.
#include <string>

enum class CohortTypes : int { B = 0, C = 1, D = 2, A = 100 };

// The member name, or the decimal number for a value without one.
std::string ToString(CohortTypes type);
