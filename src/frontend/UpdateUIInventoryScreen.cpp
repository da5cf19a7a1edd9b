/*
 * Repaints the inventory screen from the preferences and the shop's cursor item. Balances come
 * first, then the gun's model, texts, stat bars and price, and last the controls that depend on
 * ownership. It only reads the shop's state, so it has to be called again after a purchase, an
 * equip or a cursor move for the screen to follow.
 */
#include <array>
#include <string>
#include <utility>

#include "frontend/GameInventory.h"
#include "frontend/ShopStats.h"
#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"
#include "progress/StaticKey.h"
#include "shell/NumberText.h"
#include "shell/UpdateUI.h"

namespace ashfront {

void UpdateUI::PaintInventoryBalances(const PrefStore& prefs) {
    invMedalText->SetText(NumberText::Decimal(prefs.GetInt(StaticKey::Medal, 0)));
    invCashText->SetText(NumberText::Decimal(prefs.GetInt(StaticKey::Cash, 0)));
    invHealthText->SetText(NumberText::Decimal(prefs.GetInt(StaticKey::HealthPack, 0)));
    invGernadeText->SetText(NumberText::Decimal(prefs.GetInt(StaticKey::Grenade, 0)));
    invArmorText->SetText(NumberText::Decimal(prefs.GetInt(StaticKey::Armor, 0)));
}

void UpdateUI::GameInventoryScreenUI() {
    PaintInventoryBalances(host().prefs());

    const GameInventory& shop = *GameInventory::instance;
    // The balances above are already painted; everything below needs an item to show.
    if (shop.allInventoryInformation.empty()) return;
    const int n = shop.CursorItem();
    // All models go off before one goes on, so the previous item's model does not stay visible
    // beside the new one.
    for (const Ref<GameObject>& model : gun3dmodel)
        if (model) model->SetActive(false);
    // An item without a model of its own, past the list's end or with an empty entry, simply shows
    // none.
    if (static_cast<std::size_t>(n) < gun3dmodel.size() && gun3dmodel[static_cast<std::size_t>(n)])
        gun3dmodel[static_cast<std::size_t>(n)]->SetActive(true);
    mainGunImage->SetNativeSize();

    const auto& item = shop.getSelectedInventoryInformation(n);
    gunHeading->SetText(item.inventoryTitle);
    gunDescription->SetText(item.inventoryDescription);
    gunTitle->SetText(item.inventoryTitle);

    const ShopStats::Rows rows = ShopStats(shop.allInventoryInformation).RowsOf(item);
    // Must keep the order of ShopStats::Rows, since texts and bars are matched by position alone.
    const std::array<std::pair<Ref<Label>, Ref<Image>>, 4> shown{
        {{accuracy, accImage}, {fireRate, fireImage}, {reloadTime, reloadImage}, {magazine, magaImage}}};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        shown[row].first->SetText(rows[row].text);
        shown[row].second->SetFillAmount(rows[row].fill);
    }

    if (item.buyingType == buyingType::Cash) {
        gunPriceCashIcon->gameObject().SetActive(true);
        gunPriceMedalIcon->gameObject().SetActive(false);
    } else if (item.buyingType == buyingType::Medal) {
        gunPriceCashIcon->gameObject().SetActive(false);
        gunPriceMedalIcon->gameObject().SetActive(true);
    }
    gunPriceValue->SetText(NumberText::Decimal(item.inventoryPrice));

    // Buy, use and the type caption exclude each other: an unowned gun offers buy, an equipped one
    // shows its type, and an owned but unequipped one offers use. Each branch sets all three, as
    // the last item may have left any of them on.
    if (!shop.IsOwned(n)) {
        gunBuyButton->SetActive(true);
        gunUseButton->SetActive(false);
        gunTypeInfo->SetActive(false);
    } else if (shop.IsEquipped(n)) {
        gunBuyButton->SetActive(false);
        gunUseButton->SetActive(false);
        gunTypeInfo->SetActive(true);
        if (GameObject* caption = gunTypeInfo->FindChild("Text"))
            if (auto* text = caption->GetComponent<Label>()) text->SetText(EnumName(item.gunType));
    } else {
        gunBuyButton->SetActive(false);
        gunTypeInfo->SetActive(false);
        gunUseButton->SetActive(true);
    }
}

}  // namespace ashfront
