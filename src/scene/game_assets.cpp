/*
 * Turns a folder of JSON, model, sound and text files into one GameAssets value. Load begins with
 * the built-in values of Fallback and runs one loader after another, each replacing only its own
 * part, so a file that cannot be read or parsed leaves the built-in values in place. The loaders
 * read their JSON through AssetFile, which checks types and ranges and adds each problem to the
 * shared `errors` list instead of stopping the load. The order matters in one place: the item
 * models and the skip offers look into the item groups, so both come after LoadItems. Finding the
 * folder and explaining why one is unusable are separate steps at the end, which do not load
 * anything.
 */
#include "scene/game_assets.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/json/json_record.h"
#include "platform/render/model.h"
#include "platform/runtime/log.h"
#include "platform/text/outside_text.h"

namespace bq {

namespace {

using nlohmann::json;

// Collects the problems of one file, each naming the file and the entry.
class AssetFile {
  public:
    // Reads and parses the file at once. On failure the problem is reported here and root_ stays a
    // null JSON value, so a loader must test ok() before it touches root(). `errors` is kept by
    // reference and has to outlive this object.
    AssetFile(const std::filesystem::path& directory, std::string name, std::vector<std::string>& errors)
        : name_(std::move(name)), errors_(errors) {
        std::string why;
        const std::optional<std::string> text = ReadOutsideFile(directory / name_, why);
        if (!text) {
            Error("", "cannot be read: it " + why);
            return;
        }
        JsonResult<json> parsed = ParseJsonText(*text);
        if (!parsed) {
            Error("", parsed.error());
        } else if (!parsed->is_object()) {
            Error("", "is not a JSON object");
        } else {
            root_ = std::move(parsed).value();
        }
    }

    // An empty object `{}` passes too; its missing members are then reported one by one by the
    // typed readers.
    bool ok() const { return root_.is_object(); }
    const json& root() const { return root_; }
    // Counts the problems of this file alone, while `errors` gathers those of all files. Loaders
    // take the count before an entry and compare it afterwards to decide whether the entry had a
    // problem.
    int errorCount() const { return count_; }

    // Builds one line of the form `items.json: groups[0]: must be an object`; with an empty
    // `entry` the middle part is left out, for problems of the whole file. The line goes to the
    // log and to the shared list, and raises this file's count.
    void Error(const std::string& entry, const std::string& what) {
        // Entries quote names from the file: a message stays a line, however long they are.
        std::string line = Excerpt(name_ + ": " + (entry.empty() ? "" : entry + ": ") + what, 300);
        Log::Error("assets", line);
        errors_.push_back(std::move(line));
        ++count_;
    }

    // Typed members: each reports a wrong type or range and leaves `out` alone.
    bool Int(const json& object, const char* key, const std::string& entry, std::int32_t& out, bool required,
             std::int64_t min = 0, std::int64_t max = std::numeric_limits<std::int32_t>::max()) {
        // A missing member returns false either way but is an error only when `required`, so for
        // an optional member false can simply mean that the default stands.
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Error(entry, std::string("needs \"") + key + "\"");
            return false;
        }
        // JSON keeps whole and fractional numbers apart: 3 is accepted here, while 3.0 and 2.5 are
        // refused.
        if (!it->is_number_integer())
            return Error(entry, std::string("\"") + key + "\" must be a whole number"), false;
        // Read at 64 bits first, so a value such as 3000000000 meets the range check below as
        // itself instead of wrapping to a negative 32-bit number.
        const std::int64_t v = it->get<std::int64_t>();
        if (v < min || v > max) {
            Error(entry, std::string("\"") + key + "\" must be from " + std::to_string(min) + " to " +
                             std::to_string(max));
            return false;
        }
        // The narrowing loses nothing as long as the caller's `min` and `max` fit 32 bits, as the
        // default limits and those passed in this file do. Keep that true when adding a wider
        // range.
        out = static_cast<std::int32_t>(v);
        return true;
    }
    // Takes whole numbers as well as fractions, with both limits included. The check is made on
    // the double before the value is narrowed; the default limits of 1e30 either way are well
    // inside what a float can hold.
    bool Float(const json& object, const char* key, const std::string& entry, float& out, bool required,
               double min = -1e30, double max = 1e30) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Error(entry, std::string("needs \"") + key + "\"");
            return false;
        }
        if (!it->is_number()) return Error(entry, std::string("\"") + key + "\" must be a number"), false;
        const double v = it->get<double>();
        if (!std::isfinite(v) || v < min || v > max) {
            Error(entry, std::string("\"") + key + "\" is out of range");
            return false;
        }
        out = static_cast<float>(v);
        return true;
    }
    // Empty text counts as valid here, so a caller that needs a real name has to test for it
    // itself.
    bool String(const json& object, const char* key, const std::string& entry, std::string& out,
                bool required) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Error(entry, std::string("needs \"") + key + "\"");
            return false;
        }
        if (!it->is_string()) return Error(entry, std::string("\"") + key + "\" must be text"), false;
        out = it->get<std::string>();
        return true;
    }
    // Reads through String, so a missing or non-text member is reported there once, and this
    // method adds its own message only for text that is not a colour.
    bool Colour(const json& object, const char* key, const std::string& entry, Color& out, bool required) {
        std::string text;
        if (!String(object, key, entry, text, required)) return false;
        auto colour = Color::FromHex(text);
        if (!colour)
            return Error(entry, std::string("\"") + key + "\" must be a colour like \"#RRGGBB\""), false;
        out = *colour;
        return true;
    }
    // Unlike the typed readers above, this treats a missing list as an error with no way to make
    // it optional. The pointer leads into the JSON passed in, which for the loaders belongs to
    // their AssetFile, so it is good only while that object lives.
    const json* Array(const json& object, const char* key, const std::string& entry) {
        auto it = object.find(key);
        if (it == object.end() || !it->is_array()) {
            Error(entry, std::string("needs the list \"") + key + "\"");
            return nullptr;
        }
        return &*it;
    }

  private:
    std::string name_;
    std::vector<std::string>& errors_;
    json root_;
    int count_ = 0;
};

