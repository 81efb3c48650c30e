/*
 * Ranks known names by how well they match a mistyped one and words the best of them as a hint.
 * NearestNames compares lowercased copies but returns the original spelling, and its result is
 * meant to be passed to DidYouMean, which appends cleanly to a message even when the list is
 * empty.
 */
#include "platform/text/nearest_names.h"

#include <algorithm>
#include <cctype>

namespace bq {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Levenshtein distance with one row of memory; names here are a few dozen bytes.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous row's value one column to the left, which the single row has already
        // overwritten by the time it is needed.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::vector<std::string> NearestNames(std::string_view wanted, const std::vector<std::string>& names,
                                      std::size_t most) {
    const std::string key = Lower(wanted);
    // An empty key is a prefix of every name and would suggest them all.
    if (key.empty()) return {};
    struct Candidate {
        std::size_t rank;  // 0 starts with the key, 1 contains it, 2 + distance otherwise
        const std::string* name;
    };
    std::vector<Candidate> found;
    for (const std::string& name : names) {
        // Only the exact spelling is skipped; a name that differs in case alone is still
        // suggested, with rank 0.
        if (name == wanted) continue;
        const std::string lower = Lower(name);
        if (lower.starts_with(key)) {
            found.push_back({0, &name});
        } else if (key.size() >= 3 && lower.find(key) != std::string::npos) {
            found.push_back({1, &name});
        } else {
            const std::size_t distance = EditDistance(key, lower);
            // For "atack" and "attack" the limit is max(2, 6 / 3) = 2 and the distance is 1, so
            // the name is kept with rank 3.
            const std::size_t allowed = std::max<std::size_t>(2, std::max(key.size(), lower.size()) / 3);
            if (distance <= allowed) found.push_back({2 + distance, &name});
        }
    }
    // Stable, so names of equal rank keep the order the caller listed them in.
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
    std::vector<std::string> out;
    for (const Candidate& c : found) {
        if (out.size() == most) break;
        out.push_back(*c.name);
    }
    return out;
}

std::string DidYouMean(const std::vector<std::string>& suggestions) {
    if (suggestions.empty()) return {};
    std::string out = " (did you mean ";
    for (std::size_t i = 0; i < suggestions.size(); ++i) {
        if (i > 0) out += i + 1 == suggestions.size() ? " or " : ", ";
        out += "\"" + suggestions[i] + "\"";
    }
    return out + "?)";
}

}  // namespace bq
