#pragma once
// "Did you mean": the known names closest to one that was not found, for messages about a
// mistyped command, control or option.

#include <string>
#include <string_view>
#include <vector>

namespace bq {

// Up to `most` of `names` that `wanted` was probably meant to be, best first: names that
// start with or contain it (ignoring case) before names a few typing mistakes away (edit
// distance at most a third of the longer name, and at least 2). Empty when nothing is close.
std::vector<std::string> NearestNames(std::string_view wanted, const std::vector<std::string>& names,
                                      std::size_t most = 3);

// " (did you mean "a", "b"?)" for a message, or empty when there is nothing to suggest.
std::string DidYouMean(const std::vector<std::string>& suggestions);

}  // namespace bq
