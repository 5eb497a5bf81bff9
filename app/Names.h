// Named access to everything the scenario runner can read or write: game values, level state
// variables, object properties, timers.
#pragma once

#include "app/Game.h"

#include <stdexcept>
#include <string>

namespace md::script {

// A script that is wrong or asks for the impossible.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Ref {
  public:
    enum class Type { Int16, Int32, Float, Bool, Color, Text, Word, TimerEnabled, TimerInterval };

    static Ref Of(std::int16_t& v) { return Ref(Type::Int16, &v); }
    static Ref Of(std::int32_t& v) { return Ref(Type::Int32, &v); }
    static Ref Of(float& v) { return Ref(Type::Float, &v); }
    static Ref Of(bool& v) { return Ref(Type::Bool, &v); }
    static Ref OfColor(Color& v) { return Ref(Type::Color, &v); }
    static Ref Of(std::string& v) { return Ref(Type::Text, &v); }
    static Ref Enabled(Timer& t) { return Ref(Type::TimerEnabled, &t); }
    static Ref Interval(Timer& t) { return Ref(Type::TimerInterval, &t); }
    // A value that is computed, not stored: `screen`, `shpGround.Count`.
    static Ref Computed(std::string value, bool text = false);

    // The value as `print` writes it.
    std::string Format() const;
    // The value as plain text: a text without its quotes and escapes.
    std::string Plain() const;
    // Writes a value given in a script; throws ScriptError when it does not fit.
    void Assign(const std::string& value) const;

  private:
    Ref(Type type, void* target) : type_(type), target_(target) {}
    Type type_;
    void* target_ = nullptr;
    std::string computed_;
};

// Finds NAME as the scenario protocol spells it; throws ScriptError for an unknown name.
Ref Resolve(Game& game, const std::string& name);

// A text in double quotes with \r, \n, \" and \\ escaped.
std::string QuoteText(const std::string& text);
// The shortest decimal that reads back as the same 32-bit float.
std::string FormatFloat(float value);

} // namespace md::script
