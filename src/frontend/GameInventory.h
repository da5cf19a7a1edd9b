#pragma once

#include <vector>

#include "content/InventoryInformation.h"
#include "platform/objects/Behaviour.h"
#include "platform/objects/SingleInstance.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// The weapon shop: the weapon catalogue, browsing with a cursor, buying with cash or medals and
// equipping owned guns as the primary or secondary weapon. A weapon's item number is its
// position in the catalogue; everything else lives in the store.
class GameInventory : public Behaviour, public SingleInstance<GameInventory> {
public:
    std::vector<InventoryGame::InventoryInformation> allInventoryInformation;

    void Awake() override { ClaimSceneInstance(*this); }
    void Start() override { CreatGameInventory(); }

    void CreatGameInventory();
    void JustUpdateWeaponStatus();
    void NextInventoryWeapon();
    void PreviousInventoryWeapon();
    void ItemBuyFromInventory();
    void ItemUseFromInventory() { UpdateSecondaryPrimaryUse(); }
    void UpdateSecondaryPrimaryUse();

    int PrimaryWeaponIndex() const { return FirstOfType(gunType::Primary); }
    int SecondaryWeaponIndex() const { return FirstOfType(gunType::Secondary); }
    const InventoryGame::InventoryInformation& getSelectedInventoryInformation(int n) const;

    // The item under the browse cursor, within the catalogue.
    int CursorItem() const;
    bool IsOwned(int n) const;
    // Equipped as the primary or the secondary gun, counting the catalogue's first gun of each
    // type as equipped while nothing is stored.
    bool IsEquipped(int n) const;

    static void Reflect(TypeBuilder<GameInventory>& type);

private:
    int FirstOfType(gunType type) const;
    void RefreshRows();
    void ShowPurchasePopUp(bool succeeded);
};

}  // namespace ashfront
