/*
 * Bounds text from files and streams before the rest of the program handles it, and shortens text
 * for messages. ReadOutsideFile checks the kind and size of a file before opening it and reports
 * failure through a short phrase in `error`. ReadBoundedLine reads a stream line by line under a
 * byte limit, and Excerpt makes a one-line quotation. The functions share no state.
 */
#include "platform/text/outside_text.h"

#include <fstream>
#include <system_error>

namespace bq {

std::string Excerpt(std::string_view text, std::size_t limit) {
    std::size_t cut = std::min(text.size(), limit);
    // Never end inside a UTF-8 sequence: back up over continuation bytes.
    if (cut < text.size()) {
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string out;
    out.reserve(cut + 24);
    for (std::size_t i = 0; i < cut; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Newlines are replaced too, so a quoted text cannot break a message into several lines.
        // Bytes of 0x80 and above pass unchanged, which keeps UTF-8 characters whole.
        out.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
    }
    // The suffix comes on top of `limit` and gives the size of the full text, not of the part left
    // out.
    if (cut < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::optional<std::string> ReadOutsideFile(const std::filesystem::path& file, std::string& error,
                                           std::size_t limit) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) {
        error = "does not exist";
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        error = "is a folder, not a file";
        return std::nullopt;
    }
    // Devices and pipes are turned away before opening, as they may block or never end. status()
    // follows links, so a link is judged by what it points to.
    if (!fs::is_regular_file(status)) {
        error = "is not a regular file";
        return std::nullopt;
    }
    const std::string tooLarge = "is larger than " + std::to_string(limit >> 10) + " KiB";
    const std::uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > limit) {
        error = tooLarge;
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    // Read one byte past the limit: a file may grow between the size and the read.
    std::string text(static_cast<std::size_t>(ec ? limit : size) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        error = "cannot be read";
        return std::nullopt;
    }
    // A read that reaches the end of the file sets failbit, which is normal here; that is why only
    // bad() counts as an error and gcount() gives the real length.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > limit) {
        error = tooLarge;
        return std::nullopt;
    }
    return text;
}

// Works on the stream buffer directly, so it must set the stream's state itself. A last line
// without a newline returns true and sets eofbit; the next call then fails the good() test and
// returns false. An empty line returns true with `line` empty.
bool ReadBoundedLine(std::istream& in, std::string& line, bool& tooLong, std::size_t limit) {
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !in.good()) return false;
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
            return any;
        }
        any = true;
        if (c == '\n') return true;
        // Tested after the newline check, so a line of exactly `limit` bytes is still accepted.
        // The byte that proved the line too long has been consumed and is not stored.
        if (line.size() == limit) {
            tooLong = true;
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace bq
