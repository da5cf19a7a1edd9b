/*
 * Builds a shop row for each catalogue weapon, then turns button presses into changes in the
 * preference store and repaints from what is stored. The stored browse cursor links the steps: a
 * row press or a step forward or back moves it, and buying and equipping act on the weapon it
 * points at. The same number serves as catalogue position, row position, row name and part of the
 * ownership key, so these must stay in step. UpdateUI::instance has to be set before the rows are
 * built.
 */
#include "frontend/GameInventory.h"

#include <stdexcept>
#include <string>

#include "frontend/PressedRow.h"
#include "frontend/StoredIndex.h"
#include "platform/services/AppShell.h"
#include "platform/services/Host.h"
#include "platform/services/ObjectRuntime.h"
#include "platform/services/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progress/GameEconomy.h"
#include "progress/StaticKey.h"
#include "shell/AudioClipFiles.h"
#include "shell/Menu.h"
#include "shell/UpdateUI.h"

namespace ashfront {

namespace {

// For parts a row cannot do without: a missing one throws with the row's name and the path, so a
// broken template shows up by name and not as a null access.
GameObject& RequireChild(GameObject& parent, std::string_view path) {
    GameObject* child = parent.FindChild(path);
    if (!child) throw std::runtime_error("the weapon row \"" + parent.name() + "\" has no \"" + std::string(path) + "\"");
    return *child;
}

void SetText(GameObject& object, std::string_view text) {
    if (auto* label = object.GetComponent<Label>()) label->SetText(text);
}

}  // namespace

void GameInventory::Reflect(TypeBuilder<GameInventory>& type) {
    type.Field("allInventoryInformation", &GameInventory::allInventoryInformation)
        .Method("JustUpdateWeaponStatus", &GameInventory::JustUpdateWeaponStatus)
        .Method("NextInventoryWeapon", &GameInventory::NextInventoryWeapon)
        .Method("PreviousInventoryWeapon", &GameInventory::PreviousInventoryWeapon)
        .Method("ItemBuyFromInventory", &GameInventory::ItemBuyFromInventory)
        .Method("ItemUseFromInventory", &GameInventory::ItemUseFromInventory)
        .Method("UpdateSecondaryPrimaryUse", &GameInventory::UpdateSecondaryPrimaryUse);
}

// The bounds check is at()'s: a negative n becomes a huge unsigned value in the cast, so it throws
// std::out_of_range just as a number past the end does.
const InventoryGame::InventoryInformation& GameInventory::getSelectedInventoryInformation(int n) const {
    return allInventoryInformation.at(static_cast<std::size_t>(n));
}

// The answer 0 means either that the first gun matches or that no gun of this type exists, so a
// caller cannot tell the two apart by the number.
int GameInventory::FirstOfType(gunType type) const {
    for (std::size_t n = 0; n < allInventoryInformation.size(); ++n)
        if (allInventoryInformation[n].gunType == type) return static_cast<int>(n);
    return 0;
}

int GameInventory::CursorItem() const {
    return StoredIndex::Read(host(), StaticKey::LastWeaponSelectInInventory, allInventoryInformation.size());
}

// A key with nothing stored reads as 0, not owned. The key is made from the catalogue position, so
// reordering the catalogue would hand the flag of one gun to another.
bool GameInventory::IsOwned(int n) const {
    return host().prefs().GetInt(StaticKey::NumberedKey(StaticKey::ItemBuyStatus, n), 0) != 0;
}

// The fallback is only passed to the read and never written. In a catalogue of primary, secondary,
// primary with nothing stored, items 0 and 1 count as equipped and item 2 does not.
bool GameInventory::IsEquipped(int n) const {
    const PrefStore& prefs = host().prefs();
    return prefs.GetInt(StaticKey::PrimaryWeapon, PrimaryWeaponIndex()) == n ||
           prefs.GetInt(StaticKey::SecondaryWeapon, SecondaryWeaponIndex()) == n;
}

void GameInventory::CreatGameInventory() {
    UpdateUI& screen = *UpdateUI::instance;
    for (std::size_t n = 0; n < allInventoryInformation.size(); ++n) {
        const auto& item = allInventoryInformation[n];
        const std::string name = std::to_string(n);
        GameObject& row = host().objects().Instantiate(*screen.inventoryRef, screen.inventoryContent.get());
        row.SetName(name);
        // The button is looked up under its template name first, then renamed to the item number;
        // RefreshRows later finds it by that number.
        GameObject& rowButton = RequireChild(row, "Inventory");
        rowButton.SetName(name);
        if (auto* button = rowButton.GetComponent<Button>())
            button->AddListener("GameInventory.JustUpdateWeaponStatus", [self = Ref<GameInventory>(*this)] {
                // The reference is tested at the time of the press, so a press with no shop behind
                // it does nothing.
                if (self) self->JustUpdateWeaponStatus();
            });
        if (auto* icon = RequireChild(rowButton, "ItemIcon").GetComponent<Image>()) {
            icon->picture = item.inventorySprite;
            icon->SetNativeSize();
        }
        SetText(RequireChild(rowButton, "Title/Text"), item.inventoryTitle);
        SetText(RequireChild(rowButton, "BuyInfo/AmountText"), std::to_string(item.inventoryPrice));
        // The currency images are only switched on here, never off, so the row template has to
        // start with both hidden for a row to show a single currency.
        if (item.buyingType == buyingType::Cash) RequireChild(rowButton, "BuyInfo/CashImage").SetActive(true);
        if (item.buyingType == buyingType::Medal) RequireChild(rowButton, "BuyInfo/MedalImage").SetActive(true);
    }
    // Runs once all rows exist, since it refreshes them. It also equips the gun under the stored
    // cursor if that gun is owned.
    UpdateSecondaryPrimaryUse();
}

// Moves the cursor and equips nothing; a press that gives no row number leaves the cursor where it
// was, though the click is still heard.
void GameInventory::JustUpdateWeaponStatus() {
    AudioClipFiles::instance->PlayUIButtonSound();
    const auto item = PressedRow::Index(host());
    if (!item) return;
    host().prefs().SetInt(StaticKey::LastWeaponSelectInInventory, *item);
    UpdateUI::instance->GameInventoryScreenUI();
}

void GameInventory::NextInventoryWeapon() {
    const int count = static_cast<int>(allInventoryInformation.size());
    const int next = CursorItem() + 1;
    // Wraps at the end: with 5 weapons and the cursor on 4, next is 5, past the last index 4, so 0
    // is stored.
    host().prefs().SetInt(StaticKey::LastWeaponSelectInInventory, next > count - 1 ? 0 : next);
    UpdateUI::instance->GameInventoryScreenUI();
}

void GameInventory::PreviousInventoryWeapon() {
    const int count = static_cast<int>(allInventoryInformation.size());
    const int previous = CursorItem() - 1;
    // Wraps at the start: with 5 weapons and the cursor on 0, previous is -1, so 4 is stored.
    host().prefs().SetInt(StaticKey::LastWeaponSelectInInventory, previous < 0 ? count - 1 : previous);
    UpdateUI::instance->GameInventoryScreenUI();
}

void GameInventory::UpdateSecondaryPrimaryUse() {
    PrefStore& prefs = host().prefs();
    if (!allInventoryInformation.empty()) {
        const int n = CursorItem();
        const auto& item = allInventoryInformation[static_cast<std::size_t>(n)];
        // Only a gun the player owns is equipped; a cursor left on one for sale changes nothing.
        if (IsOwned(n)) {
            // Each slot is stored as two numbers that must change together: the catalogue
            // position, which IsEquipped compares, and the item's own RFPSWeaponOrderIndex. The
            // other slot keeps its gun.
            if (item.gunType == gunType::Primary) {
                prefs.SetInt(StaticKey::PrimaryWeapon, n);
                prefs.SetInt(StaticKey::RFPSPrimaryWeapon, item.RFPSWeaponOrderIndex);
            } else if (item.gunType == gunType::Secondary) {
                prefs.SetInt(StaticKey::SecondaryWeapon, n);
                prefs.SetInt(StaticKey::RFPSSecondaryWeapon, item.RFPSWeaponOrderIndex);
            }
        }
    }
    // The rows are refreshed even when nothing was equipped, so a repeated call is harmless to
    // them and leaves their labels matching the store.
    RefreshRows();
    UpdateUI::instance->GameInventoryScreenUI();
}

void GameInventory::RefreshRows() {
    GameObject& rows = *UpdateUI::instance->inventoryContent;
    // Stops at the shorter of catalogue and row list. Row c is taken to be item c, which holds as
    // long as rows are added in catalogue order with nothing placed before them.
    for (std::size_t c = 0; c < allInventoryInformation.size() && c < rows.childCount(); ++c) {
        const int item = static_cast<int>(c);
        GameObject& rowButton = RequireChild(rows.child(c), std::to_string(c));
        GameObject& buyInfo = RequireChild(rowButton, "BuyInfo");
        GameObject& selectInfo = RequireChild(rowButton, "SelectInfo");
        if (!IsOwned(item)) {
            buyInfo.SetActive(true);
            selectInfo.SetActive(false);
            continue;
        }
        buyInfo.SetActive(false);
        selectInfo.SetActive(true);
        // An equipped gun shows the name of its type, an owned but idle one shows "Use".
        SetText(RequireChild(selectInfo, "InfoText"), IsEquipped(item) ? EnumName(allInventoryInformation[c].gunType) : "Use");
    }
}

void GameInventory::ItemBuyFromInventory() {
    if (allInventoryInformation.empty()) return;
    const int n = CursorItem();
    const auto& item = allInventoryInformation[static_cast<std::size_t>(n)];
    GameEconomy& ledger = *GameEconomy::instance;
    const int price = item.inventoryPrice;
    // The balance is checked before anything is taken, so a refused purchase changes neither the
    // ledger nor the ownership flag and ends with the failure pop-up.
    if (item.buyingType == buyingType::Cash) {
        if (!ledger.CheckRequiredCash(price)) {
            host().shell().Log("Cash Is Low");
            ShowPurchasePopUp(false);
            return;
        }
        ledger.SubtractCash(price);
    } else if (item.buyingType == buyingType::Medal) {
        if (!ledger.CheckRequiredMedal(price)) {
            host().shell().Log("Medal Is Low");
            ShowPurchasePopUp(false);
            return;
        }
        ledger.SubtractMedal(price);
    } else {
        // A buying type that is neither cash nor medals sells nothing and shows no pop-up.
        return;
    }
    // The flag has to be stored before the next call, which equips only owned guns; in this order
    // a newly bought primary or secondary gun is equipped at once.
    host().prefs().SetInt(StaticKey::NumberedKey(StaticKey::ItemBuyStatus, n), 1);
    UpdateSecondaryPrimaryUse();
    ShowPurchasePopUp(true);
}

void GameInventory::ShowPurchasePopUp(bool succeeded) {
    GameObject* menuObject = host().objects().Find(Menu::kObjectName);
    // A missing menu object and one without a Menu component are treated alike: both lead to the
    // throw below.
    Menu* menu = menuObject ? menuObject->GetComponent<Menu>() : nullptr;
    if (!menu) throw std::runtime_error("the shop finds no \"Menu\" to show its purchase pop-up");
    if (succeeded) menu->GoToPopUpSuccessfulScreen();
    else menu->GoToPopUpFaildScreen();
}

}  // namespace ashfront
