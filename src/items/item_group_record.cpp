/*
 * Turns an item group into JSON text and back into a record. Writing builds one entry per item and
 * a separate full entry for the selection. Reading parses the text to a tree, then walks it with
 * readers that carry the settings and the path of each value, so a mismatch can name its place. A
 * failure yields an error instead of a partly filled record.
 */
#include "items/item_group_record.h"

#include "platform/json/json_record.h"

namespace bq {

namespace {

JsonOrdered ItemEntry(const Unlockable& item, const JsonWriteSettings& settings, std::string path) {
    JsonObjectWriter writer(settings, std::move(path));
    // Written ahead of the members so that the tag leads the entry.
    if (settings.writeTypeTags) writer.Write("$type", item.JsonTypeTag());
    WriteJsonMembers(writer, item);
    return writer.Take();
}

// One entry: a base item, or with type tags honoured the kind its "$type" names.
std::unique_ptr<Unlockable> ReadItemEntry(JsonObjectReader& parent, const JsonTree& entry, std::string path) {
    JsonObjectReader reader(entry, parent, std::move(path));
    if (!reader.ok()) return nullptr;
    std::unique_ptr<Unlockable> item;
    // With tags not honoured, a "$type" is passed over and a plain Unlockable results. That is
    // enough for a save, where LoadGroup uses `Id` and `Unlocked`; LoadRemote needs the real kind
    // and turns tags on.
    if (parent.settings().honourTypeTags && entry.contains("$type")) {
        const JsonTree& tag = entry["$type"];
        if (tag.is_string()) item = MakeItemForTypeTag(tag.get_ref<const std::string&>());
        // Reached for a tag that is not text or gives no item. The entry is refused, not read as a
        // base item.
        if (item == nullptr) {
            reader.Mismatch(reader.ChildPath("$type"), "the type tag of an item record", tag);
            return nullptr;
        }
    } else {
        item = std::make_unique<Unlockable>();
    }
    ReadJsonMembers(reader, *item);
    reader.Finish();
    // An item whose members failed to read is destroyed here, so callers get a complete one or
    // null.
    return reader.ok() ? std::move(item) : nullptr;
}

void ReadItemGroupMembers(JsonObjectReader& reader, ItemGroupRecord& record) {
    reader.Read("ItemGroupName", record.ItemGroupName);
    if (const JsonTree* items = reader.Member("items")) {
        if (items->is_array()) {
            for (std::size_t i = 0; i < items->size() && reader.ok(); ++i) {
                // Null entries are dropped, so [a, null, b] gives two items, and LoadGroup can use
                // each without a test. Paths still count the original position, 2 for b.
                if ((*items)[i].is_null()) continue;
                if (auto item = ReadItemEntry(reader, (*items)[i], reader.ElementPath("items", i))) {
                    record.items.push_back(std::move(item));
                }
            }
        } else if (!items->is_null()) {
            reader.Mismatch(reader.ChildPath("items"), "a list of items", *items);
        }
    }
    if (const JsonTree* selected = reader.Member("SellectedItem");
        selected != nullptr && !selected->is_null()) {
        record.SellectedItem = ReadItemEntry(reader, *selected, reader.ChildPath("SellectedItem"));
    }
}

}  // namespace

std::string WriteItemGroupJson(std::string_view itemGroupName, const std::vector<const Unlockable*>& items,
                               const Unlockable* sellectedItem, const JsonWriteSettings& settings) {
    JsonObjectWriter writer(settings);
    writer.Write("ItemGroupName", itemGroupName);
    JsonOrdered entries = JsonOrdered::array();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A null item keeps its place in the text as null.
        entries.push_back(items[i] == nullptr
                              ? JsonOrdered(nullptr)
                              : ItemEntry(*items[i], settings, writer.ElementPath("items", i)));
    }
    writer.WriteValue("items", std::move(entries));
    if (sellectedItem == nullptr) {
        writer.WriteNull("SellectedItem");
    } else {
        writer.WriteValue("SellectedItem",
                          ItemEntry(*sellectedItem, settings, writer.ChildPath("SellectedItem")));
    }
    return writer.Dump();
}

JsonResult<ItemGroupRecord> ItemGroupFromJson(std::string_view text, const JsonReadSettings& settings) {
    JsonResult<JsonTree> parsed = ParseJsonText(text);
    if (!parsed) return JsonResult<ItemGroupRecord>::Failure(parsed.error());
    ItemGroupRecord record;
    JsonObjectReader reader(*parsed, settings);
    if (reader.ok()) ReadItemGroupMembers(reader, record);
    // Finish comes before the last test, so a problem it reports also fails the read.
    reader.Finish();
    if (!reader.ok()) return JsonResult<ItemGroupRecord>::Failure(reader.error());
    return record;
}

}  // namespace bq
