#include "platform/runtime/service_locator.h"

#include <atomic>

namespace bq {

std::uint64_t ServiceLocator::NextStamp() {
    // Shared by every thread's locators: a kept answer is only ever read against its own
    // locator's stamp, and no two states anywhere share one.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace bq
