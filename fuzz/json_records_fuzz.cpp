// Feeds arbitrary text to every saved and remote record reader, under the settings their owners
// read with. A read may fail, never crash; a record that was read must write and read back to
// the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "character/player_info.h"
#include "character/upgrade_record.h"
#include "core/object_skip_offer_records.h"
#include "core/offline_earn.h"
#include "items/item_group_record.h"
#include "platform/json/json_record.h"
#include "platform/runtime/log.h"
#include "platform/text/date_time_text.h"
#include "powerups/powerup_records.h"
#include "ui/setting.h"
#include "versus/versus_records.h"

namespace {

// Aborts in every build, where assert would vanish under NDEBUG; the abort is what the fuzzer
// records as a failing input.
void Check(bool condition) {
    if (!condition) std::abort();
}

// Reads the text, writes the record, reads that back and writes again; the two written texts must
// match. The input itself is not compared, since differently spaced JSON can hold the same record.
// Comparing text also spares T an equality operator.
template <class T>
void RoundTrip(std::string_view text) {
    for (const bq::JsonReadSettings& settings :
         {bq::JsonReadSettings{}, bq::JsonReadSettings{.ignoreNullValues = true},
          bq::JsonReadSettings{.ignoreMissingMembers = false}}) {
        // The same settings serve both reads, so whatever they accept must still be accepted after
        // rewriting.
        const bq::JsonResult<T> read = bq::FromJson<T>(text, settings);
        if (!read) {
            // A refusal must explain itself; the loop then goes on, because other settings may
            // accept the same text.
            Check(!read.error().empty());
            continue;
        }
        const std::string written = bq::ToJson(*read);
        const bq::JsonResult<T> back = bq::FromJson<T>(written, settings);
        Check(back.ok());
        Check(bq::ToJson(*back) == written);
        Check(bq::ToJson(*back, bq::JsonWriteSettings{.indented = true}) ==
              bq::ToJson(*read, bq::JsonWriteSettings{.indented = true}));
    }
}

std::string WriteGroup(const bq::ItemGroupRecord& group, const bq::JsonWriteSettings& settings) {
    return bq::ItemGroupToJson(group.ItemGroupName, group.items, group.SellectedItem.get(), settings);
}

// Only the first read varies with the loop. The rewrite carries type tags and the second read
// honours them, so a group first read with its tags ignored must survive a tagged round trip too.
void GroupRoundTrip(std::string_view text) {
    for (const bq::JsonReadSettings& settings :
         {bq::JsonReadSettings{}, bq::JsonReadSettings{.honourTypeTags = true}}) {
        const bq::JsonResult<bq::ItemGroupRecord> read = bq::ItemGroupFromJson(text, settings);
        if (!read) continue;
        const bq::JsonWriteSettings tagged{.writeTypeTags = true};
        const std::string written = WriteGroup(*read, tagged);
        const bq::JsonResult<bq::ItemGroupRecord> back =
            bq::ItemGroupFromJson(written, bq::JsonReadSettings{.honourTypeTags = true});
        Check(back.ok());
        Check(WriteGroup(*back, tagged) == written);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The fuzzer calls this function many times in one process; the static initialiser sets the
    // log threshold on the first call only.
    static const bool quiet = [] {
        bq::Log::SetThreshold(bq::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<bq::PlayerInfo>(text);
    RoundTrip<bq::UpgradeData>(text);
    RoundTrip<bq::OfflineEarn>(text);
    RoundTrip<bq::ObjectSkipOfferRemote>(text);
    RoundTrip<bq::PowerupsRemote>(text);
    RoundTrip<bq::PastEnemtStats>(text);
    GroupRoundTrip(text);
    if (const bq::JsonResult<bq::Setting> setting = bq::SettingFromRuntimeJson(text)) {
        Check(bq::SettingFromRuntimeJson(bq::SettingToRuntimeJson(*setting)).value_or({}) == *setting);
    }
    if (const std::optional<bq::DateTimeOffset> when = bq::ParseIso8601(text)) {
        const std::optional<bq::DateTimeOffset> back = bq::ParseIso8601(bq::FormatIso8601(*when));
        // Testing back first makes a failed reparse abort through Check instead of dereferencing
        // an empty optional.
        Check(back && back->EqualsExact(*when));
    }
    return 0;
}
