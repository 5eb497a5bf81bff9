/*
 * Turns the UTF-16 command line into UTF-8 strings, with a pointer array ending in nullptr as argv
 * does.
 */
#include "platform/windows/Arguments.h"

#include "platform/windows/Unicode.h"

#include <windows.h>

#include <shellapi.h>

namespace md::platform::windows {

Arguments::Arguments() {
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) text_.push_back(Utf8(wide[i]));
        LocalFree(wide);
    }
    if (text_.empty()) text_.emplace_back("murkdelve");
    // The pointers are taken only once text_ is complete, since growing text_ could move the
    // strings.
    for (std::string& arg : text_) pointers_.push_back(arg.data());
    pointers_.push_back(nullptr);
}

} // namespace md::platform::windows
