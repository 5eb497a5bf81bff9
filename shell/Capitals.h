// The capital of a letter, from one table of our own (shell/Capitals.cpp, made from glibc's
// C.UTF-8 locale by tools/capitals/make_table.cpp): the same on every system, so that a player's
// name maps to the same progress file wherever the game runs.
#pragma once

namespace md {

// The capital of a code point that has a single one (a becomes A, é É, ж Ж); any other is itself.
char32_t Capital(char32_t c);

} // namespace md
