#pragma once
// Bringing a piece of UI layout up to date at once.

namespace bq {

class RectTransform;

// Lays out a subtree now instead of at the next hit test or draw: positions and sizes of the
// rect, its layout groups and everything below, so code can read world positions of widgets
// right after changing them (scrolling a list to a tile it has just built).
class LayoutRebuilder {
  public:
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

}  // namespace bq
