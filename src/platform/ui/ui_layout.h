#pragma once
// The layout pass over UI trees.

#include <array>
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
    // withLooks false leaves the items' colour unread (the default, or what a taken-over part
    // had): a list only hit tests read (they need the rects, clips and order, nothing of the looks).
    void Collect(const Canvas& canvas, std::vector<UIDrawItem>* out, bool withLooks = true);
    // Lays out a sorting canvas's tree as Collect would, with the same writes (places, sizes,
    // groups' arrangements, claims) and no list: nothing draws it and no hit test asks yet. A
    // part in which nothing changed since the last noting walk, given the same rect, with the
    // same noted settings, would be walked to what it holds: its claims are made again and
    // the rest is left. The last noting walk's list and notes stay as they were, no longer what
    // a walk now makes: the next noting walk takes over from them.
    void LayOutChanged(const Canvas& canvas);
    // Screen-pixel box around a rect (object units) under a world matrix.
    static Rect ScreenBox(const Matrix4x4& world, const Rect& rect);

    // Between StartNoting() and StopNoting() the walks note what they read that no setter
    // reports to LayoutChanges (the public settings of the canvases and layout groups they
    // pass) and the selectables whose target graphics they claim. With the count unchanged
    // since, NotedSettingsUnchanged() says whether a walk now would read the same as the noted
    // ones did, and RepeatClaims() does the one thing such a walk does besides what it wrote the
    // first time. Check the count first: the notes point at the objects as they were.
    //
    // A noting walk also takes over whole subtrees from the noting walk before it, whose list
    // is previous (nullptr: none to take from): a subtree in which nothing changed since that
    // walk began (its root's layoutStamp()), laid out from the same parent world, rect, clip and
    // canvas, whose noted settings are the same and whose claims are all held, would be walked
    // to the same graphics and change nothing; its part of the list and of the notes is copied.
    void StartNoting(const std::vector<UIDrawItem>* previous);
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

        // How large an item drawn here is on screen: the length of its up axis there.
        float ItemScale() const;
        // A mask here: what lies below is also clipped to this node's box on screen.
        void ClipToBox();
    };
    // Where an object's last noting visit left its subtree's part of the list and of the notes.
    struct Visit {
        std::uint64_t walk = 0;     // the noting walk it was part of (0: none)
        std::uint64_t changes = 0;  // LayoutChanges when the subtree was laid out
        Node input;                 // what its parent gave it
        std::size_t items = 0, itemsEnd = 0;
        std::size_t canvases = 0, canvasesEnd = 0;
        std::size_t groups = 0, groupsEnd = 0;
        std::size_t claims = 0, claimsEnd = 0;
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
        mutable Visit visit;
        // What its last noting walk gave its children, and which walk that was.
        mutable Node output;
        mutable std::uint64_t outputWalk = 0;
        // A sorting canvas's: the screen its last walk placed it on.
        mutable std::array<int, 2> placedOn{};
    };

    // The parts noted on object when this layout noted them for its components as they are
    // now; none otherwise (PartsOf then sorts them again).
    const Parts* KeptParts(const GameObject& object) const;
    const Parts& PartsOf(const GameObject& object);
    Node NodeAbove(const GameObject& object);
    // collecting: the walk of one sorting canvas (nested ones that sort on their own are left
    // to their own walk); out, when given, receives the graphics.
    void Walk(GameObject& object, const Node& parent, bool groupRoot, bool collecting,
              std::vector<UIDrawItem>* out);
    // What a noting walk of an object's subtree from parent would make, against the previous one.
    enum class Kept {
        None,   // something else: walk it
        Same,   // the same (see StartNoting): its part of the list and of the notes can be copied
        Moved,  // the same but for the world matrices and clips from its parent's down (the parent
                // moved, or something in it was scaled or turned): the same rects, writes and
                // notes, the items' boxes placed anew
    };
    // sameParent: parent is what the parent gave its children in the previous walk, which
    // every child visited in it was given (its input is not compared again).
    Kept Unchanged(const Parts& parts, const Transform& t, const Node& parent, bool sameParent) const;
    // A Moved subtree: its part copied, then its items placed from parent's world down.
    void PlaceMoved(const Parts& parts, const Transform& t, const Node& parent, std::vector<UIDrawItem>& out);
    void Place(const Parts& parts, const Transform& t, const Node& parent, std::vector<UIDrawItem>& out,
               std::size_t& at);
    // The object's own rect from its parent's, written where its parts keep it (a root canvas
    // placed on the screen; a rect fitted to its group's children first, then applied): the
    // same step in both walks.
    static Rect OwnRect(const Parts& parts, LayoutGroup* group, const Rect& parentRect);
    // LayOutChanged's walk: Walk's writes in Walk's order, without the items and the notes.
    void LayOut(GameObject& object, const Rect& parentRect, bool groupRoot);
    // The subtree is as the last noting walk's visit left it for a walk from parentRect (see
    // LayOutChanged); its claims are then made again.
    bool Settled(const Parts& parts, const Transform& t, const Rect& parentRect) const;
    // A noting walk's visit of the children of t (whose parts are given) from node: those
    // unchanged are taken over, the others walked.
    void WalkChildren(const Parts& parts, const Transform& t, const Node& node, std::vector<UIDrawItem>& out);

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

    struct Notes {
        std::vector<NotedCanvas> canvases;
        std::vector<NotedGroup> groups;
        std::vector<std::uint32_t> words;
        std::vector<Selectable*> claims;
        void Clear();
    };
    // Consecutive taken-over parts: where they lie in the previous walk's list and notes, and
    // where they start in this walk's.
    struct Run {
        bool open = false;
        std::size_t items = 0, itemsEnd = 0, canvases = 0, canvasesEnd = 0;
        std::size_t groups = 0, groupsEnd = 0, claims = 0, claimsEnd = 0;
        std::size_t movedItems = 0, movedCanvases = 0, movedGroups = 0, movedClaims = 0;
        bool Continues(const Visit& visit) const {
            return open && visit.items == itemsEnd && visit.canvases == canvasesEnd &&
                   visit.groups == groupsEnd && visit.claims == claimsEnd;
        }
        void Open(const Visit& visit, std::size_t outItems, const Notes& notes);
        // Takes the visit into the run, moved to where its parts go now.
        void Add(Visit& visit, std::uint64_t walk) {
            itemsEnd = visit.itemsEnd;
            canvasesEnd = visit.canvasesEnd;
            groupsEnd = visit.groupsEnd;
            claimsEnd = visit.claimsEnd;
            visit.walk = walk;
            visit.items += movedItems;
            visit.itemsEnd += movedItems;
            visit.canvases += movedCanvases;
            visit.canvasesEnd += movedCanvases;
            visit.groups += movedGroups;
            visit.groupsEnd += movedGroups;
            visit.claims += movedClaims;
            visit.claimsEnd += movedClaims;
        }
    };
    void CopyRun(Run& run, std::vector<UIDrawItem>& out);
    static bool SameSettings(const NotedCanvas& noted);
    bool SameSettings(const NotedGroup& noted, const std::vector<std::uint32_t>& words) const;

    bool noting_ = false;
    Notes notes_;          // the last noting walk's
    Notes previousNotes_;  // the one before (during a noting walk: the one it takes over from)
    const std::vector<UIDrawItem>* previousItems_ = nullptr;
    std::uint64_t walks_ = 0;                      // noting walks so far
    std::uint64_t previousWalk_ = 0;               // the one previousItems_ came from (0: none)
    mutable std::vector<std::uint32_t> wordsNow_;  // the settings comparisons' scratch
};

}  // namespace bq
