#pragma once
// Typed lookup of the run's services.

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/log.h"

namespace bq {

// The services of one run (the store, ads, analytics, input...), one per type, looked up by
// the type they were provided as (usually their interface). Services are released in the
// reverse order they were provided, so a later service may rely on an earlier one to its end.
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
        if (auto it = services_.find(key); it != services_.end()) std::erase(order_, it->second);
        std::shared_ptr<void> held = std::move(service);
        services_[key] = held;
        order_.push_back(std::move(held));
    }
    template <class T>
    T* Find() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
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
        const std::type_index key(typeid(T));
        if (auto it = services_.find(key); it != services_.end()) {
            std::erase(order_, it->second);
            services_.erase(it);
        }
    }
    void Clear() {
        services_.clear();
        while (!order_.empty()) order_.pop_back();
    }

  private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> order_;
};

}  // namespace bq