// Builds the groups aside and hands them over in one move at the end. Damage is contained at the
// smallest level: an unusable item is skipped, a group without a usable item is left out, and only
// the lack of a required group gives up the file's whole catalogue.
void LoadItems(const std::filesystem::path& dir, GameAssets& assets) {
    AssetFile file(dir, "items.json", assets.errors);
    if (!file.ok()) return;
    const json* groups = file.Array(file.root(), "groups", "");
    if (!groups) return;
    std::vector<ItemGroupAsset> loaded;
    for (std::size_t g = 0; g < groups->size(); ++g) {
        const json& entry = (*groups)[g];
        std::string where = "groups[" + std::to_string(g) + "]";
        if (!entry.is_object()) {
            file.Error(where, "must be an object");
            continue;
        }
        ItemGroupAsset group;
        file.String(entry, "ItemGroupName", where, group.ItemGroupName, true);
        // The place text grows as names become known, so later messages read like `groups[0]
        // "Weight" items[2] "Barbell"`. Until the name is read, the index alone identifies the
        // entry.
        if (!group.ItemGroupName.empty()) where += " \"" + group.ItemGroupName + "\"";
        file.Colour(entry, "GroupColor", where, group.GroupColor, false);
        // The start value matters: a missing or unreadable kind is reported and the group goes on
        // as "weight". An unknown word ends the same way, since only "genetic" clears
        // `liftObjects` below.
        std::string kind = "weight";
        file.String(entry, "kind", where, kind, true);
        if (kind != "weight" && kind != "genetic")
            file.Error(where, "\"kind\" must be \"weight\" or \"genetic\"");
        group.liftObjects = kind != "genetic";
        const json* items = file.Array(entry, "items", where);
        if (!items) continue;
        // Made anew for each group, so an Id must be unique within its group but may appear again
        // in another one.
        std::set<std::string> ids;
        for (std::size_t i = 0; i < items->size(); ++i) {
            const json& it = (*items)[i];
            std::string at = where + " items[" + std::to_string(i) + "]";
            if (!it.is_object()) {
                file.Error(at, "must be an object");
                continue;
            }
            ItemAsset item;
            // An item without an Id cannot be kept, as the offers find weights by it. String
            // reports a missing Id itself; the message below covers one that is present but empty.
            if (!file.String(it, "Id", at, item.Id, true) || item.Id.empty()) {
                if (item.Id.empty() && it.contains("Id")) file.Error(at, "\"Id\" must not be empty");
                continue;
            }
            at += " \"" + item.Id + "\"";
            if (!ids.insert(item.Id).second) {
                file.Error(at, "repeats an Id of this group; the later entry is skipped");
                continue;
            }
            // From here on a bad member is reported but does not drop the item: it stays in the
            // list with that member's default value.
            file.Int(it, "Cost", at, item.Cost, true);
            if (auto u = it.find("Unlocked"); u != it.end()) {
                if (u->is_boolean())
                    item.Unlocked = u->get<bool>();
                else
                    file.Error(at, "\"Unlocked\" must be true or false");
            }
            // The group's kind decides which of the two muscle members is required. The other one
            // is not read and keeps its default.
            if (group.liftObjects)
                file.Int(it, "MuscleGain", at, item.MuscleGain, true, 0);
            else
                file.Int(it, "MaxMuscleCapacity", at, item.MaxMuscleCapacity, true, 0);
            file.String(it, "model", at, item.look.model, true);
            if (!item.look.model.empty() && !IsLiftObjectModel(item.look.model)) {
                file.Error(at, "\"model\" names no model kind: " + item.look.model);
            }
            // Read into a local first, so that the look's accent is set only when the file gives a
            // readable colour.
            Color accent;
            if (file.Colour(it, "accent", at, accent, false)) item.look.accent = accent;
            file.Float(it, "size", at, item.look.size, false, 0.05, 20);
            group.items.push_back(std::move(item));
        }
        if (group.items.empty()) {
            file.Error(where, "has no usable item; the group is left out");
            continue;
        }
        loaded.push_back(std::move(group));
    }
    // Searches the groups that survived, so a group named "Weight" whose items were all unusable
    // counts as missing too.
    auto has = [&](std::string_view name) {
        for (const auto& g : loaded)
            if (g.ItemGroupName == name) return true;
        return false;
    };
    if (!has("Weight") || !has("Genetic")) {
        file.Error("groups",
                   "needs a group named \"Weight\" and one named \"Genetic\"; the shipped catalogue is used");
        return;
    }
    assets.itemGroups = std::move(loaded);
}

// All or nothing, unlike the items: the first bad row ends the function and the earlier table
// stays. The rows form one rising sequence, and leaving one out would silently stretch its
// neighbour over the gap.
void LoadGrowth(const std::filesystem::path& dir, GameAssets& assets) {
    AssetFile file(dir, "growth.json", assets.errors);
    if (!file.ok()) return;
    const json* rows = file.Array(file.root(), "MuscleScaleBound", "");
    if (!rows) return;
    std::vector<CharacterController::MuscleScaleBounds> table;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const json& row = (*rows)[i];
        const std::string at = "MuscleScaleBound[" + std::to_string(i) + "]";
        if (!row.is_object()) {
            file.Error(at, "must be an object");
            return;
        }
        CharacterController::MuscleScaleBounds bounds;
        // The `&&` chain stops at the first bad member, so a row reports one problem at most. The
        // lower limit of 1 on MaxMuscleLimit is what keeps the first row above 0.
        bool ok = file.Int(row, "MaxMuscleLimit", at, bounds.MaxMuscleLimit, true, 1) &&
                  file.Float(row, "Scale", at, bounds.Scale, true, 0.01, 1e6) &&
                  file.Int(row, "MuscleBodyShapeMax", at, bounds.MuscleBodyShapeMax, true, -80, 120);
        if (!ok) return;
        // Equal limits are refused as well: with limits 10, 50, 50 the third row fails, since it
        // does not exceed the 50 before it.
        if (!table.empty() && bounds.MaxMuscleLimit <= table.back().MaxMuscleLimit) {
            file.Error(at, "\"MaxMuscleLimit\" must rise from row to row; the shipped table is used");
            return;
        }
        table.push_back(bounds);
    }
    if (table.empty()) {
        file.Error("MuscleScaleBound", "is empty; the shipped table is used");
        return;
    }
    assets.character.growthTable = std::move(table);
}

