// A screen: a window's worth of display objects in layers, its timers and its handlers.
#pragma once

#include "ui/DisplayObject.h"
#include "ui/Scheduler.h"

#include <memory>
#include <string>
#include <vector>

namespace md {

// An object of a screen reached by name, as the scenario runner asks for it: a single object
// (`imgKey`) or a control array (`shpGround`).
struct NamedObject {
    std::string name;
    DisplayObject* object = nullptr; // a single object, or
    ObjectArray* array = nullptr;    // a control array
};

class Screen {
  public:
    Screen(std::string name, float width, float height, Color background);
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const std::string& Name() const { return name_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    Color BackColor() const { return background_; }
    // Whether the pointer is hidden over the screen: the level screens hide it; the others show
    // the system's own.
    virtual bool HidesPointer() const { return false; }

    // Every drawn object, back to front: the highest layer number first.
    const std::vector<const DisplayObject*>& DisplayList() const { return displayList_; }
    // Brings an object in front of every other.
    void ZOrder(DisplayObject& object);

    const std::vector<NamedObject>& Objects() const { return named_; }
    const NamedObject* FindObject(const std::string& name) const;
    // One drawn object by `name` or `name(index)`; nullptr when there is none.
    DisplayObject* FindDrawn(const std::string& name) const;
    // The name of the frontmost visible object at a point (in twips), or "form" where there is
    // none; lines take no clicks.
    std::string NameAt(float x, float y) const;
    const std::vector<Timer*>& Timers() const { return timers_; }
    Timer* FindTimer(const std::string& name) const; // `tmrGrav`, `tmrElevator(0)`

    // Stops every timer for good; the screen is being unloaded.
    void DetachTimers();

    // Input, in the screen's own terms. The default is to ignore it.
    virtual void KeyDown(int keyCode, int shift);
    virtual void KeyUp(int keyCode, int shift);
    virtual void KeyPress(int charCode);
    // The mouse: a click on a named object, the pointer moving over one ("form": the screen
    // itself).
    virtual void Click(const std::string& objectName);
    virtual void Hover(const std::string& objectName);

  protected:
    // Building: objects must not move in memory once registered, so a screen registers them
    // after it has filled its arrays.
    void Register(const std::string& name, DisplayObject& object);
    void Register(const std::string& name, ObjectArray& array);
    void RegisterTimer(Timer& timer);
    // Sorts the display list; call once every object is registered.
    void SortDisplayList();

  private:
    std::string name_;
    float width_, height_;
    Color background_;
    std::vector<NamedObject> named_;
    std::vector<const DisplayObject*> displayList_;
    std::vector<Timer*> timers_;
};

} // namespace md
