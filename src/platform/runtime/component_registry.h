#pragma once
// The creation-ordered lists the per-frame passes walk.

#include <cstddef>
#include <vector>

namespace bq {

class Component;

// Every component of a scene in creation order. Removal leaves a hole (nullptr) so a pass in
// progress keeps its positions; holes are squeezed out by Compact at the end of a frame.
// Passes iterate the size they began with, so components added during a pass are not
// reached by it.
//
// Most components have no Update or LateUpdate of their own (images, texts, rects): beside the
// full list, each of those two passes has its own list, in the same order. Once a pass finds a
// component running the empty default, every component of its class (hidden ones too, which
// the pass never calls) leaves that list, and later ones of the class are never put in it.
class ComponentRegistry {
  public:
    enum class Pass { All, Update, LateUpdate };

    void Add(Component& component);
    void Remove(Component& component);
    // Drops the components found with an empty Update or LateUpdate, and the holes, from those
    // passes' lists, and the full list's holes once they are many (ManyHoles); never call
    // during a pass.
    void Compact();
    // Whether HOLES in a list of SIZE are worth squeezing out: a quarter of it or more.
    static constexpr bool ManyHoles(std::size_t holes, std::size_t size) {
        return holes != 0 && holes * 4 >= size;
    }
    // A pass found this component running the empty default: its class leaves the pass's
    // list at the next Compact.
    void Skip(Pass pass, const Component& component);

    std::size_t size(Pass pass = Pass::All) const { return lists_[Index(pass)].size(); }
    Component* at(std::size_t index, Pass pass = Pass::All) const { return lists_[Index(pass)][index]; }

    // Whether the entry at INDEX of a pass's list may have to run. A pass walks these bytes and
    // reads a component only where one is set, so the parked (hidden, disabled, not yet
    // started) components of a frame are never touched: a pass parks an entry it finds unable
    // to run, and Wake sets them again for a component that may have become able to (it goes
    // live or starts; nothing else makes a component able to run again). A set byte only
    // means "look": the pass checks the component itself before calling it.
    bool mayRun(std::size_t index, Pass pass) const { return mayRun_[Index(pass)][index] != 0; }
    void Park(std::size_t index, Pass pass) { mayRun_[Index(pass)][index] = 0; }
    void Wake(const Component& component);
    std::size_t liveCount() const { return lists_[0].size() - holes_; }

  private:
    static constexpr std::size_t Index(Pass pass) { return static_cast<std::size_t>(pass); }
    // The classes found with the empty default of a pass's hook (a property of the class, so
    // shared by every run).
    static bool KnownEmpty(std::size_t list, const Component& component);

    std::vector<Component*> lists_[3];
    std::vector<unsigned char> mayRun_[3];  // beside each list, entry for entry
    std::size_t holes_ = 0;
    std::size_t stale_[3] = {0, 0, 0};
};

}  // namespace bq