// All or nothing like the growth table: any bad entry returns before the move at the end, so the
// upgrades already in `assets` are kept as a complete set rather than mixed with the file's.
void LoadUpgrades(const std::filesystem::path& dir, GameAssets& assets) {
    AssetFile file(dir, "upgrades.json", assets.errors);
    if (!file.ok()) return;
    const json* list = file.Array(file.root(), "upgrades", "");
    if (!list) return;
    std::vector<CharacterTemplateData::UpgradeEntry> entries;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& u = (*list)[i];
        std::string at = "upgrades[" + std::to_string(i) + "]";
        if (!u.is_object()) {
            file.Error(at, "must be an object");
            return;
        }
        // Each entry starts from a fresh record. Members and tables the file leaves out are not
        // taken over from the shipped upgrade of the same name; only the icon is, further down.
        CharacterTemplateData::UpgradeEntry entry;
        UpgradeRecord& r = entry.record;
        if (!file.String(u, "UpgradeName", at, r.UpgradeName, true)) return;
        at += " \"" + r.UpgradeName + "\"";
        bool ok = file.Int(u, "MaxLevel", at, r.MaxLevel, true, 1, 1000) &&
                  file.Float(u, "DefaultValue", at, r.DefaultValue, true) &&
                  file.Float(u, "MaxValue", at, r.MaxValue, true) &&
                  file.Int(u, "StartCost", at, r.StartCost, true);
        if (!ok) return;
        // Both tables are optional, and one that is absent stays as the fresh record has it. One
        // that is present must be valid in every element, or the whole file is given up.
        for (const char* key : {"Prices", "Values"}) {
            auto it = u.find(key);
            if (it == u.end()) continue;
            if (!it->is_array()) return file.Error(at, std::string("\"") + key + "\" must be a list");
            for (const json& v : *it) {
                if (std::string_view(key) == "Prices") {
                    // The type test has to come first: asking the JSON library for a number from a
                    // value that is not one throws, and `||` prevents that call. The range is
                    // checked at 64 bits before the cast below.
                    if (!v.is_number_integer() || v.get<std::int64_t>() < 0 ||
                        v.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
                        return file.Error(at, "\"Prices\" must hold whole numbers of money");
                    }
                    r.Prices.push_back(static_cast<std::int32_t>(v.get<std::int64_t>()));
                } else {
                    if (!v.is_number() || !std::isfinite(v.get<double>())) {
                        return file.Error(at, "\"Values\" must hold numbers");
                    }
                    r.Values.push_back(v.get<float>());
                }
            }
        }
        // The same ranges as the remote tables: a value the remote "Upgrades" may not set is
        // no value for the shipped file either.
        if (const std::string problem = CheckUpgradeTables(r); !problem.empty())
            return file.Error(at, problem);
        entries.push_back(std::move(entry));
    }
    // These three names are looked for exactly as written, case and space included. Other upgrades
    // may be added freely, but renaming one of these makes the file unusable.
    for (std::string_view name : {"Lift Speed", "Earning", "Offline Income"}) {
        bool found = false;
        for (const auto& e : entries) found = found || e.record.UpgradeName == name;
        if (!found) {
            file.Error("upgrades",
                       "needs the upgrade \"" + std::string(name) + "\"; the shipped upgrades are used");
            return;
        }
    }
    // Pictures stay those of the shipped entries with the same name.
    for (auto& e : entries) {
        // Must run before the shipped list is overwritten below, as it is the only source of the
        // pictures. An upgrade whose name matches no shipped one keeps an empty icon.
        for (const auto& shipped : assets.character.upgrades)
            if (shipped.record.UpgradeName == e.record.UpgradeName) e.icon = shipped.icon;
    }
    assets.character.upgrades = std::move(entries);
}

// Writes straight into the character data instead of building a copy first. That works because the
// members are independent and optional: a wrong one is reported and keeps its earlier value, while
// the others still take effect.
void LoadCharacter(const std::filesystem::path& dir, GameAssets& assets) {
    AssetFile file(dir, "character.json", assets.errors);
    if (!file.ok()) return;
    CharacterTemplateData& c = assets.character;
    const json& root = file.root();
    file.Float(root, "liftSeconds", "", c.liftSeconds, false, 0.05, 30);
    file.Float(root, "cameraRotationSpeed", "", c.cameraRotationSpeed, false, 0, 1000);
    file.Float(root, "cameraZoomSpeed", "", c.cameraZoomSpeed, false, 0, 10);
    file.Float(root, "maxSizeOfObject", "", c.maxSizeOfObject, false, 1, 1e6);
    file.Float(root, "objectSizeMultiplier", "", c.objectSizeMultiplier, false, 0.01, 100);
    file.Colour(root, "pantsColor", "", c.pantsColor, false);
    // Pairs each key with a pointer to its look, so the same code fills both. A look may be given
    // in part: with only "hairColor" under "male", the other three colours stay as they were.
    for (auto [key, look] : {std::pair{"male", &c.male}, std::pair{"female", &c.female}}) {
        auto it = root.find(key);
        if (it == root.end()) continue;
        if (!it->is_object()) {
            file.Error(key, "must be an object");
            continue;
        }
        file.Colour(*it, "dressColor", key, look->dressColor, false);
        file.Colour(*it, "skinColor", key, look->skinColor, false);
        file.Colour(*it, "hairColor", key, look->hairColor, false);
        file.Colour(*it, "lipColor", key, look->lipColor, false);
    }
}

// Holds two gradients, the least that LoadSky accepts from a file, so code that relies on having a
// second one is served in either case.
std::vector<Gradient> ShippedSky() {
    Gradient day({{Color{0.81f, 0.94f, 1.0f}, 0.0f}, {Color{0.24f, 0.56f, 0.92f}, 1.0f}}, {{1.0f, 0.0f}});
    Gradient space({{Color{0.96f, 0.64f, 0.42f}, 0.0f}, {Color{0.04f, 0.05f, 0.16f}, 1.0f}}, {{1.0f, 0.0f}});
    return {day, space};
}

