/*
 * Writes a colour as &H, then its eight upper-case, zero-padded hex digits, then &.
 */
#include "ui/Color.h"

#include <cstdio>

namespace md {

std::string FormatColor(Color c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "&H%08X&", static_cast<unsigned>(c));
    return buf;
}

} // namespace md
