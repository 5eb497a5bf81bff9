#include "levels/LevelLayout.h"

namespace md {

const LevelLayout& Level1Layout();

const LevelLayout* FindLevelLayout(int level) {
    switch (level) {
    case 1:
        return &Level1Layout();
    default:
        return nullptr;
    }
}

namespace looks {

namespace {

DisplayObject SolidShape(int form, Color fill, Color border) {
    DisplayObject o;
    o.kind = Kind::Shape;
    o.Shape = form;
    o.FillStyle = fill::Solid;
    o.FillColor = fill;
    o.BorderColor = border;
    return o;
}

} // namespace

DisplayObject Ground() {
    return SolidShape(shape::Rectangle, colors::GroundBrown, colors::GroundBrown);
}
DisplayObject Coin() {
    return SolidShape(shape::Circle, colors::Yellow, colors::Black);
}
DisplayObject Poop() {
    return SolidShape(shape::Rectangle, colors::White, colors::Black);
}
DisplayObject Elevator() {
    return SolidShape(shape::Rectangle, colors::Red, colors::LightBlue);
}
DisplayObject Handle() {
    return SolidShape(shape::Circle, colors::Red, colors::Black);
}
DisplayObject AirBar() {
    return SolidShape(shape::Rectangle, colors::Red, colors::White);
}

DisplayObject AirGauge() {
    DisplayObject o;
    o.kind = Kind::Shape;
    o.BorderColor = colors::White;
    return o;
}

DisplayObject Cable() {
    DisplayObject o;
    o.kind = Kind::Line;
    o.BorderColor = colors::Red;
    return o;
}

DisplayObject Picture(art::Picture picture) {
    DisplayObject o;
    o.kind = Kind::Image;
    o.Picture = picture;
    o.Stretch = true;
    return o;
}

DisplayObject BatPicture(art::Picture picture) {
    return Picture(picture);
}

DisplayObject StatusLabel(const char* caption, Color color, float size, bool centred) {
    DisplayObject o;
    o.kind = Kind::Label;
    o.Caption = caption;
    o.ForeColor = color;
    o.Font = {FontFace::Arial, size, true};
    o.Alignment = centred ? align::Center : align::Left;
    return o;
}

DisplayObject CommandsLabel() {
    DisplayObject o;
    o.kind = Kind::Label;
    o.ForeColor = colors::LightBlue;
    o.Font = {FontFace::Courier, 9.75f, false};
    return o;
}

} // namespace looks

} // namespace md