// All or nothing: a single bad key in any gradient returns before the assignment at the end, and
// the sky set by Fallback remains.
void LoadSky(const std::filesystem::path& dir, GameAssets& assets) {
    AssetFile file(dir, "sky.json", assets.errors);
    if (!file.ok()) return;
    const json* list = file.Array(file.root(), "SkyboxGradients", "");
    if (!list) return;
    std::vector<Gradient> gradients;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& g = (*list)[i];
        const std::string at = "SkyboxGradients[" + std::to_string(i) + "]";
        if (!g.is_object()) return file.Error(at, "must be an object");
        Gradient gradient;
        const json* colours = file.Array(g, "colorKeys", at);
        if (!colours) return;
        for (const json& k : *colours) {
            GradientColorKey key;
            // The typed readers report which member is wrong, and the message that follows states
            // the rule for the whole key, so one bad member can produce two lines.
            if (!k.is_object() || !file.Colour(k, "color", at, key.color, true) ||
                !file.Float(k, "time", at, key.time, true, 0, 1)) {
                return file.Error(at, "a colour key needs \"color\" and \"time\" from 0 to 1");
            }
            gradient.colorKeys.push_back(key);
        }
        // Alpha keys are optional, unlike the colour keys: without the list the gradient keeps the
        // ones it was constructed with.
        if (auto alphas = g.find("alphaKeys"); alphas != g.end() && alphas->is_array()) {
            for (const json& k : *alphas) {
                GradientAlphaKey key;
                if (!k.is_object() || !file.Float(k, "alpha", at, key.alpha, true, 0, 1) ||
                    !file.Float(k, "time", at, key.time, true, 0, 1)) {
                    return file.Error(at, "an alpha key needs \"alpha\" and \"time\" from 0 to 1");
                }
                gradient.alphaKeys.push_back(key);
            }
        }
        if (gradient.colorKeys.empty()) return file.Error(at, "needs at least one colour key");
        gradients.push_back(std::move(gradient));
    }
    if (gradients.size() < 2) return file.Error("SkyboxGradients", "needs at least two gradients");
    assets.skyboxGradients = std::move(gradients);
}

void LoadGame(const std::filesystem::path& dir, GameAssets& assets) {
    AssetFile file(dir, "game.json", assets.errors);
    if (!file.ok()) return;
    // The value goes through a local and is copied only on success. Without the test, a file that
    // omits "startingMoney" would set the money to this 0.
    float money = 0;
    if (file.Float(file.root(), "startingMoney", "", money, false, 0, 1e15)) assets.startingMoney = money;
}

// The names resource: one name a line; blank lines and Windows line ends are allowed (the mode
// skips them), but a file without a single name is a mistake.
void LoadVersusNames(const std::filesystem::path& dir, const std::string& fileName, AssetFile& file,
                     GameAssets& assets) {
    // Keeps the path inside the assets folder. A file in a subfolder such as `text/names.txt` is
    // accepted, while two dots in a row are refused wherever they stand, so `a..b.txt` fails as
    // well.
    if (fileName.empty() || fileName.find("..") != std::string::npos ||
        std::filesystem::path(fileName).is_absolute()) {
        return file.Error("fakeUsernames", "must name a file in the assets folder");
    }
    std::string why;
    const std::optional<std::string> text = ReadOutsideFile(dir / fileName, why);
    if (!text) return file.Error("fakeUsernames", "\"" + fileName + "\" cannot be read: it " + why);
    const std::string& names = *text;
    bool any = false;
    std::istringstream lines(names);
    for (std::string line; std::getline(lines, line);) {
        if (line.find_first_not_of(" \t\r") != std::string::npos) any = true;
    }
    if (!any) return file.Error("fakeUsernames", "\"" + fileName + "\" holds no name");
    // Stored as the raw text, blank lines and line ends included. The loop above only establishes
    // that at least one line holds something other than white space.
    assets.versus.fakeUsernames = names;
}

// Its parts are independent: names, colours, chances and battle length are each checked and stored
// on their own, so a problem in one does not hold back the others.
void LoadVersus(const std::filesystem::path& dir, GameAssets& assets) {
    AssetFile file(dir, "versus.json", assets.errors);
    if (!file.ok()) return;
    const json& root = file.root();
    VersusAssets& versus = assets.versus;
    std::string names;
    if (file.String(root, "fakeUsernames", "", names, true)) LoadVersusNames(dir, names, file, assets);
    if (const json* colours = file.Array(root, "enemyColors", "")) {
        // Gathers the readable colours only. If one of three entries is bad, the other two become
        // the list; if all are bad it stays empty and the colours already in `versus` are kept.
        std::vector<Color> list;
        for (std::size_t i = 0; i < colours->size(); ++i) {
            const json& entry = (*colours)[i];
            // The type is tested before the text is taken, because asking the JSON library for
            // text from another type throws.
            auto colour = entry.is_string() ? Color::FromHex(entry.get<std::string>()) : std::nullopt;
            if (!colour) {
                file.Error("enemyColors[" + std::to_string(i) + "]", "must be a colour like \"#RRGGBB\"");
                continue;
            }
            list.push_back(*colour);
        }
        // Unreadable entries are reported one by one; the fallback colours stand in for them.
        if (colours->empty()) {
            file.Error("enemyColors", "needs at least one colour");
        } else if (!list.empty()) {
            versus.enemyColors = std::move(list);
        }
    }
    // The object itself is required, and so is each of its three members, but they are read one by
    // one: a bad "easy" still lets "medium" and "hard" take effect.
    if (auto it = root.find("missClickChance"); it != root.end() && it->is_object()) {
        file.Int(*it, "easy", "missClickChance", versus.easyMissClickChance, true, 0, 100);
        file.Int(*it, "medium", "missClickChance", versus.mediumMissClickChance, true, 0, 100);
        file.Int(*it, "hard", "missClickChance", versus.hardMissClickChance, true, 0, 100);
    } else {
        file.Error("", "needs the object \"missClickChance\"");
    }
    file.Float(root, "battleLength", "", versus.battleLength, true, 1, 3600);
}

// The longest one-shot: a moment's sound longer than this is a loop named by mistake.
constexpr float kMaxOneShotSeconds = 10.0f;

// sounds.json: each moment's clip in sounds/, its volume and pitch range. A clip that is
// missing, broken or too long is reported and its moment stays silent.
// A clip file name as the table may give it: a bare name, so the table never reaches outside the
// sounds folder.
bool IsClipFileName(const std::string& clip) {
    // Refuses both kinds of slash on every platform and a leading dot, which covers `..` too. So
    // `lift.wav` passes, while `sub/lift.wav` and `.lift.wav` do not.
    return !clip.empty() && clip.find_first_of("/\\") == std::string::npos && clip.front() != '.';
}

