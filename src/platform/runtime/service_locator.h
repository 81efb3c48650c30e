#pragma once
// Typed lookup of the run's services.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/runtime/unique_stamp.h"

namespace bq {

// The services of one run (the store, ads, analytics, input...), one per type, looked up by
// the type they were provided as (usually their interface). Services are released in the
// reverse order they were provided, so a later service may rely on an earlier one to its end.
//
// Game code looks services up several times a frame; hashing a type's name each time was a
// fair part of a headless frame. Each thread keeps, per type, the last answer with the stamp
// of the locator state it came from; every change to a locator takes a stamp no locator had
// before, so a kept answer holds exactly while nothing was provided or removed.
class ServiceLocator {
  public:
    ServiceLocator() = default;
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;
    ~ServiceLocator() { Clear(); }

    // Replaces any service provided as T before.
    template <class T>
    void Provide(std::shared_ptr<T> service) {
        const std::type_index key(typeid(T));
        std::shared_ptr<void> held = std::move(service);
        std::shared_ptr<void> released;
        if (auto it = services_.find(key); it != services_.end()) {
            released = std::exchange(it->second, held);
            std::erase(order_, released);
        } else {
            services_.emplace(key, held);
        }
        order_.push_back(std::move(held));
        // Stamped before the old service goes: it may look others up on its way out.
        stamp_ = NewUniqueStamp();
    }
    template <class T>
    T* Find() const {
        Kept& kept = kept_<T>;
        if (kept.stamp == stamp_) return static_cast<T*>(kept.service);
        auto it = services_.find(std::type_index(typeid(T)));
        T* found = it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
        kept = {stamp_, found};
        return found;
    }
    // A service the caller cannot do without: a missing one is a wiring mistake.
    template <class T>
    T& Get() const {
        T* service = Find<T>();
        if (!service) {
            Log::Error("runtime", std::string("no service provided as ") + typeid(T).name());
            std::abort();
        }
        return *service;
    }
    template <class T>
    void Remove() {
        std::shared_ptr<void> released;
        if (auto it = services_.find(std::type_index(typeid(T))); it != services_.end()) {
            released = std::move(it->second);
            services_.erase(it);
            std::erase(order_, released);
            stamp_ = NewUniqueStamp();
        }
    }
    void Clear() {
        services_.clear();
        stamp_ = NewUniqueStamp();
        while (!order_.empty()) order_.pop_back();
    }

  private:
    struct Kept {
        std::uint64_t stamp = 0;
        void* service = nullptr;
    };
    template <class T>
    static thread_local Kept kept_;
    // 0 while nothing was ever provided: every such locator is empty, as a kept answer that
    // was never written says (no service).
    std::uint64_t stamp_ = 0;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> order_;
};

template <class T>
inline thread_local ServiceLocator::Kept ServiceLocator::kept_;

}  // namespace bq
