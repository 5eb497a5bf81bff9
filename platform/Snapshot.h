// Draws a screen into an offscreen software surface, with no display at all.
#pragma once

#include "platform/Fonts.h"
#include "ui/Dialog.h"
#include "ui/Screen.h"

#include <SDL.h>
#include <string>
#include <vector>

namespace md::platform {

// Writes a PNG of the screen at 15 twips a pixel, with the dialog (if any) over it, and the
// player's clear signs if asked; false when it could not be written.
bool WriteSnapshot(const Screen& screen, const Dialog* dialog, Fonts& fonts, const std::string& path,
                   bool clearSigns = false);

// Writes the surface as a PNG; false when any part of it could not be written (a full disk leaves
// no picture that looks whole).
bool SavePng(SDL_Surface* surface, const std::string& path);

// The surface as the bytes of a PNG file; false when it could not be encoded.
bool EncodePng(SDL_Surface* surface, std::vector<unsigned char>& png);

} // namespace md::platform
