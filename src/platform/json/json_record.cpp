#include "platform/json/json_record.h"

#include "platform/runtime/log.h"
#include "platform/text/outside_text.h"

namespace bq {

bool JsonNestsTooDeep(std::string_view text) {
    int depth = 0;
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
            if (++depth > kMaxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::string JsonTooDeepMessage() {
    return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
}

std::string JsonParseErrorMessage(const char* what) {
    std::string_view message(what);
    // "[json.exception.parse_error.101] parse error at ...": the bracket says nothing to a reader.
    if (!message.empty() && message.front() == '[') {
        if (const auto close = message.find("] "); close != std::string_view::npos)
            message.remove_prefix(close + 2);
    }
    // The parser quotes the token it stopped in, which may be the whole of a huge string.
    return Excerpt(message, 200);
}

void LogUnreadableRecord(std::string_view module, std::string_view what, std::string_view error) {
    Log::Warning(module, "could not read " + std::string(what) + ": " + std::string(error));
}

}  // namespace bq
