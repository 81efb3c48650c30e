#pragma once
// The recorders the headless driver reads keep what happened since the last dump. A bot run of
// game days with no dump in between would keep every event it ever made, so each keeps the
// newest ones only: when full it forgets the oldest half (a constant cost per event, averaged).

#include <cstddef>
#include <utility>
#include <vector>

namespace bq {

inline constexpr std::size_t kRecordingWindow = 10000;

template <class T>
void AppendToWindow(std::vector<T>& items, T item) {
    if (items.size() >= kRecordingWindow) {
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(kRecordingWindow / 2));
    }
    items.push_back(std::move(item));
}

}  // namespace bq
