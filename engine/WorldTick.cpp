// The world tick (tmrGrav, 13 ms): landing, falling, the fatal fall, the elevator flag, the descent
// stop, guano back under its bat, and the bats' patrol.
#include "engine/LevelScreen.h"

namespace md {

void LevelScreen::tmrGrav_Timer() {
    const DisplayObject& guy = imgGuy[1];
    const bool playing = s_.Paused == 0;

    s_.OnGround = 0;
    for (int g = 0; g < shpGround.Count(); ++g) {
        const DisplayObject& ground = shpGround[g];

        // Ground support: the ground's top within the window around the feet.
        const float feet = guy.Top + guy.Height;
        if (ground.Top - 30 < feet && ground.Top + 40 > feet && playing) {
            if (guy.Left + guy.Width >= ground.Left && ground.Left + ground.Width >= guy.Left &&
                s_.Jetting == 0 && playing) {
                s_.OnGround = True;
                s_.FallTicks = 0;
            }
            if (p_.riseFlag == RiseFlag::Set ||
                (p_.riseFlag == RiseFlag::SetUntilKingDefeated && s_.KingDefeated == 0))
                s_.ElevatorCanRise = True;
        }

        // Descent stop.
        for (int i = 0; i < shpElevator.Count(); ++i) {
            const bool underMiner =
                !p_.descentStopsOnlyUnderMiner || s_.OnElevator[static_cast<std::size_t>(i)] == True;
            if (shpElevator[i].Top > DescentLimit(i) && underMiner && playing)
                tmrElevatorDown->SetEnabled(false);
        }

        // Guano that has reached a ground goes back under its bat.
        for (int b = 0; b < shpBat.Count(); ++b) {
            DisplayObject& poop = shpPoop[b];
            const float bottom = poop.Top + poop.Height;
            bool reset = false;
            switch (p_.guanoReset) {
            case GuanoReset::NearGroundTop:
                reset = ground.Top - 12 < bottom && ground.Top + 12 > bottom && playing;
                break;
            case GuanoReset::NearGroundTopOverlapping:
                reset = ground.Top - 12 < bottom && ground.Top + 12 > bottom && playing &&
                        ground.Left + ground.Width > poop.Left && poop.Left + poop.Width > ground.Left;
                break;
            case GuanoReset::BelowFirstGround:
                reset = bottom > shpGround[0].Top && playing;
                break;
            }
            if (reset) {
                poop.Top = shpBat[b].Top + shpBat[b].Height;
                poop.Left = shpBat[b].Left + shpBat[b].Width / 2;
            }
        }
    }

    // Elevator support: the feet less than 40 twips below a platform's top.
    for (int i = 0; i < shpElevator.Count(); ++i) {
        const DisplayObject& cage = shpElevator[i];
        const float feet = guy.Top + guy.Height;
        if (feet > cage.Top && cage.Top + 40 > feet && playing && guy.Left + guy.Width >= cage.Left &&
            cage.Left + cage.Width >= guy.Left) {
            s_.OnGround = True;
            s_.FallTicks = 0;
        }
    }

    // Fall.
    if (s_.OnGround == 0 && playing) {
        MoveGuy("Vertical", 30);
        s_.FallTicks = static_cast<std::int16_t>(s_.FallTicks + 1);
    }

    // A fall of 75 ticks bursts the airtank.
    if (s_.FallTicks == 75 && playing && !tmrDead->Enabled()) StartDeath();

    // Bat patrol: 194 steps left, 194 steps right, with a still tick at each turn.
    for (int b = 0; b < shpBat.Count(); ++b) {
        std::int16_t& patrol = s_.BatPatrol[static_cast<std::size_t>(b)];
        int step = 0;
        if (patrol == 4 && playing) {
            patrol = 200;
        } else if (patrol == 6 && playing) {
            patrol = -190;
        } else if (patrol >= 7 && playing) {
            patrol = static_cast<std::int16_t>(patrol - 1);
            step = -10;
        } else if (patrol < 4 && playing) {
            patrol = static_cast<std::int16_t>(patrol + 1);
            step = 10;
        }
        if (step != 0) {
            shpBat[b].Left = shpBat[b].Left + static_cast<float>(step);
            if (shpBat1.Has(b)) shpBat1[b].Left = shpBat1[b].Left + static_cast<float>(step);
        }
    }
}

} // namespace md
