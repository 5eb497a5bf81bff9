// The display objects a screen is made of: shapes, images, labels, lines, text boxes and buttons.
// One plain struct serves every kind; each kind reads the properties that belong to it.
#pragma once

#include "ui/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace md {

// A number unique for the run. A copied object is a new object on screen, so a copy gets a fresh
// number, and assignment keeps the number of the object assigned to.
class ObjectId {
  public:
    ObjectId() : value_(Next()) {}
    ObjectId(const ObjectId&) : value_(Next()) {}
    ObjectId& operator=(const ObjectId&) { return *this; }
    std::uint32_t value() const { return value_; }

  private:
    static std::uint32_t Next();
    std::uint32_t value_;
};

enum class Kind : std::uint8_t { Shape, Image, Label, Line, TextBox, Button, ListBox };

// Which picture an image shows: a number that only the game's pictures and the painter give a
// meaning; 0 is none.
using PictureId = std::uint16_t;

enum class FontFace : std::uint8_t { Arial, Courier };

struct Font {
    FontFace Face = FontFace::Arial;
    float Size = 8.25f; // points
    bool Bold = false;
};

namespace shape {
constexpr int Rectangle = 0;
constexpr int Circle = 3;
} // namespace shape

namespace fill {
constexpr int Solid = 0;
constexpr int Transparent = 1;
} // namespace fill

namespace align {
constexpr int Left = 0;
constexpr int Center = 2;
} // namespace align

struct DisplayObject {
    Kind kind = Kind::Shape;
    int Layer = 0; // 1 is frontmost
    bool Visible = true;

    // Every kind but a line: the box, in twips.
    float Left = 0, Top = 0, Width = 0, Height = 0;

    // Shapes (BackStyle and BackColor serve labels too).
    int Shape = shape::Rectangle;
    int FillStyle = fill::Transparent;
    Color FillColor = colors::Black;
    int BackStyle = 0; // 0 transparent, 1 opaque
    Color BackColor = colors::White;
    int BorderStyle = 1; // 1 solid, 0 none
    Color BorderColor = colors::Black;

    // Images.
    PictureId Picture = 0;
    bool Stretch = true;

    // Labels, text boxes, buttons and list boxes (a list box's lines are its caption's lines).
    std::string Caption;
    md::Font Font;
    Color ForeColor = colors::Black;
    int Alignment = align::Left;
    bool Enabled = true;
    int SelStart = -1;    // a text box's caret, shown while it has the keyboard focus; -1 otherwise
    bool Default = false; // the default button, pressed by Enter

    // Lines.
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;

    // A floor button whose colour alone says whether it is ready (green) or spent (red). With the
    // player's clear signs on, the painter adds a shape above it that says the same.
    bool ColorSign = false;

    // Unique for the run, so that a renderer can cache what it made of this object.
    ObjectId id;

    // Places the object: its box and its layer.
    DisplayObject& At(float left, float top, float width, float height, int layer) {
        Left = left;
        Top = top;
        Width = width;
        Height = height;
        Layer = layer;
        return *this;
    }

    float Right() const { return Left + Width; }
    float Bottom() const { return Top + Height; }
};

// A control array: members reached by index, numbered from Base without gaps.
class ObjectArray {
  public:
    ObjectArray() = default;
    explicit ObjectArray(int base) : base_(base) {}

    DisplayObject& operator[](int index) { return items_.at(static_cast<std::size_t>(index - base_)); }
    const DisplayObject& operator[](int index) const {
        return items_.at(static_cast<std::size_t>(index - base_));
    }
    bool Has(int index) const { return index >= base_ && index < base_ + Count(); }
    int Count() const { return static_cast<int>(items_.size()); }
    int Base() const { return base_; }
    void Add(const DisplayObject& member) { items_.push_back(member); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    int base_ = 0;
    std::vector<DisplayObject> items_;
};

} // namespace md
