#pragma once
// The designer data the game scene is assembled from, read from the assets folder.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/gradient.h"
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

// Everything in assets/: items.json, growth.json, upgrades.json, character.json, sky.json and
// game.json. Loading never fails: a file that cannot be read or an entry that is wrong is
// reported in `errors` ("file: entry: what is wrong", also logged) and the affected part keeps
// its shipped fallback, so a broken asset still gives a playable game.
struct GameAssets {
    std::vector<ItemGroupAsset> itemGroups;
    CharacterTemplateData character = CharacterTemplateData::Defaults();
    std::vector<Gradient> skyboxGradients;  // at least two
    double startingMoney = 0;               // money of a fresh install

    std::vector<std::string> errors;

    static GameAssets Load(const std::filesystem::path& directory);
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
