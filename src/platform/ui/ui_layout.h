#pragma once
// The layout pass over UI trees.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/rect.h"
#include "platform/runtime/ref.h"
#include "platform/ui/ui_draw_list.h"

namespace bq {

class Canvas;
class Component;
class GameObject;
class LayoutGroup;
class RectMask;
class RectTransform;
class Selectable;

// Walks UI trees top-down, bringing every RectTransform's Transform up to date with its
// parent's rect (root canvases from the screen), running layout groups before their
// children, and optionally listing the graphics it passes in draw order. Inactive objects
// and switched-off canvases end the walk of their subtree; a nested canvas with
// overrideSorting is listed in its own place in the order instead of inline.
//
// The walk runs several times a frame over every UI object, so it remembers which of an
// object's components are UI parts (checked against the object's current component list on
// every visit, through weak handles, so an added, removed or replaced component is noticed).
// One per run, owned by the EventSystem.
class UILayout {
  public:
    // Lays out object's subtree, the object's own placement included, from its parent as it
    // stands now.
    void Rebuild(GameObject& object);
    // Lays out a sorting canvas's tree and appends its graphics, back to front.
    void Collect(const Canvas& canvas, std::vector<UIDrawItem>& out);
    // Screen-pixel box around a rect (object units) under a world matrix.
    static Rect ScreenBox(const Matrix4x4& world, const Rect& rect);

  private:
    struct Node {
        Matrix4x4 world;
        Rect rect;  // in the node's own units
        Rect clip;
        bool clipped = false;
        const Canvas* canvas = nullptr;
    };
    // The UI components of one object, as of its component list when they were sorted.
    struct Parts {
        std::vector<Ref<Component>> components;  // the whole list, to tell when it changed
        Canvas* canvas = nullptr;
        RectTransform* rect = nullptr;
        LayoutGroup* group = nullptr;
        RectMask* mask = nullptr;
        Selectable* selectable = nullptr;
        std::vector<Graphic*> graphics;
        uint64_t seen = 0;
    };

    const Parts& PartsOf(const GameObject& object);
    static Node NodeAbove(const GameObject& object);
    void Walk(GameObject& object, const Node& parent, bool groupRoot, std::vector<UIDrawItem>* out);
    void Sweep();

    std::unordered_map<const GameObject*, Parts> parts_;
    uint64_t walks_ = 0;
};

}  // namespace bq
