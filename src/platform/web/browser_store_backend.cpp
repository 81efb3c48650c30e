/*
 * Keeps saved values in the page's localStorage. Open reads all entries under one prefix in a
 * single call to JavaScript, decodes them and holds them until the store takes them; Write encodes
 * a batch of changes and hands it over in a single call too. Both directions pass one JSON text
 * across the border, and text coming back sits in a malloc'd buffer that TakeText frees.
 */
#include "platform/web/browser_store_backend.h"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/runtime/log.h"
#include "platform/text/float_text.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "store";

// Every entry under PREFIX as a JSON object of name (without the prefix) to text; "null"
// when the page has no storage (a sandboxed frame, storage switched off).
// clang-format off
EM_JS(char*, bq_storage_read_all, (const char* prefix), {
    try {
        var p = UTF8ToString(prefix);
        var out = {};
        for (var i = 0; i < localStorage.length; i++) {
            var k = localStorage.key(i);
            // Storage is shared by the whole origin, so entries of other owners or other data
            // directories are passed over here.
            if (k != null && k.startsWith(p)) out[k.substring(p.length)] = localStorage.getItem(k);
        }
        var text = JSON.stringify(out);
        // The length is in UTF-8 bytes, not JavaScript characters, plus one for the closing zero
        // that stringToUTF8 writes.
        var size = lengthBytesUTF8(text) + 1;
        var buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
        return buffer;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// Applies a JSON object of name to text (null deletes) under PREFIX; the error's text, or
// null when every entry was written.
// clang-format off
EM_JS(char*, bq_storage_write, (const char* prefix, const char* changes), {
    var p = UTF8ToString(prefix);
    var c = JSON.parse(UTF8ToString(changes));
    var undo = {};
    try {
        for (var k in c) {
            // Noted before the change, so the entry whose write throws is in the undo list too. A
            // null means the entry did not exist and undoing removes it.
            undo[k] = localStorage.getItem(p + k);
            if (c[k] == null) {
                localStorage.removeItem(p + k);
            } else {
                localStorage.setItem(p + k, c[k]);
            }
        }
        return 0;
    } catch (e) {
        // All or nothing: what this write changed goes back as it was.
        for (var u in undo) {
            // Each entry has its own try, so one that cannot be put back does not stop the rest.
            try {
                if (undo[u] == null)
                    localStorage.removeItem(p + u);
                else
                    localStorage.setItem(p + u, undo[u]);
            } catch (ignored) {
            }
        }
        var text = String(e && e.name ? e.name + ": " + e.message : e);
        var size = lengthBytesUTF8(text) + 1;
        var buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
        return buffer;
    }
});
// clang-format on

std::string TakeText(char* buffer) {
    // Takes ownership of BUFFER, which must not be null; callers test for that first. The copy has
    // to be made before the free.
    std::string text(buffer);
    std::free(buffer);
    return text;
}

}  // namespace

// The directory only supplies a name for the entries; no file is opened.
std::unique_ptr<StoreBackend> OpenDataDirectoryBackend(const std::filesystem::path& dataDirectory,
                                                       const KeyValueStoreOptions&, StoreOpenReport& report) {
    return BrowserStoreBackend::Open(dataDirectory, report);
}

// Returns null only when storage cannot be read. Unusable content still gives a working backend,
// with the bad entries left out.
std::unique_ptr<BrowserStoreBackend> BrowserStoreBackend::Open(const std::filesystem::path& dataDirectory,
                                                               StoreOpenReport& report) {
    report = {};
    // For a directory "/save" the key "coins" is stored as "brawnquest:/save:coins". The closing
    // colon keeps "/save" from also matching the entries of "/save2". Changing this format would
    // orphan existing saves.
    std::string prefix = "brawnquest:" + dataDirectory.generic_string() + ":";
    report.path = prefix;
    char* all = bq_storage_read_all(prefix.c_str());
    if (all == nullptr) {
        Log::Error(kModule,
                   "this page has no storage (private mode or storage switched off); the game's "
                   "progress is kept in memory only and lost when the page closes");
        return nullptr;
    }
    // With exceptions off, a text that does not parse becomes a discarded value, which the
    // is_object test below catches.
    const nlohmann::json entries = nlohmann::json::parse(TakeText(all), nullptr, false);
    std::unique_ptr<BrowserStoreBackend> backend(new BrowserStoreBackend(prefix));
    if (!entries.is_object()) return backend;
    for (const auto& [key, text] : entries.items()) {
        StoreValue value;
        if (!text.is_string() || !Decode(text.get<std::string>(), value)) {
            Log::Warning(kModule,
                         "saved value \"" + key.substr(0, 80) + "\" is no int, float or string; ignored");
            continue;
        }
        backend->loaded_[key] = std::move(value);
    }
    return backend;
}

// The letter in front keeps the type, so the integer 1 ("i:1") and the string "1" ("s:1") read
// back as different values.
std::string BrowserStoreBackend::Encode(const StoreValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return "i:" + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return "f:" + ShortestText(*f);
    return "s:" + std::get<std::string>(value);
}

// Reverses Encode. VALUE is assigned only on success, so a malformed entry leaves it as it was.
bool BrowserStoreBackend::Decode(std::string_view text, StoreValue& value) {
    if (text.size() < 2 || text[1] != ':') return false;
    const std::string_view body = text.substr(2);
    switch (text[0]) {
        case 'i': {
            // Parsed wider than it is stored: "i:2147483648" fits here and is then refused by the
            // range test instead of being cut to 32 bits.
            long long v = 0;
            const char* end = body.data() + body.size();
            const auto [ptr, ec] = std::from_chars(body.data(), end, v);
            // The number must fill the whole body, so "i:42x" is refused although 42 parses.
            if (body.empty() || ec != std::errc() || ptr != end ||
                v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                return false;
            value = static_cast<std::int32_t>(v);
            return true;
        }
        case 'f': {
            float v = 0;
            const char* end = body.data() + body.size();
            const auto [ptr, ec] = ParseFloat(body.data(), end, v);
            if (body.empty() || ec != std::errc() || ptr != end) return false;
            value = v;
            return true;
        }
        // Any body is valid, the empty one included: "s:" is an empty string.
        case 's':
            value = std::string(body);
            return true;
        default:
            return false;
    }
}

// Sends the whole batch in one call, so it is applied or undone as a unit. On false, ERROR holds
// the browser's message.
bool BrowserStoreBackend::Write(const std::vector<StoreChange>& changes, std::string& error) {
    nlohmann::json batch = nlohmann::json::object();
    for (const auto& [key, value] : changes) {
        // A change without a value becomes JSON null, which the JavaScript side takes as a
        // deletion. If a key occurs twice, the later change wins.
        batch[std::string(key)] = value ? nlohmann::json(Encode(*value)) : nlohmann::json(nullptr);
    }
    // Strings hold any bytes: a save never fails to serialise on text that is not UTF-8.
    const std::string text = batch.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    char* failure = bq_storage_write(prefix_.c_str(), text.c_str());
    if (failure == nullptr) return true;
    error = TakeText(failure);
    return false;
}

}  // namespace bq
