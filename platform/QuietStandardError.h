// Standard error goes nowhere while one of these lives. On Linux the system's sound library (ALSA)
// prints a screen of its own errors there on a machine with no sound card, while the game says in
// one line what became of the sound. The Linux one is platform/posix/QuietStandardError.cpp; where
// no system library prints there (Windows, a browser), platform/QuietStandardError.cpp does nothing.
#pragma once

namespace md::platform {

class QuietStandardError {
  public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    [[maybe_unused]] int saved_ =
        -1; // the standard error that was, to put back (none where nothing is quieted)
};

} // namespace md::platform
