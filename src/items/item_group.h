#pragma once
// A named group of buyable items: which the player owns, which is equipped, and how far the
// player has come through it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "items/unlockable.h"
#include "platform/math/color.h"
#include "platform/runtime/action.h"

namespace bq {

// An item group ("Weight", "Genetic") as the game manager holds it: its items in offer order,
// the selected one and the highest index selected since it was loaded. `GameManager` names it
// `ItemGroup`. Saved under ItemGroupName + "_Save" after every selection; the weight group also
// takes order, prices and muscle gains from the remote value ItemGroupName + "_ItemGroupValues".
class ItemGroup {
  public:
    Color GroupColor = Color::white();               // background of the group's shop page
    std::string ItemGroupName;                       // prefix of the save and remote keys
    std::vector<std::shared_ptr<Unlockable>> items;  // offer order
    std::shared_ptr<Unlockable> SellectedItem;       // the equipped item
    std::int32_t LastUnlocked = -1;                  // highest index selected since loading
    Action<> SellectItemAction;                      // after every selection

    // Selects `item` (an item of this group), unlocking and reporting it first if the player
    // did not own it yet, then runs SellectItemAction and saves the group.
    void SellectItem(const std::shared_ptr<Unlockable>& item);
    // Writes the group record, indented, under ItemGroupName + "_Save".
    void SaveGroup() const;
    // Applies the remote values, takes ownership from the save (matched by `Id`) and selects the
    // saved item, or the first item when there is no save.
    void LoadGroup();
    // When `item` is a lift object and the remote value is set, the group becomes the remote
    // list: the named lift objects in remote order with the remote `Cost` and `MuscleGain`.
    void LoadRemote(const std::shared_ptr<Unlockable>& item);

    // The store key of the group's saved record.
    std::string SaveKey() const { return ItemGroupName + "_Save"; }
    // The first item whose `Id` is `id`, or nullptr.
    std::shared_ptr<Unlockable> FindItem(std::string_view id) const;

  private:
    // While the group loads, its first selection is a gift of a new game, not a purchase the
    // player hears.
    bool loading_ = false;
};

}  // namespace bq
