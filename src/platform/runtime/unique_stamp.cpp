/*
 * Counts up one shared atomic, so concurrent callers still get distinct numbers.
 */
#include "platform/runtime/unique_stamp.h"

#include <atomic>

namespace bq {

std::uint64_t NewUniqueStamp() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace bq
