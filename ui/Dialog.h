// A modal message box as game state: title, text, buttons, and what happens on each answer. Timers
// keep running while it is open; the game never blocks on it.
#pragma once

#include <functional>
#include <string>

namespace md {

enum class Buttons { OK, YesNo };
enum class Answer { OK, Yes, No };

struct Dialog {
    std::string Title;
    std::string Text;
    md::Buttons Buttons = Buttons::OK;
    std::function<void(Answer)> onAnswer;
};

inline const char* ButtonsName(Buttons b) {
    return b == Buttons::OK ? "OK" : "YesNo";
}

// Whether a dialog with these buttons takes this answer.
inline bool Accepts(Buttons b, Answer a) {
    return (b == Buttons::OK) == (a == Answer::OK);
}

} // namespace md