// Every clip the moments name, read and checked by a few threads: decoding is most of the
// assets' reading time, and each clip is independent of the others. A few, not one a clip: each
// decoder's scratch lives on its thread's stack, and an ended thread's stack stays with the
// process. A run that plays nothing drops a clip's samples as soon as it is checked.
std::map<std::string, AudioClipLoadResult> ReadClips(const std::filesystem::path& dir,
                                                     const nlohmann::json& moments, AssetUse use) {
    // First gathers the distinct file names, so a clip used by several moments is decoded once.
    // Entries that are malformed or badly named are passed over without a word here, since
    // LoadSounds reports them when it walks the same moments.
    std::vector<std::string> names;
    for (const auto& [moment, entry] : moments.items()) {
        auto clip = entry.is_object() ? entry.find("clip") : entry.end();
        if (clip == entry.end() || !clip->is_string()) continue;
        std::string name = clip->get<std::string>();
        if (IsClipFileName(name) && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    // Sized in full before a thread starts and not resized afterwards. Each reader writes only the
    // slot whose index it took, so the results need no lock.
    std::vector<AudioClipLoadResult> read(names.size());
    // Hands out the indexes: each `next++` gives a different number, whichever thread asks. With
    // three clips the readers share out 0, 1 and 2, and whoever gets 3 or more stops.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < names.size(); i = next++) {
            read[i] = LoadAudioClip(dir / "sounds" / names[i]);
            if (read[i].clip && use == AssetUse::RulesOnly) read[i].clip = WithoutSamples(*read[i].clip);
        }
    };
#if defined(__EMSCRIPTEN__)
    work();  // the browser build has no threads
#else
    // Includes the calling thread, which is why the loop below starts at 1. Ten clips start three
    // extra threads, two clips start one, and a single clip or none starts no thread at all.
    constexpr std::size_t kReaders = 4;
    std::vector<std::thread> readers;
    try {
        for (std::size_t i = 1; i < std::min(kReaders, names.size()); ++i) readers.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: the readers started, and this one, read the rest.
    }
    // This thread takes part as well, so the clips are all read even if no other thread could be
    // started.
    work();
    // All readers must be finished before the names and results are moved out below, as they use
    // both by reference. A thread that is destroyed without being joined would also end the
    // program.
    for (std::thread& reader : readers) reader.join();
#endif
    std::map<std::string, AudioClipLoadResult> clips;
    for (std::size_t i = 0; i < names.size(); ++i) clips.emplace(std::move(names[i]), std::move(read[i]));
    return clips;
}

// Decodes the clips first and then checks each moment against the results. A moment whose clip
// fails is still put in the bank, with its cue but no sound; one that is no object or has no
// usable clip name is not entered at all.
void LoadSounds(const std::filesystem::path& dir, GameAssets& assets, AssetUse use) {
    AssetFile file(dir, "sounds.json", assets.errors);
    if (!file.ok()) return;
    auto moments = file.root().find("moments");
    if (moments == file.root().end() || !moments->is_object())
        return file.Error("", "needs the object \"moments\"");
    const auto clips = ReadClips(dir, *moments, use);
    auto bank = std::make_shared<SoundBank>();
    for (const auto& [moment, entry] : moments->items()) {
        if (!entry.is_object()) {
            file.Error(moment, "must be an object");
            continue;
        }
        SoundCue cue;
        if (!file.String(entry, "clip", moment, cue.clip, true)) continue;
        if (!IsClipFileName(cue.clip)) {
            file.Error(moment, "\"clip\" must be a file name in sounds/");
            continue;
        }
        file.Float(entry, "volume", moment, cue.volume, false, 0, 1);
        // Used only to lift the length limit on this clip further down. It is not stored in the
        // cue, so the bank does not learn from this file that a sound loops.
        bool loop = false;
        if (auto it = entry.find("loop"); it != entry.end()) {
            if (it->is_boolean())
                loop = it->get<bool>();
            else
                file.Error(moment, "\"loop\" must be true or false");
        }
        if (auto it = entry.find("pitch"); it != entry.end()) {
            // The order of the tests matters: the two elements are looked at only after the value
            // is known to be a list of exactly two.
            if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
                file.Error(moment, "\"pitch\" must be [lowest, highest]");
            } else {
                const double lo = (*it)[0].get<double>(), hi = (*it)[1].get<double>();
                // These three comparisons hold both ends within 0.25 to 4. `[0.9, 1.1]` passes,
                // while `[1.1, 0.9]` is reported and the cue keeps its default pitch without
                // losing its clip.
                if (!(lo >= 0.25 && hi <= 4.0 && lo <= hi)) {
                    file.Error(moment, "\"pitch\" must be from 0.25 to 4, lowest first");
                } else {
                    cue.pitchMin = static_cast<float>(lo);
                    cue.pitchMax = static_cast<float>(hi);
                }
            }
        }
        const auto read = clips.find(cue.clip);  // read above for every clip named this way
        // Copied out of the map rather than moved, because a later moment may name the same clip
        // and needs the result again.
        AudioClipLoadResult clip =
            read != clips.end() ? read->second : LoadAudioClip(dir / "sounds" / cue.clip);
        if (!clip.clip) {
            file.Error(moment, clip.error + "; the moment is silent");
        } else if (!loop && clip.clip->length() > kMaxOneShotSeconds) {
            file.Error(moment, cue.clip + " is " + std::to_string(clip.clip->length()) +
                                   " s long, more than a moment's sound may be (mark a loop \"loop\": true)");
        } else {
            // Checked in full either way; a run that plays nothing keeps no samples.
            cue.loaded = std::move(clip.clip);
        }
        bank->Set(moment, std::move(cue));
    }
    // Replaces the bank as a whole, even when some of its moments were reported above.
    assets.sounds = std::move(bank);
}

// The catalogue of a game whose powerups.json cannot be used.
std::vector<PowerupAsset> ShippedPowerups() {
    // One icon name serves as both `icon` and `visual`. The copy into `icon` has to come before
    // the move into `visual`, which empties the parameter. Members not set here, such as `timer`,
    // keep the defaults of PowerupAsset.
    auto powerup = [](PowerupAsset::Kind kind, std::string name, std::string description, int level,
                      Color color, std::string icon) {
        PowerupAsset p;
        p.kind = kind;
        p.powerupName = std::move(name);
        p.description = std::move(description);
        p.ShowPowerupPopupAfterLevel = level;
        p.color = color;
        p.icon = icon;
        p.visual = std::move(icon);
        p.tapsPerSecond = kind == PowerupAsset::Kind::AutoClick ? 4.0f : 0.0f;
        return p;
    };
    return {powerup(PowerupAsset::Kind::AutoClick, "AutoTap", "Taps for you", 2, Color{0.2f, 0.6f, 1.0f},
                    "finger"),
            powerup(PowerupAsset::Kind::Doublemuscle, "DoubleMuscle", "Twice the muscle per lift", 3,
                    Color{1.0f, 0.45f, 0.2f}, "muscle"),
            powerup(PowerupAsset::Kind::DoubleHand, "DoubleHand", "Lift with both hands", 4,
                    Color{0.45f, 0.8f, 0.3f}, "dumbbell")};
}

