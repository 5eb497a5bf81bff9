// The entry point of the console programs on Windows (the scenario runner): their main, which
// SDL's header names SDL_main here, is called with the arguments in UTF-8, and the standard
// streams carry bytes as they are, so that what the runner prints is the same, byte for byte, as
// on Linux: a line ends in \n, never \r\n.
#define SDL_MAIN_HANDLED
#include "platform/windows/Arguments.h"

#include <SDL_main.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

int main(int, char**) {
    for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
    md::platform::windows::Arguments args;
    SDL_SetMainReady();
    return SDL_main(args.Count(), args.Values());
}
