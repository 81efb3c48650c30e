#pragma once
// Per-call settings of the record reader and writer, and the JSON value types they work on.
// Every owner of a saved or remote record names the settings it reads and writes it with.

#include <nlohmann/json.hpp>

namespace bq {

// A JSON value as the writer builds it: members stay in the order they were written.
using JsonOrdered = nlohmann::ordered_json;
// A JSON value as the reader sees it: readers match members by name, so order is not kept
// (and a text with many members parses in n log n).
using JsonTree = nlohmann::json;

// How a record is written.
struct JsonWriteSettings {
    // Two-space indentation with one member per line; compact (no spaces at all) otherwise.
    bool indented = false;
    // Entries of polymorphic lists carry a "$type" member naming their record type ahead of
    // their fields. Only remote item-group values are written this way (tools and tests).
    bool writeTypeTags = false;
};

// How a record is read. Members the text lacks always keep the record's defaults.
struct JsonReadSettings {
    // Members of the text that the record lacks are skipped. When false they fail the read
    // (a strict check for tools); the game always reads with the default.
    bool ignoreMissingMembers = true;
    // A null member keeps the record's default. When false, null reads as empty text for a
    // string and as an empty list for a list, and fails the read for a number, a bool or a
    // date-time, which cannot be null.
    bool ignoreNullValues = false;
    // Entries of polymorphic lists are built as the record type their "$type" member names.
    // When false every entry is built as the list's declared base type and "$type" is skipped.
    bool honourTypeTags = false;
};

}  // namespace bq