// Stricter per entry than the items: any problem drops that power-up, but the rest are still read.
// Whatever is left replaces the shipped catalogue once the list itself could be read.
void LoadPowerups(const std::filesystem::path& dir, GameAssets& assets) {
    AssetFile file(dir, "powerups.json", assets.errors);
    if (!file.ok()) return;
    const json* list = file.Array(file.root(), "powerups", "");
    if (!list) return;
    std::vector<PowerupAsset> loaded;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        std::string at = "powerups[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            file.Error(at, "must be an object");
            continue;
        }
        PowerupAsset p;
        // Taken before the first member is read. The checks then run to the end of the entry, so a
        // faulty power-up reports all its problems in one go and is dropped only afterwards.
        const int before = file.errorCount();
        if (file.String(entry, "powerupName", at, p.powerupName, true)) at += " (" + p.powerupName + ")";
        std::string kind;
        if (file.String(entry, "kind", at, kind, true)) {
            if (kind == "autoClick") {
                p.kind = PowerupAsset::Kind::AutoClick;
            } else if (kind == "doubleMuscle") {
                p.kind = PowerupAsset::Kind::Doublemuscle;
            } else if (kind == "doubleHand") {
                p.kind = PowerupAsset::Kind::DoubleHand;
            } else {
                file.Error(at, "\"kind\" must be \"autoClick\", \"doubleMuscle\" or \"doubleHand\"");
            }
        }
        file.String(entry, "description", at, p.description, true);
        file.Int(entry, "timer", at, p.timer, true, 1, 3600);
        file.Int(entry, "ShowPowerupPopupAfterLevel", at, p.ShowPowerupPopupAfterLevel, true, 0, 100000);
        file.Int(entry, "freeUsedAmount", at, p.freeUsedAmount, false, 0, 1000000);
        file.Colour(entry, "color", at, p.color, true);
        file.String(entry, "icon", at, p.icon, true);
        file.String(entry, "visual", at, p.visual, true);
        // The tap rate belongs to one kind: required for autoClick, and an error on the others,
        // which therefore drops the entry.
        if (p.kind == PowerupAsset::Kind::AutoClick) {
            file.Float(entry, "tapsPerSecond", at, p.tapsPerSecond, true, 0.1, 30);
        } else if (entry.contains("tapsPerSecond")) {
            file.Error(at, "\"tapsPerSecond\" is for the autoClick kind only");
        }
        // Names must read as one word: they are part of ad placements and driver control names.
        if (!p.powerupName.empty() && p.powerupName.find_first_of(" ./") != std::string::npos) {
            file.Error(at, "\"powerupName\" must have no spaces, dots or slashes");
        } else if (p.powerupName.empty() && entry.contains("powerupName")) {
            file.Error(at, "\"powerupName\" must not be empty");
        }
        if (file.errorCount() != before) continue;
        // The name is claimed only once the entry has passed its checks, so a dropped power-up
        // does not block a later, correct one of the same name.
        if (!names.insert(p.powerupName).second) {
            file.Error(at, "repeats a powerupName; the later entry is skipped");
            continue;
        }
        loaded.push_back(std::move(p));
    }
    assets.powerups = std::move(loaded);
}

// The bot's players when players.json cannot be used: today's greedy bot only.
std::vector<PlayerProfileAsset> ShippedPlayers() {
    PlayerProfileAsset greedy;
    greedy.name = "greedy";
    greedy.description = "taps at every chance, plays non-stop";
    return {greedy};
}

// Drops a player with any problem, as LoadPowerups does with its entries, but keeps the built-in
// list when none is left, so there is at least one player to pick.
void LoadPlayers(const std::filesystem::path& dir, GameAssets& assets) {
    AssetFile file(dir, "players.json", assets.errors);
    if (!file.ok()) return;
    const json* list = file.Array(file.root(), "players", "");
    if (!list) return;
    std::vector<PlayerProfileAsset> loaded;
    std::set<std::string> names;
    // Reads an optional yes/no member. An absent one leaves the profile's default without a
    // message; another type is reported and so drops the player.
    auto flag = [&file](const json& entry, const char* key, const std::string& at, bool& out) {
        auto it = entry.find(key);
        if (it == entry.end()) return;
        if (it->is_boolean())
            out = it->get<bool>();
        else
            file.Error(at, std::string("\"") + key + "\" must be true or false");
    };
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        std::string at = "players[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            file.Error(at, "must be an object");
            continue;
        }
        PlayerProfileAsset p;
        const int before = file.errorCount();
        if (file.String(entry, "name", at, p.name, true)) at += " (" + p.name + ")";
        file.String(entry, "description", at, p.description, false);
        file.Float(entry, "tapsPerSecond", at, p.tapsPerSecond, false, 0, 30);
        file.Float(entry, "adReactionSeconds", at, p.adReactionSeconds, false, 0, 600);
        flag(entry, "takeOffers", at, p.takeOffers);
        flag(entry, "tripleOffline", at, p.tripleOffline);
        flag(entry, "battles", at, p.battles);
        file.Float(entry, "sessionMinutes", at, p.sessionMinutes, false, 0, 1440);
        file.Int(entry, "sessionsPerDay", at, p.sessionsPerDay, false, 0, 96);
        file.Float(entry, "reportMinutes", at, p.reportMinutes, false, 1, 100000);
        // Visits must fit in a day, or the time between them would run backwards.
        if ((p.sessionMinutes > 0) != (p.sessionsPerDay > 0)) {
            // Reached when exactly one of the two is above 0. Both at 0 passes this test, and so
            // do both above 0, which then have to fit in the day.
            file.Error(at, "\"sessionMinutes\" and \"sessionsPerDay\" go together");
        } else if (p.sessionMinutes * static_cast<float>(p.sessionsPerDay) >= 1440) {
            // A day has 1440 minutes and some of it must be left over: 4 sessions of 30 minutes
            // make 120 and pass, while 24 of 60 make exactly 1440 and are refused.
            file.Error(at, "its sessions fill the whole day; leave out both to play non-stop");
        }
        if (p.name.empty() || p.name.find_first_of(" ./") != std::string::npos)
            file.Error(at, "\"name\" must be one word");
        if (file.errorCount() != before) continue;
        // Reached only by entries without a problem, so of two good players with one name the
        // first is kept and FindPlayer has a single match.
        if (!names.insert(p.name).second) {
            file.Error(at, "repeats a name; the later entry is skipped");
            continue;
        }
        loaded.push_back(std::move(p));
    }
    if (loaded.empty()) {
        file.Error("players", "has no usable player; the greedy bot is used");
        return;
    }
    assets.players = std::move(loaded);
}

