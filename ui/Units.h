// The screens' measures. Positions and sizes are in twips, as the game was designed; a screen is
// drawn at 15 twips a pixel (96 pixels an inch), and a font's point is 20 twips.
#pragma once

namespace md {

constexpr int kTwipsPerPixel = 15;
constexpr int kTwipsPerPoint = 20;

} // namespace md
