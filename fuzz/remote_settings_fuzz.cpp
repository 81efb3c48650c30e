// Remote settings as the publisher's dashboard would serve them, however malformed: read as
// text, then a game started under them and played for a few seconds. Settings outside their
// ranges fall back to defaults; none may crash the game or make its numbers insane.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "platform/services/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bq::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bq::RemoteConfig::LoadFromText(text, "fuzz input");
    // A returning player, so the settings meet a loaded character, its upgrades and its shop.
    bq::fuzz::PlaySave(
        [](bq::KeyValueStore& store) {
            store.SetString("PlayerInfo", R"({"playerName":"Fuzz","gender":0})");
            store.SetString("TotalCurrency", "5000");
            store.SetInt("Muscle", 300);
        },
        120);
    bq::RemoteConfig::Reset();
    return 0;
}
