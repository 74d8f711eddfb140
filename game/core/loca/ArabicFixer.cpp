/*
 * Hands the text back as a copy, whatever rightToLeft says.
 */
#include "core/loca/ArabicFixer.h"

std::string ArabicFixer::Fix(std::string_view text, bool /*rightToLeft*/) {
    return std::string(text);
}
