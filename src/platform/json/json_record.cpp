#include "platform/json/json_record.h"

#include <algorithm>

#include "platform/runtime/log.h"

namespace bq {

namespace {

// Deepest nesting of arrays and objects in `text`, strings skipped.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > kMaxJsonDepth) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

JsonResult<JsonTree> ParseJsonText(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return JsonResult<JsonTree>::Failure("empty text");
    }
    if (NestingDepth(text) > kMaxJsonDepth) {
        return JsonResult<JsonTree>::Failure("nested deeper than " + std::to_string(kMaxJsonDepth) +
                                             " levels");
    }
    try {
        return JsonTree::parse(text);
    } catch (const JsonTree::exception& e) {
        return JsonResult<JsonTree>::Failure(e.what());
    }
}

void LogUnreadableRecord(std::string_view module, std::string_view what, std::string_view error) {
    Log::Warning(module, "could not read " + std::string(what) + ": " + std::string(error));
}

}  // namespace bq
