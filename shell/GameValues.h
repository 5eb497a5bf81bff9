// The values that outlive a level: the player's name, spare lives, score, the level being played,
// the highest level unlocked, and whether sound is on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace md {

constexpr std::int16_t True = -1;
constexpr std::int16_t False = 0;

struct GameValues {
    std::string Username;
    std::int16_t Lives = 0;
    std::int32_t Points = 0;
    std::int16_t CurrentLevel = 0;
    std::int16_t HighestLevel = 0;
    std::int16_t SoundOn = False;
};

// Adds to the score, which stops at its largest value instead of overflowing.
void AddPoints(GameValues& values, std::int32_t points);

// Reads an environment variable; nullptr when it is not set.
using EnvReader = std::function<const char*(const char*)>;

// The first of NWUSERNAME, LOGIN, USERNAME, LOGNAME and USER that is not empty once upper-cased
// and stripped of leading and trailing spaces; empty when none is.
std::string GetUsername(const EnvReader& env);

// Whether the name comes from LOGNAME or USER: a player whom the game named only once it read
// those, and whose progress may still be in the nameless file.
bool NamedByLoginVariables(const EnvReader& env);

} // namespace md
