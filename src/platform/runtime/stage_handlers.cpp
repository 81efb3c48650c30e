#include "platform/runtime/stage_handlers.h"

#include <utility>

namespace bq {

int StageHandlers::Add(FrameStage stage, std::function<void()> handler) {
    if (!handler) return 0;
    const int id = ++lastId_;
    const auto index = static_cast<std::size_t>(stage);
    stages_[index].push_back(Entry{id, std::move(handler)});
    order_[index].push_back(&stages_[index].back());
    return id;
}

void StageHandlers::Remove(int id) {
    for (auto& stage : stages_) {
        for (Entry& entry : stage) {
            if (entry.id == id) {
                entry.removed = true;
                anyRemoved_ = true;
            }
        }
    }
}

void StageHandlers::Run(FrameStage stage) {
    const auto& entries = order_[static_cast<std::size_t>(stage)];
    ++running_;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read again each time: a handler that adds handlers may grow the list of places (the
        // entries themselves stay where they are).
        Entry& entry = *entries[i];
        if (!entry.removed) entry.fn();
    }
    // Removed entries are erased only when no run is in progress, so none is destroyed
    // while it executes.
    if (--running_ == 0 && anyRemoved_) {
        for (std::size_t s = 0; s < kStages; ++s) {
            std::erase_if(stages_[s], [](const Entry& e) { return e.removed; });
            order_[s].clear();
            for (Entry& entry : stages_[s]) order_[s].push_back(&entry);
        }
        anyRemoved_ = false;
    }
}

}  // namespace bq
