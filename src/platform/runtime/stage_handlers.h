#pragma once
// The hooks through which the layers above the scene join the frame.

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

namespace bq {

// The frame stages other layers hook into; the frame's full order is in runtime.h.
enum class FrameStage { Input, Tweens, Animation, Draw, EndOfFrame };

// Handlers per frame stage, run in the order they were added. A handler added during its
// stage's run waits for the next run; one removed during it does not run again. Storage is a
// deque so adding a handler never moves the one that is running; a run walks a plain list of
// the entries' places rather than indexing the deque's blocks.
class StageHandlers {
  public:
    int Add(FrameStage stage, std::function<void()> handler);
    void Remove(int id);
    void Run(FrameStage stage);

  private:
    struct Entry {
        int id;
        std::function<void()> fn;
        bool removed = false;
    };
    static constexpr std::size_t kStages = 5;

    std::array<std::deque<Entry>, kStages> stages_;
    std::array<std::vector<Entry*>, kStages> order_;  // each stage's entries, in order
    int lastId_ = 0;
    int running_ = 0;
    bool anyRemoved_ = false;
};

}  // namespace bq