// The offers name weights by Id, so they are read after the items. An offer that cannot be
// made (no such weight, or too near the end of the list to skip two) is reported and left out.
void LoadSkipOffers(const std::filesystem::path& dir, GameAssets& assets) {
    AssetFile file(dir, "skip_offers.json", assets.errors);
    if (!file.ok()) return;
    const json* offers = file.Array(file.root(), "ObjectSkipOffers", "");
    if (offers == nullptr) return;
    // Points into `assets.itemGroups`, which this function does not change. If there were no such
    // group, the count below would be 0 and each offer would be reported as naming no weight.
    const ItemGroupAsset* weights = nullptr;
    for (const ItemGroupAsset& group : assets.itemGroups) {
        if (group.ItemGroupName == "Weight") weights = &group;
    }
    std::vector<ObjectSkipOfferData> loaded;
    for (std::size_t i = 0; i < offers->size(); ++i) {
        const json& entry = (*offers)[i];
        const std::string where = "ObjectSkipOffers[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            file.Error(where, "must be an object");
            continue;
        }
        ObjectSkipOfferData offer;
        // Serves two checks: one after the members are read, and one after the comparison with the
        // earlier offers, since that loop reports a clash but cannot skip the outer entry itself.
        const int before = file.errorCount();
        file.Int(entry, "OfferNumber", where, offer.OfferNumber, true);
        file.String(entry, "ShowAfterItemUnlocked", where, offer.ShowAfterItemUnlocked, true);
        file.Float(entry, "Timer", where, offer.Timer, true, 0, 86400);
        if (auto it = entry.find("MoneyHalvedToNextObject"); it != entry.end()) {
            if (it->is_boolean()) {
                offer.MoneyHalvedToNextObject = it->get<bool>();
            } else {
                file.Error(where, "\"MoneyHalvedToNextObject\" must be true or false");
            }
        }
        if (file.errorCount() != before) continue;
        // Compares only with offers already accepted, so one that was left out does not keep its
        // number taken.
        for (const ObjectSkipOfferData& other : loaded) {
            if (other.OfferNumber == offer.OfferNumber)
                file.Error(where, "\"OfferNumber\" " + std::to_string(offer.OfferNumber) +
                                      " is taken by an earlier offer");
        }
        if (file.errorCount() != before) continue;
        // Finds the weight's position in the list, not just whether it exists, because the rule
        // below depends on what follows it. Reaching `count` means that no Id matched.
        std::size_t t = 0;
        const std::size_t count = weights ? weights->items.size() : 0;
        while (t < count && weights->items[t].Id != offer.ShowAfterItemUnlocked) ++t;
        if (t == count) {
            file.Error(where,
                       "\"ShowAfterItemUnlocked\" \"" + offer.ShowAfterItemUnlocked + "\" is no weight");
            continue;
        }
        // Two more weights must follow the named one. With five weights, position 2 passes because
        // 2 + 2 is below 5, while position 3 is refused. Of the three weights in Fallback only the
        // first can carry an offer.
        if (t + 2 >= count) {
            file.Error(where, "\"ShowAfterItemUnlocked\" \"" + offer.ShowAfterItemUnlocked +
                                  "\" needs two more weights after it");
            continue;
        }
        loaded.push_back(std::move(offer));
    }
    assets.skipOffers = std::move(loaded);
}

}  // namespace

