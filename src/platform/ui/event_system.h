#pragma once
// The UI's service: hit tests and the routing of touches, clicks, drags and typing.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/runtime/ref.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_layout.h"

namespace bq {

class Canvas;
class Component;
class GameObject;
class Graphic;
class Input;
class InputField;
class Preview3D;
class Runtime;
class Selectable;

// One per run (a service, `runtime.Get<EventSystem>()`). It knows the run's canvases, answers
// hit tests, and in frame stage 1, right after Input is latched, routes the frame's pointers
// to the widgets:
//   - a pointer that goes down presses the nearest Selectable at or above the top-most
//     raycast target under it (pressing anything else ends the focused field's edit);
//   - moving past dragThreshold hands the pointer to the nearest DragHandler there (a scroll
//     view, a slider); a drag taken by another object than the pressed one cancels its click;
//   - going up over the same Selectable it went down on clicks it (buttons check
//     interactable then); a cancelled touch clicks nothing;
//   - the mouse wheel scrolls the scroll view under the mouse;
//   - typed text goes to the focused input field.
// Touches are routed when there are any; otherwise the mouse (button 0). In frame stage 8 it
// lays out every canvas and lists what to draw (drawList()), then has 3D previews that need a
// picture rendered (a few a frame); front ends install it before they add their own draw
// handler.
//
// Screen points are pixels with the origin at the bottom-left, +Y up, as the camera's screen
// points; front ends convert window coordinates before feeding Input.
class EventSystem {
  public:
    explicit EventSystem(Runtime& runtime);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem();

    // The run's EventSystem: provided (with Input, hooked before it) on the first call,
    // found after. Canvases call it when they are enabled, so a scene with UI always has one.
    static EventSystem& Install(Runtime& runtime);

    float dragThreshold = 10;  // screen pixels a press moves before it becomes a drag
    // Something draws the UI (a window, a page): the draw stage keeps drawList() for it. A
    // headless run has nothing that draws; its draw stage lays the UI out, with every write the
    // listing walk makes, but lists nothing: the hit tests' list is made by the first hit test
    // that needs it, and drawList() stays empty. Either way a walk that changed nothing is kept:
    // hit tests use its list while nothing it read has changed since (see LayoutChanges), and a
    // headless draw stage then has nothing to do.
    bool keepsDrawList = true;
    // The most preview pictures a real renderer makes in one frame (none in the first); without one
    // every preview gets its placeholder at once.
    static constexpr int kPicturesPerFrame = 2;

    // Hit test: the top-most shown graphic with raycastTarget under the point, on a shown
    // canvas, or nullptr. Lays the UI out first, so it reflects the UI as it is now.
    Graphic* Raycast(Vector2 screenPoint);
    GameObject* RaycastObject(Vector2 screenPoint);
    // Is this point / this touch's position / the mouse over a UI element that takes touches?
    // The character asks before turning a touch into a lift. A finger with no touch this
    // frame is over nothing; kMousePointerId asks for the mouse, which is over nothing while no
    // mouse has been seen (phones, the driver's taps). A pointer that went down this frame,
    // and has not moved since, is answered by the hit test that routed it (as the widgets
    // saw it), without laying the UI out again.
    bool IsPointerOverUI(Vector2 screenPoint);
    bool IsPointerOverUI(int pointerId);
    bool IsPointerOverUI() { return IsPointerOverUI(kMousePointerId); }

    // The shown graphics, laid out and in draw order, for the front end and tools.
    UIDrawList BuildDrawList();
    // The list built at this frame's draw stage (what the front end draws; empty without
    // keepsDrawList).
    const UIDrawList& drawList() const { return drawList_; }

    // The one focused input field, if any; SetFocus(nullptr) ends its edit.
    InputField* focused() const;
    void SetFocus(InputField* field);
    // A field is focused: the front end should deliver typed text (SDL_StartTextInput).
    bool wantsTextInput() const { return focused() != nullptr; }

    // Routes the frame's input (frame stage 1).
    void Process();
    // Lays out the UI, keeps the draw list and renders previews that need a picture (frame
    // stage 8).
    void Draw();
    void UpdatePreviews();

    // Registration by the widgets themselves.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddPreview(Preview3D* preview);
    void RemovePreview(Preview3D* preview);
    // Sorting canvases that are shown, in draw order.
    std::vector<const Canvas*> SortedCanvases();
    // The run's layout pass.
    UILayout& layout() { return layout_; }

  private:
    struct Pointer {
        Vector2 position;
        Vector2 pressPosition;
        Ref<Selectable> press;
        Ref<Component> drag;  // a component that is a DragHandler
        bool eligibleForClick = false;
        bool dragging = false;
        // What the hit test that routed its going down found, and in which frame.
        bool overUI = false;
        int pressFrame = -1;
    };

    Graphic* Hit(Vector2 point);
    PointerEvent MakeEvent(int id, const Pointer& pointer, Vector2 delta);
    void Press(int id, Vector2 position);
    void Move(int id, Vector2 position);
    void Release(int id, Vector2 position);
    void Cancel(int id);
    void Scroll(Vector2 position, Vector2 delta);
    void ProcessTyping();
    // Lays out and lists every shown graphic into list, as BuildDrawList() does. A walk that
    // changed nothing (LayoutChanges the same at its end) leaves the UI at rest: the list is
    // kept as what a walk would make, until something such a walk reads changes.
    void Relist(UIDrawList& list, bool withLooks);
    // The kept list is what a walk now would make, rects, clips and order (the looks in it
    // are its own walk's).
    bool KeptCurrent() const;
    // Lays out every shown canvas in draw order, appending their graphics to OUT when given.
    void LayOutShown(std::vector<UIDrawItem>* out, bool withLooks);
    // SortedCanvases() into a kept vector (no allocation once it has grown).
    void SortCanvases(std::vector<const Canvas*>& sorted);

    Runtime& runtime_;
    Input& input_;
    UILayout layout_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Preview3D>> previews_;
    std::map<int, Pointer> pointers_;
    Ref<InputField> focused_;
    UIDrawList list_;                     // hit tests' own list
    UIDrawList drawList_;                 // built at the draw stage
    const UIDrawList* hitList_ = &list_;  // the list hit tests use while routing
    bool listDirty_ = true;               // a widget reacted since it was chosen
    // list_ or drawList_ when its walk changed nothing; the count and screen it saw.
    const UIDrawList* kept_ = nullptr;
    std::uint64_t keptChanges_ = 0;
    int keptWidth_ = 0;
    int keptHeight_ = 0;
    const UIDrawList* lastListed_ = nullptr;  // the list the last Relist() made
    std::vector<UIDrawItem> previousItems_;   // its items while it is made again
    struct SortEntry {
        const Canvas* canvas;
        int order;
        std::size_t pathStart;  // in sortPaths_
        std::size_t pathLength;
    };
    std::vector<SortEntry> sortEntries_;
    std::vector<int> sortPaths_;
    std::vector<const Canvas*> sortedCanvases_;
    int inputHandler_ = 0;
    int drawHandler_ = 0;
};

}  // namespace bq
