// The command line as UTF-8 arguments, for the programs' main functions on Windows.
#pragma once

#include <string>
#include <vector>

namespace md::platform::windows {

class Arguments {
  public:
    // From the command line Windows keeps in UTF-16.
    Arguments();
    int Count() const { return static_cast<int>(pointers_.size()) - 1; }
    char** Values() { return pointers_.data(); }

  private:
    std::vector<std::string> text_;
    std::vector<char*> pointers_; // ends with nullptr, as argv does
};

} // namespace md::platform::windows
