#pragma once
// Multicast callbacks held in fields.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bq {

// A multicast callback that starts out doing nothing, so its owner can always invoke it;
// others append handlers. Invoking runs the handlers present when the invoke began, in the
// order they were added: a handler added or removed during an invoke takes effect from the
// next one (the invocation-list behaviour of the delegates the game's design assumes).
template <class... Args>
class Action {
  public:
    using Handler = std::function<void(Args...)>;

    Action() = default;
    Action(Handler handler) { Add(std::move(handler)); }

    // Appends a handler; the id removes it again. Empty functions are ignored (id 0).
    int Add(Handler handler) {
        if (!handler) return 0;
        int id = ++lastId_;
        handlers_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler)}));
        return id;
    }
    Action& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const std::shared_ptr<Entry>& e) { return e->id == id; });
    }
    // Replaces every handler with this one (the "callback = handler" assignment).
    void Set(Handler handler) {
        Clear();
        Add(std::move(handler));
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        // The snapshot keeps each handler alive and in place even if it edits this action.
        auto snapshot = handlers_;
        for (const auto& entry : snapshot) entry->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

  private:
    struct Entry {
        int id;
        Handler fn;
    };
    std::vector<std::shared_ptr<Entry>> handlers_;
    int lastId_ = 0;
};

}  // namespace bq
