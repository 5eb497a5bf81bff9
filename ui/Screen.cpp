/*
 * Holds a screen's named objects, a display list of pointers ordered by layer, and its timers. A
 * builder registers objects and arrays, then sorts once; ZOrder later re-layers one object and
 * sorts again. Lookups by name walk the registrations. Only pointers are kept, so registered
 * objects must not move.
 */
#include "ui/Screen.h"

#include <algorithm>
#include <charconv>

namespace md {

Screen::Screen(std::string name, float width, float height, Color background)
    : name_(std::move(name)), width_(width), height_(height), background_(background) {}

void Screen::Register(const std::string& name, DisplayObject& object) {
    named_.push_back({name, &object, nullptr});
    displayList_.push_back(&object);
}

void Screen::Register(const std::string& name, ObjectArray& array) {
    named_.push_back({name, nullptr, &array});
    // Each member becomes its own drawn object, pointing into the array's vector, which must not
    // grow afterwards.
    for (DisplayObject& member : array) displayList_.push_back(&member);
}

void Screen::RegisterTimer(Timer& timer) {
    timers_.push_back(&timer);
}

void Screen::SortDisplayList() {
    // Highest layer first puts back objects first; stable_sort keeps registration order within a
    // layer.
    std::stable_sort(displayList_.begin(), displayList_.end(),
                     [](const DisplayObject* a, const DisplayObject* b) { return a->Layer > b->Layer; });
}

void Screen::ZOrder(DisplayObject& object) {
    int front = object.Layer;
    for (const DisplayObject* o : displayList_) front = std::min(front, o->Layer);
    // With layers 1, 1, 3 an object at 1 moves to 0; an object alone at 1 stays put.
    if (object.Layer > front || std::count_if(displayList_.begin(), displayList_.end(),
                                              [&](auto* o) { return o->Layer == front; }) > 1)
        object.Layer = front - 1;
    SortDisplayList();
}

const NamedObject* Screen::FindObject(const std::string& name) const {
    for (const NamedObject& n : named_)
        if (n.name == name) return &n;
    return nullptr;
}

DisplayObject* Screen::FindDrawn(const std::string& name) const {
    const auto open = name.find('(');
    const NamedObject* named = FindObject(name.substr(0, open));
    if (!named) return nullptr;
    if (open == std::string::npos) return named->object;
    // For "shpGround(3)" the number between the parentheses must be read in full up to ')', or
    // nullptr results.
    if (!named->array || name.back() != ')') return nullptr;
    int index = 0;
    const char* first = name.data() + open + 1;
    const char* last = name.data() + name.size() - 1;
    const auto [ptr, ec] = std::from_chars(first, last, index);
    if (ec != std::errc{} || ptr != last || !named->array->Has(index)) return nullptr;
    return &(*named->array)[index];
}

std::string Screen::NameAt(float x, float y) const {
    // Walking backwards meets the frontmost objects first, so the first hit is topmost.
    for (auto it = displayList_.rbegin(); it != displayList_.rend(); ++it) {
        const DisplayObject& o = **it;
        if (!o.Visible || o.kind == Kind::Line) continue;
        // A point on the right or bottom edge falls outside the box.
        if (x < o.Left || x >= o.Left + o.Width || y < o.Top || y >= o.Top + o.Height) continue;
        for (const NamedObject& n : named_) {
            if (n.object == &o) return n.name;
            if (n.array)
                for (int i = n.array->Base(); i < n.array->Base() + n.array->Count(); ++i)
                    if (&(*n.array)[i] == &o) return n.name + "(" + std::to_string(i) + ")";
        }
    }
    return "form";
}

Timer* Screen::FindTimer(const std::string& name) const {
    for (Timer* t : timers_)
        if (t->Name() == name) return t;
    return nullptr;
}

void Screen::DetachTimers() {
    for (Timer* t : timers_) t->Detach();
}

void Screen::KeyDown(int, int) {}
void Screen::KeyUp(int, int) {}
void Screen::KeyPress(int) {}
void Screen::Click(const std::string&) {}
void Screen::Hover(const std::string&) {}

} // namespace md
