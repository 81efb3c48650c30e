#pragma once
// The layout pass over UI trees.

#include <cstdint>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_draw_list.h"

namespace bq {

class Component;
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
// object's components are UI parts, in the object itself, until its component list changes.
// One per run, owned by the EventSystem.
class UILayout {
  public:
    // Lays out object's subtree, the object's own placement included, from its parent as it
    // stands now.
    void Rebuild(GameObject& object);
    // Lays out a sorting canvas's tree and appends its graphics, back to front. Without a list
    // (nothing draws them: a headless run) the tree is laid out just as the listing walk would.
    // withLooks false leaves the items' colour and scale at their defaults: a list only hit
    // tests read (they need the rects, clips and order, nothing of the looks).
    void Collect(const Canvas& canvas, std::vector<UIDrawItem>* out, bool withLooks = true);
    // Screen-pixel box around a rect (object units) under a world matrix.
    static Rect ScreenBox(const Matrix4x4& world, const Rect& rect);

    // Between StartNoting() and StopNoting() the walks note what they read that no setter
    // reports to LayoutChanges (the public settings of the canvases and layout groups they
    // pass) and the selectables whose target graphics they claim. With the count unchanged
    // since, NotedSettingsUnchanged() says whether a walk now would read the same as the noted
    // ones did, and RepeatClaims() does the one thing such a walk does besides what it wrote the
    // first time. Check the count first: the notes point at the objects as they were.
    void StartNoting();
    void StopNoting() { noting_ = false; }
    bool NotedSettingsUnchanged() const;
    void RepeatClaims() const;

  private:
    struct Node {
        Matrix4x4 world;
        Rect rect;  // in the node's own units
        Rect clip;
        bool clipped = false;
        const Canvas* canvas = nullptr;
    };
    // The UI components of one object, as of its component list when they were sorted.
    struct Parts : GameObject::LayoutNotes {
        const UILayout* layout = nullptr;  // the layout that sorted them
        std::uint64_t componentChanges = 0;
        Canvas* canvas = nullptr;
        RectTransform* rect = nullptr;
        LayoutGroup* group = nullptr;
        RectMask* mask = nullptr;
        Selectable* selectable = nullptr;
        std::vector<Graphic*> graphics;
    };

    const Parts& PartsOf(const GameObject& object);
    Node NodeAbove(const GameObject& object);
    // collecting: the walk of one sorting canvas (nested ones that sort on their own are left
    // to their own walk); out, when given, receives the graphics.
    void Walk(GameObject& object, const Node& parent, bool groupRoot, bool collecting,
              std::vector<UIDrawItem>* out);

    bool withLooks_ = true;  // the listing walk under way fills in colours and scales

    // The settings of a canvas as a walk read them.
    struct NotedCanvas {
        const Canvas* canvas;
        Canvas::ScaleMode scaleMode;
        Vector2 referenceResolution;
        float matchWidthOrHeight;
        float scaleFactor;
        bool overrideSorting;
        int sortingOrder;
    };
    struct NotedGroup {
        const LayoutGroup* group;
        std::size_t start;  // its words in notedWords_
        std::size_t length;
    };
    void NoteCanvas(const Canvas& canvas);
    void NoteGroup(const LayoutGroup& group);
    // A walk stopping at object (a switched-off canvas) leaves the groups a parent group still
    // measures through it unvisited: the ones its size reads, as LayoutGroup::ChildSize does.
    void NoteMeasuredGroups(const GameObject& object);

    bool noting_ = false;
    std::vector<NotedCanvas> notedCanvases_;
    std::vector<NotedGroup> notedGroups_;
    std::vector<std::uint32_t> notedWords_;
    std::vector<Selectable*> notedClaims_;
    mutable std::vector<std::uint32_t> wordsNow_;  // NotedSettingsUnchanged's scratch
};

}  // namespace bq
