#include "platform/runtime/stage_handlers.h"

#include <utility>

namespace bq {

int StageHandlers::Add(FrameStage stage, std::function<void()> handler) {
    if (!handler) return 0;
    const int id = ++lastId_;
    stages_[static_cast<std::size_t>(stage)].push_back(
        std::make_unique<Entry>(Entry{id, std::move(handler)}));
    return id;
}

void StageHandlers::Remove(int id) {
    for (auto& stage : stages_) {
        for (const auto& entry : stage) {
            if (entry->id == id) {
                entry->removed = true;
                anyRemoved_ = true;
            }
        }
    }
}

void StageHandlers::Run(FrameStage stage) {
    auto& entries = stages_[static_cast<std::size_t>(stage)];
    ++running_;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The entry, not the list's slot: a handler that adds handlers may move the slots.
        Entry& entry = *entries[i];
        if (!entry.removed) entry.fn();
    }
    // Removed entries are erased only when no run is in progress, so none is destroyed
    // while it executes.
    if (--running_ == 0 && anyRemoved_) {
        for (auto& list : stages_) std::erase_if(list, [](const auto& e) { return e->removed; });
        anyRemoved_ = false;
    }
}

}  // namespace bq
