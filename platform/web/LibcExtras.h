// What this emscripten's C library lacks of Linux's, for the core's code that calls it. The browser
// build includes this before every file of the core (web/CMakeLists.txt); the core itself is the
// desktop's, unchanged.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

// rename(2), but with RENAME_NOREPLACE it fails with EEXIST where `newpath` is already there. The
// browser's file system has one thread and no other process, so looking first is enough.
int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, unsigned int flags);

#ifdef __cplusplus
}
#endif
