// Level 5's fight: the Bat King sways over the lair, three stalactites dropped by the floor
// buttons beat him, and his crown and the key fall to where the miner can fly up to them.
#pragma once

#include "levels/LevelFight.h"

#include <memory>
#include <vector>

namespace md {

std::unique_ptr<LevelFight> MakeBatKingFight(FightSite& level);

// The fight's own state variables, kept with the level's: which picture of the Bat King the next
// swap shows, and whether the next stalactite falls.
std::vector<const char*> BatKingVariables();

} // namespace md
