#pragma once
// The designer data the game scene is assembled from, read from the assets folder.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/object_skip_offer_records.h"
#include "platform/audio/sound_bank.h"
#include "platform/math/color.h"
#include "platform/math/gradient.h"
#include "platform/ui/vector_sprite.h"
#include "scene/character_template.h"
#include "scene/lift_object_templates.h"

namespace bq {

// One authored item: its record values and the look of its 3D model.
struct ItemAsset {
    std::string Id;
    std::int32_t Cost = 0;
    bool Unlocked = false;
    std::int32_t MuscleGain = 0;         // weights only
    std::int32_t MaxMuscleCapacity = 0;  // genetic items only
    LiftObjectLook look;                 // model kind, accent colour, size
};

// One authored item group, in shop order. `liftObjects` says which item kind it holds.
struct ItemGroupAsset {
    std::string ItemGroupName;
    Color GroupColor = Color::white();
    bool liftObjects = true;
    std::vector<ItemAsset> items;
};

// The versus mode's designer data: versus.json and the names resource it points at.
struct VersusAssets {
    std::string fakeUsernames = "Rival";  // the names resource: one opponent name a line
    std::vector<Color> enemyColors{Color{0.85f, 0.2f, 0.25f}, Color{0.2f, 0.65f, 0.35f}};
    std::int32_t easyMissClickChance = 60;  // percent of the bot's attempts that miss
    std::int32_t mediumMissClickChance = 40;
    std::int32_t hardMissClickChance = 20;
    float battleLength = 45;  // seconds, when the remote "VersusMatchTime" is unusable
};

// One authored powerup: which kind of effect it runs, its catalogue values and its look.
struct PowerupAsset {
    enum class Kind { AutoClick, Doublemuscle, DoubleHand };
    Kind kind = Kind::AutoClick;
    std::string powerupName;                      // unique; shown, and part of ad placement names
    std::string description;                      // shown in its button and popup
    std::int32_t timer = 30;                      // seconds one activation lasts
    std::int32_t ShowPowerupPopupAfterLevel = 0;  // level of its first offer
    std::int32_t freeUsedAmount = 0;              // free uses of a fresh install (saved counts win)
    Color color = Color::white();                 // its buttons' and popup's colour
    std::string icon;                             // sprite of its buttons and indicator
    std::string visual;                           // sprite of the popup's big picture
    float tapsPerSecond = 0;                      // auto tap only: how fast it taps
};

// One kind of player the bot can play as (players.json), for the balance report and for
// `--bot MINUTES --player NAME`: how fast they tap, which ads they sit through and how they
// spread their play over the day.
struct PlayerProfileAsset {
    std::string name;                 // one word: `--player NAME`, `bot MINUTES NAME`
    std::string description;          // for designers
    float tapsPerSecond = 0;          // 0: a tap whenever a hand may be ready (every other frame)
    float adReactionSeconds = 0;      // how long after an interstitial's close button shows they press it
    bool takeOffers = true;           // powerup offers and side buttons, for an ad while one is ready
    bool tripleOffline = false;       // the offline window's x3 for an ad while one is ready
    bool battles = true;              // fights versus battles once they open
    float sessionMinutes = 0;         // play per visit; 0 plays non-stop
    std::int32_t sessionsPerDay = 0;  // visits a day, evenly spread; the game is left in between
    float reportMinutes = 60;         // minutes of play the balance report follows them for
};

// What a run does with the assets. Everything keeps them all (tests, tools, the browser). The
// program's window draws the models and plays the sounds with one renderer for the whole run, so
// each mesh's vertices go once they are on the GPU (ModelContent::UntilUploaded). A run without
// a window (headless, the demo, the balance report) runs the rules only: the models keep what
// the rules read of them (ModelContent::Bounds) and the clips their names and lengths.
enum class AssetUse { Everything, Window, RulesOnly };

// Everything in assets/: items.json, growth.json, upgrades.json, character.json, sky.json,
// game.json, versus.json (with the names file it names), sprites.json (the interface's icons,
// handed to the front end), sounds.json (with its clips in sounds/), powerups.json and players.json. Loading
// never fails: a file that cannot be read or an entry that is wrong is reported in `errors` ("file: entry:
// what is wrong", also logged) and the affected part keeps its shipped fallback, so a broken
// asset still gives a playable game.
struct GameAssets {
    std::vector<ItemGroupAsset> itemGroups;
    CharacterTemplateData character = CharacterTemplateData::Defaults();
    std::vector<Gradient> skyboxGradients;  // at least two
    double startingMoney = 0;               // money of a fresh install
    VersusAssets versus;
    // Never null; empty when sprites.json is unusable (images naming an icon then draw a plain
    // rounded frame).
    std::shared_ptr<const SpriteBook> sprites = std::make_shared<const SpriteBook>();
    // sounds.json and its clips in sounds/; empty without them (the game is then silent).
    std::shared_ptr<SoundBank> sounds = std::make_shared<SoundBank>();
    std::vector<PowerupAsset> powerups;       // the powerup catalogue, in offer order
    std::vector<PlayerProfileAsset> players;  // the bot's players; the first is the default

    // The player called `name`, or null.
    const PlayerProfileAsset* FindPlayer(std::string_view name) const;
    // skip_offers.json: the authored skip offers in priority order (the remote "ObjectSkipOffer"
    // replaces them); each trigger is a weight with at least two more after it.
    std::vector<ObjectSkipOfferData> skipOffers;

    std::vector<std::string> errors;

    // The weights' model files are read when an item of theirs is first built, not by Load():
    // this reads every one now and adds the broken ones to `errors` (the assets check wants all).
    void ReadEveryModel();

    static GameAssets Load(const std::filesystem::path& directory, AssetUse use = AssetUse::Everything);
    // The fallback used when a file is unusable: a tiny catalogue, the template's defaults.
    static GameAssets Fallback();
};

// The assets folder: `override` when given, else the installed data beside the executable
// (../share/brawnquest), else the source tree's assets/ (a build that is not installed).
std::filesystem::path FindAssetsDirectory(const std::filesystem::path& executable,
                                          const std::string& override);

// Why a folder named on the command line cannot serve as the assets: it is missing, not a
// folder, unreadable, or holds none of the asset files. Empty when it can. (A damaged install
// still plays on the fallback data; a folder someone named by mistake should say so.)
std::string AssetsDirectoryProblem(const std::filesystem::path& directory);

}  // namespace bq
