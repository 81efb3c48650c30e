#pragma once
// Base of the components that place their children automatically.

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_behaviour.h"

namespace bq {

class RectTransform;

// Space kept free inside a rect's edges, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its object (those with a RectTransform, in sibling order)
// inside its rect less the padding, every time the UI is laid out: before hit tests, before
// drawing, and on LayoutRebuilder::ForceRebuildLayoutImmediate. It drives their anchors (to
// the top-left corner), anchored positions and, where the kind of group says so, sizes; what
// a child's code sets there is overwritten. With fitWidth / fitHeight the group also sizes
// its own rect to what the children need (a content size fitter), which is how a scroll
// view's content grows with its tiles. Children are placed from the top-left; childAlignment
// places the block of children when it is smaller than the rect.
class LayoutGroup : public UIBehaviour {
  public:
    LayoutGroup() : UIBehaviour(Role::LayoutGroup) {}

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitWidth = false;   // own width follows the children
    bool fitHeight = false;  // own height follows the children

    // Width and height the children need, padding included, in this rect's units.
    virtual Vector2 PreferredSize(const Rect& ownRect) const = 0;
    // Places the children inside ownRect (this object's rect).
    virtual void Arrange(const Rect& ownRect) = 0;

    // Every public setting of the group, as words (floats by their bits): the UI layout keeps
    // what a walk read, to know without a setter whether a walk now would read the same. A kind
    // of group with settings of its own adds them after its base's.
    virtual void AppendSettings(std::vector<std::uint32_t>& out) const;

  protected:
    // The children the group places: active, with a RectTransform, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // A child's size as it stands, or what it needs when it is a fitting group itself.
    static Vector2 ChildSize(const RectTransform& child, const Rect& ownRect);
    // Puts child's top-left corner at (x, y), measured right and down from the top-left of
    // the group's rect, with this size.
    static void PlaceChild(RectTransform& child, float x, float y, Vector2 size);
    // Appends one setting to AppendSettings' words.
    static void AppendSetting(std::vector<std::uint32_t>& out, float value) {
        // memcpy rather than std::bit_cast: the browser build's C++ library has no bit_cast.
        std::uint32_t bits = 0;
        static_assert(sizeof bits == sizeof value);
        std::memcpy(&bits, &value, sizeof bits);
        out.push_back(bits);
    }
    static void AppendSetting(std::vector<std::uint32_t>& out, int value) {
        out.push_back(static_cast<std::uint32_t>(value));
    }

  private:
    friend class UILayout;

    // Sets own size delta so the rect has the preferred size along the fitted axes.
    void FitOwnSize(RectTransform& own, const Rect& parentRect) const;
};

}  // namespace bq
