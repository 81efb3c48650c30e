#pragma once
// A count of the changes that can change what the UI layout makes of the scene.

#include <array>
#include <cstdint>
#include <cstring>

namespace bq {

// The UI layout walks every shown UI object several times a frame, and most of those walks
// find the UI as the one before left it. This count goes up with every change a walk could
// see: a laid-out object's pose (Transform setters, only when the value changes), any object's
// parent, place among its siblings, activity, creation, destruction, components added, removed,
// switched on or off, and a UI rect's anchors, pivot, position or size. A walk that saw the
// count the same at its end as at its start changed nothing itself, and what it made stays good
// until the count moves, or until one of the plain public fields it read (canvas and layout
// group settings, the screen size), which no setter sees, differs from what it read. Each change
// on an object also stamps the count on its Transform and every one above, up to the first
// inactive one or one the walks stop at (Transform::layoutStamp()), so that a walk can tell the
// subtrees nothing in which changed.
//
// Each scene keeps its own count (Scene::layoutChanges()): what one scene's walk kept depends
// only on that scene's objects, and a scene is changed on one thread at a time.
class LayoutChanges {
  public:
    std::uint64_t count() const { return count_; }
    void Bump() { ++count_; }

    // Equal to the bit (floats and structs of floats): writing back what is there, which the
    // layout does every walk, is no change, and -0 is one from 0.
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
        // Copied into words with memcpy: the browser build's C++ library has no std::bit_cast.
        using Words = std::array<std::uint32_t, sizeof(T) / sizeof(std::uint32_t)>;
        Words wordsA{}, wordsB{};
        std::memcpy(wordsA.data(), &a, sizeof(T));
        std::memcpy(wordsB.data(), &b, sizeof(T));
        return wordsA == wordsB;
    }

  private:
    std::uint64_t count_ = 0;
};

}  // namespace bq
