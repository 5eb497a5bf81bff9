// Level 5's fight: the Bat King sways over the lair, three stalactites dropped by the floor
// buttons beat him, and his crown and the key fall to where the miner can fly up to them.
#pragma once

#include "levels/LevelLayout.h"

#include <memory>

namespace md {

std::unique_ptr<LevelFight> MakeBatKingFight(LevelScreen& level);

} // namespace md
