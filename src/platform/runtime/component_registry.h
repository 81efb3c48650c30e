#pragma once
// The creation-ordered list the per-frame passes walk.

#include <cstddef>
#include <vector>

namespace bq {

class Component;

// Every component of a scene in creation order. Removal leaves a hole (nullptr) so a pass in
// progress keeps its positions; holes are squeezed out by Compact at the end of the frame.
// Passes iterate the size they began with, so components added during a pass are not
// reached by it.
class ComponentRegistry {
  public:
    void Add(Component& component);
    void Remove(Component& component);
    // Drops the holes; never call during a pass.
    void Compact();

    std::size_t size() const { return items_.size(); }
    Component* at(std::size_t index) const { return items_[index]; }
    std::size_t liveCount() const { return items_.size() - holes_; }

  private:
    std::vector<Component*> items_;
    std::size_t holes_ = 0;
};

}  // namespace bq