// Matches the name exactly, case included, and returns null when there is none. The pointer leads
// into `players`, so it is lost when that list is changed or its GameAssets goes away.
const PlayerProfileAsset* GameAssets::FindPlayer(std::string_view name) const {
    for (const PlayerProfileAsset& p : players) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// Needs no file at all, which is what lets Load run with a missing or damaged folder. The groups
// must include "Weight" and "Genetic", the same rule LoadItems applies to a file. Sounds, sprites
// and skip offers are not set here.
GameAssets GameAssets::Fallback() {
    GameAssets assets;
    auto weight = [](std::string id, std::int32_t cost, std::int32_t gain, std::string model) {
        ItemAsset a;
        a.Id = std::move(id);
        a.Cost = cost;
        a.MuscleGain = gain;
        a.look.model = std::move(model);
        return a;
    };
    // The third value is `liftObjects`: true for the weights, whose items carry a muscle gain, and
    // false for the genetic group, whose item sets a muscle capacity instead.
    ItemGroupAsset weights{"Weight",
                           Color{0.56f, 0.77f, 1.0f},
                           true,
                           {weight("Dumbbell", 0, 1, "dumbbell"), weight("Kettlebell", 25, 2, "kettlebell"),
                            weight("Barbell", 120, 4, "barbell")}};
    ItemAsset shake;
    shake.Id = "Protein Shake";
    shake.MaxMuscleCapacity = 100;
    shake.look.model = "shake";
    ItemGroupAsset genetic{"Genetic", Color{1.0f, 0.78f, 0.48f}, false, {shake}};
    assets.itemGroups = {weights, genetic};
    assets.skyboxGradients = ShippedSky();
    assets.powerups = ShippedPowerups();
    assets.players = ShippedPlayers();
    return assets;
}

// The character's model, assets/models/character.glb. One that is missing or broken is
// reported and the character keeps its built-in shapes.
void LoadModels(const std::filesystem::path& dir, GameAssets& assets, ModelContent content) {
    // Read at once, unlike the weights' models, so a missing or broken character file is known as
    // soon as loading ends. `content` decides how much of the model is kept.
    const ModelLoadResult loaded = LoadModel(dir / "models" / "character.glb", content);
    if (!loaded.model) {
        assets.errors.push_back(loaded.error + "; the built-in character is used");
        Log::Error("assets", assets.errors.back());
        return;
    }
    assets.character.model = loaded.model;
}

// The weights' sculpted models, assets/models/KIND.glb, where a kind has one (the others keep
// their built-in shapes). Each is read when an item of its kind is first built: one that is
// there but broken is reported then, and its items keep the shapes.
void LoadItemModels(const std::filesystem::path& dir, GameAssets& assets, ModelContent content) {
    // One ModelFile per kind, shared by the items of that kind, so a file is opened once however
    // many weights use it. A kind without a file is remembered as null, which also spares asking
    // the disk again for its next item.
    std::map<std::string, std::shared_ptr<ModelFile>> byKind;
    for (ItemGroupAsset& group : assets.itemGroups) {
        for (ItemAsset& item : group.items) {
            const std::string& kind = item.look.model;
            if (kind.empty()) continue;
            auto it = byKind.find(kind);
            if (it == byKind.end()) {
                const std::filesystem::path file = dir / "models" / (kind + ".glb");
                std::error_code ec;
                std::shared_ptr<ModelFile> model;
                // With an error code this test does not throw: a path that cannot be examined
                // counts as having no file, and the kind keeps its built-in shapes.
                if (std::filesystem::exists(file, ec))
                    model = std::make_shared<ModelFile>(file, "the built-in " + kind + " is used", content);
                it = byKind.emplace(kind, model).first;
            }
            item.look.asset = it->second;
        }
    }
}

void LoadSprites(const std::filesystem::path& dir, GameAssets& assets) {
    AssetFile file(dir, "sprites.json", assets.errors);
    if (!file.ok()) return;
    // The parser gets a callback instead of the file object, so its problems are reported like the
    // others, with the file's name in front. The book it returns is stored even if some entries
    // were reported.
    assets.sprites = std::make_shared<const SpriteBook>(SpriteBook::Parse(
        file.root(),
        [&file](const std::string& entry, const std::string& what) { file.Error(entry, what); }));
}

// Forces the reading that otherwise waits until an item is first built, so broken weight models
// show up in `errors` now. Load does not call it; a caller that wants a complete list of problems
// has to do so afterwards.
void GameAssets::ReadEveryModel() {
    std::set<const ModelFile*> read;
    for (const ItemGroupAsset& group : itemGroups) {
        for (const ItemAsset& item : group.items) {
            ModelFile* file = item.look.asset.file();
            // Items of one kind share a file, so the set keeps a broken one from being listed once
            // per item. The null test passes over kinds that have only built-in shapes.
            if (!file || !read.insert(file).second) continue;
            if (!file->Get()) errors.push_back(file->error());
        }
    }
}

GameAssets GameAssets::Load(const std::filesystem::path& directory, AssetUse use) {
    // Translates the use of the assets into how much of each model to keep: Everything asks for
    // the full content, Window for content held until it is uploaded, and any other use for the
    // bounds only.
    const ModelContent models = use == AssetUse::Everything ? ModelContent::Full
                                : use == AssetUse::Window   ? ModelContent::UntilUploaded
                                                            : ModelContent::Bounds;
    // Starting from a complete set is what allows each loader below to return early: whatever it
    // does not reach still has a usable value.
    GameAssets assets = Fallback();
    LoadItems(directory, assets);
    LoadGrowth(directory, assets);
    LoadUpgrades(directory, assets);
    LoadCharacter(directory, assets);
    LoadModels(directory, assets, models);
    LoadItemModels(directory, assets, models);
    LoadSky(directory, assets);
    LoadGame(directory, assets);
    LoadVersus(directory, assets);
    LoadSprites(directory, assets);
    LoadSounds(directory, assets, use);
    LoadPowerups(directory, assets);
    LoadPlayers(directory, assets);
    LoadSkipOffers(directory, assets);
    // Logged only when there was no problem at all. Weight models are not read yet at this point,
    // so a broken one does not prevent this line.
    if (assets.errors.empty()) Log::Info("assets", "loaded " + directory.string());
    return assets;
}

// Tries three places in order: the override, the installed folder beside the program's own, and
// the source tree. For a program at `/opt/game/bin/game` the second is the install subfolder under
// `/opt/game`. The override and the source folder are returned without a look at the disk;
// AssetsDirectoryProblem is there to check the result.
std::filesystem::path FindAssetsDirectory(const std::filesystem::path& executable,
                                          const std::string& override) {
    namespace fs = std::filesystem;
    if (!override.empty()) return override;
    std::error_code ec;
    const fs::path installed = executable.parent_path() / ".." / BQ_INSTALL_ASSETS_SUBDIR;
    // Looks for a file inside the folder rather than the folder itself, so an empty or unrelated
    // directory of that name is not taken. An empty program path rules this place out, as it would
    // otherwise be searched relative to the working directory.
    if (!executable.empty() && fs::is_regular_file(installed / "items.json", ec))
        return installed.lexically_normal();
    return BQ_SOURCE_ASSETS_DIR;
}

// Returns empty text when the folder can be used and otherwise a message for the user. The tests
// go from general to particular, so the message names the first cause: absent, not a folder,
// unreadable, or without asset files. The error-code forms keep a failing disk call from throwing.
std::string AssetsDirectoryProblem(const std::filesystem::path& directory) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string name = directory.string();
    if (!fs::exists(directory, ec)) return "the assets folder " + name + " does not exist";
    if (!fs::is_directory(directory, ec)) return "the assets path " + name + " is not a folder";
    // Opened only to learn whether the folder can be listed; the entries themselves are not used.
    fs::directory_iterator listing(directory, ec);
    if (ec) return "cannot read the assets folder " + name + " (" + ec.message() + ")";
    for (const char* file : {"items.json", "growth.json", "upgrades.json", "character.json", "sky.json",
                             "game.json", "sprites.json"}) {
        // One known file is enough, because the loaders fill in built-in values for the others and
        // report them. The check only tells an asset folder from one that has nothing to do with
        // the game.
        if (fs::is_regular_file(directory / file, ec)) return {};
    }
    return "the assets folder " + name + " holds none of the asset files (items.json, growth.json, ...)";
}

}  // namespace bq
