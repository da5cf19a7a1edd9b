/*
 * Drives the shop screen through the menu fixture and checks what it paints, stores and logs. A
 * test writes the starting balances, owned weapons and cursor as preferences, opens the shop, then
 * taps rows or buttons and reads back both the preferences and the texts. The stored values have
 * to be in place before the shop opens, since opening it reads the cursor and may equip the weapon
 * there. Rows and the detail panel show the same weapon state, so several tests check the two
 * together.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/MenuFixture.h"

namespace ashfront {
namespace {

using testing::MenuFixture;

constexpr const char* kDetail = "Canvas/inventoryScreen/Detail/";
constexpr const char* kPopUpOk = "/Panel/OkButton";

// The fixture's weapons: 0 carbine (primary, free), 1 pistol (secondary, free), 2 rifle (primary,
// 100 cash, slot 7), 3 revolver (secondary, 5 medals, slot 2), 4 sniper (primary, 12 medals).
class ShopScreenTest : public ::testing::Test, public MenuFixture {
protected:
    // The number comes twice because the row's holder and the object inside it bear the same name;
    // the inner one takes the tap and holds the texts.
    std::string Row(int item) {
        return "Canvas/inventoryScreen/inventoryContent/" + std::to_string(item) + "/" + std::to_string(item);
    }
    std::string Detail(const std::string& name) { return kDetail + name; }
    void Own(int item) { prefs().SetInt("ItemBuyStatus" + std::to_string(item), 1); }
    // The cursor is stored first because the menu reads it on opening. The fatal check at the end
    // leaves only this helper when it fails, so the calling test would still run on.
    void OpenShop(int cursor) {
        prefs().SetInt("LastWeaponSelectInInventory", cursor);
        OpenMenu();
        menu().GoToInventoryScreen(0);
        ASSERT_EQ(ShowingPanels(), "inventoryScreen guns");
    }
    float Fill(const std::string& bar) { return game().Component<Image>(Detail(bar)).fillAmount(); }
};

// The negative cash and the largest int armor must appear digit for digit, neither clamped nor
// shortened.
TEST_F(ShopScreenTest, TheDetailShowsTheWeaponUnderTheCursorInTheShopsFormats) {
    prefs().SetInt("Cash", -5);
    prefs().SetInt("Armor", 2147483647);
    OpenShop(2);
    EXPECT_EQ(Text("Canvas/inventoryScreen/Header/invCashTextChip/invCashText"), "-5");
    EXPECT_EQ(Text("Canvas/inventoryScreen/Header/invArmorTextChip/invArmorText"), "2147483647");
    EXPECT_EQ(Text(Detail("gunHeading")), "Rifle");
    EXPECT_EQ(Text(Detail("gunTitle")), "Rifle");
    EXPECT_EQ(Text(Detail("gunDescription")), "Rifle description.");
    // The rifle's own figures: a rest scatter of 0.25 degrees, a shot each 0.2 s against the
    // carbine's 0.1 s, 2.5 s to reload and 30 rounds. The bars are shares of the catalogue's most:
    // the sniper's 95% accuracy and 3.6 s reload, and a magazine of 30.
    EXPECT_EQ(Text(Detail("Stats/accuracyRow/accuracy")), "ACCURCAY       80%");
    EXPECT_EQ(Text(Detail("Stats/fireRateRow/fireRate")), "FIRE RATE       50%");
    EXPECT_EQ(Text(Detail("Stats/reloadTimeRow/reloadTime")), "Reload Time     2.5s");
    EXPECT_EQ(Text(Detail("Stats/magazineRow/magazine")), "Magezine         30");
    // The bar is not the printed percentage: 80% against the best 95% fills about 0.84 of it,
    // while the text still says 80%.
    EXPECT_FLOAT_EQ(Fill("Stats/accuracyRow/accImageBack/accImage"), 80.0f / 95.0f);
    EXPECT_FLOAT_EQ(Fill("Stats/fireRateRow/fireImageBack/fireImage"), 0.5f);
    EXPECT_FLOAT_EQ(Fill("Stats/reloadTimeRow/reloadImageBack/reloadImage"), 2.5f / 3.6f);
    EXPECT_FLOAT_EQ(Fill("Stats/magazineRow/magaImageBack/magaImage"), 1.0f) << "the largest magazine fills its bar";
    EXPECT_TRUE(Shown(Detail("Price/gunPriceCashIcon")));
    EXPECT_FALSE(Shown(Detail("Price/gunPriceMedalIcon")));
    EXPECT_EQ(Text(Detail("Price/gunPriceValue")), "100");
    EXPECT_TRUE(Shown(Detail("gunBuyButton")));
    EXPECT_FALSE(Shown(Detail("gunUseButton")));
    EXPECT_FALSE(Shown(Detail("gunTypeInfo")));
    // Just one of the five models may show, the one whose number matches the cursor.
    for (int n = 0; n < 5; ++n) EXPECT_EQ(Shown("Canvas/guns/gun3dmodel" + std::to_string(n)), n == 2) << n;

    // Rows: every weapon for sale, each with its own currency's icon.
    EXPECT_EQ(Text(Row(4) + "/Title/Text"), "Sniper");
    EXPECT_EQ(Text(Row(4) + "/BuyInfo/AmountText"), "12");
    EXPECT_TRUE(Shown(Row(4) + "/BuyInfo/MedalImage"));
    EXPECT_FALSE(Shown(Row(4) + "/BuyInfo/CashImage"));
    EXPECT_TRUE(Shown(Row(2) + "/BuyInfo/CashImage"));
    EXPECT_FALSE(Shown(Row(2) + "/SelectInfo"));

    // A tap on a row moves the stored cursor and repaints the detail at once. The sniper sets the
    // catalogue's best accuracy, so its bar is 95 / 95, full.
    ASSERT_TRUE(Tap(Row(4)));
    EXPECT_EQ(prefs().GetInt("LastWeaponSelectInInventory", -1), 4);
    EXPECT_EQ(Text(Detail("gunTitle")), "Sniper");
    EXPECT_EQ(Text(Detail("Stats/accuracyRow/accuracy")), "ACCURCAY       95%");
    EXPECT_FLOAT_EQ(Fill("Stats/accuracyRow/accImageBack/accImage"), 1.0f);
    EXPECT_EQ(Text(Detail("Stats/magazineRow/magazine")), "Magezine         5");
    EXPECT_TRUE(Shown(Detail("Price/gunPriceMedalIcon")));
    EXPECT_FALSE(Shown(Detail("Price/gunPriceCashIcon")));
}

// With five weapons, the step after 4 is 0 and the step before 0 is 4; each press both stores the
// new cursor and repaints the detail.
TEST_F(ShopScreenTest, NextAndPreviousWrapAroundTheCatalogue) {
    OpenShop(4);
    ASSERT_TRUE(Tap(Detail("NextButton")));
    EXPECT_EQ(prefs().GetInt("LastWeaponSelectInInventory", -1), 0);
    EXPECT_EQ(Text(Detail("gunTitle")), "Carbine");
    ASSERT_TRUE(Tap(Detail("PreviousButton")));
    EXPECT_EQ(prefs().GetInt("LastWeaponSelectInInventory", -1), 4);
    EXPECT_EQ(Text(Detail("gunTitle")), "Sniper");
}

// The balance equals the price, so 100 - 100 leaves 0: a purchase needs no cash beyond the price
// itself.
TEST_F(ShopScreenTest, ExactCashBuysAndEquipsWithTheSuccessPopUpOverTheShop) {
    prefs().SetInt("Cash", 100);
    prefs().SetInt("SecondaryWeapon", 1);
    OpenShop(2);
    ASSERT_TRUE(Tap(Detail("gunBuyButton")));
    EXPECT_EQ(prefs().GetInt("Cash", -1), 0);
    EXPECT_EQ(prefs().GetInt("ItemBuyStatus2", 0), 1);
    // Equipping writes two keys: the weapon's catalogue index, 2, and its slot, 7. They must
    // change together, or the shop and the stored slot would speak of different guns.
    EXPECT_EQ(prefs().GetInt("PrimaryWeapon", -1), 2);
    EXPECT_EQ(prefs().GetInt("RFPSPrimaryWeapon", -1), 7);
    // The rifle is a primary, so the secondary stored before the purchase stays.
    EXPECT_EQ(prefs().GetInt("SecondaryWeapon", -1), 1);
    EXPECT_EQ(ShowingPanels(), "inventoryScreen popUpSuccessfulScreen guns");
    EXPECT_EQ(Text("Canvas/inventoryScreen/Header/invCashTextChip/invCashText"), "0");
    EXPECT_EQ(Text(Row(2) + "/SelectInfo/InfoText"), "Primary");
    EXPECT_TRUE(Shown(Detail("gunTypeInfo")));
    EXPECT_EQ(Text(Detail("gunTypeInfo/Text")), "Primary");

    // Nothing under the pop-up takes a press until it is closed.
    EXPECT_FALSE(Tap(Detail("NextButton")));
    // The cursor has not moved, which shows that the refused tap had no effect behind the pop-up.
    EXPECT_EQ(prefs().GetInt("LastWeaponSelectInInventory", -1), 2);
    ASSERT_TRUE(Tap(std::string("Canvas/popUpSuccessfulScreen") + kPopUpOk));
    EXPECT_EQ(ShowingPanels(), "inventoryScreen guns");
}

// Each balance is one below the price, 99 of 100 cash and then 4 of 5 medals, the nearest values
// that must still be refused.
TEST_F(ShopScreenTest, AShortBalanceShowsTheFailurePopUpAndChangesNothing) {
    struct Case {
        int item;
        const char* balance;
        const char* line;
    };
    for (const Case& shortOf : {Case{2, "Cash", "Cash Is Low"}, Case{3, "Medal", "Medal Is Low"}}) {
        SCOPED_TRACE(shortOf.line);
        const int price = shortOf.item == 2 ? 100 : 5;
        prefs().SetInt(shortOf.balance, price - 1);
        OpenShop(shortOf.item);
        // Drops the lines logged while the shop opened, so the comparison below sees only what the
        // purchase attempt logs.
        game().TakeLines(LogLevel::Info);
        ASSERT_TRUE(Tap(Detail("gunBuyButton")));
        EXPECT_EQ(prefs().GetInt(shortOf.balance, -1), price - 1);
        EXPECT_EQ(prefs().GetInt("ItemBuyStatus" + std::to_string(shortOf.item), 0), 0);
        EXPECT_EQ(ShowingPanels(), "inventoryScreen popUpFaildScreen guns");
        EXPECT_EQ(game().TakeLines(LogLevel::Info), std::vector<std::string>{shortOf.line});
        ASSERT_TRUE(Tap(std::string("Canvas/popUpFaildScreen") + kPopUpOk));
        EXPECT_EQ(ShowingPanels(), "inventoryScreen guns");
    }
}

TEST_F(ShopScreenTest, UseEquipsAnOwnedWeaponUnderItsTypeAndTheOneItReplacesShowsUse) {
    for (int item : {0, 1, 3}) Own(item);
    OpenShop(0);
    // The tap only moves the cursor to the revolver. It is not equipped yet, which is why its row
    // still offers Use.
    ASSERT_TRUE(Tap(Row(3)));
    // No secondary stored: the first secondary gun counts as equipped.
    EXPECT_EQ(Text(Row(0) + "/SelectInfo/InfoText"), "Primary");
    EXPECT_EQ(Text(Row(1) + "/SelectInfo/InfoText"), "Secondary");
    EXPECT_EQ(Text(Row(3) + "/SelectInfo/InfoText"), "Use");
    EXPECT_FALSE(Shown(Row(3) + "/BuyInfo"));
    EXPECT_TRUE(Shown(Detail("gunUseButton")));
    EXPECT_FALSE(Shown(Detail("gunBuyButton")));
    EXPECT_FALSE(Shown(Detail("gunTypeInfo")));

    ASSERT_TRUE(Tap(Detail("gunUseButton")));
    // The revolver is a secondary, so its index 3 and slot 2 go to the secondary pair of keys. The
    // pistol, though still owned, then falls back to Use.
    EXPECT_EQ(prefs().GetInt("SecondaryWeapon", -1), 3);
    EXPECT_EQ(prefs().GetInt("RFPSSecondaryWeapon", -1), 2);
    EXPECT_EQ(prefs().GetInt("PrimaryWeapon", -1), 0) << "the primary is left alone";
    EXPECT_EQ(Text(Row(3) + "/SelectInfo/InfoText"), "Secondary");
    EXPECT_EQ(Text(Row(1) + "/SelectInfo/InfoText"), "Use");
    EXPECT_EQ(Text(Detail("gunTypeInfo/Text")), "Secondary");
    EXPECT_FALSE(Shown(Detail("gunUseButton")));
}

TEST_F(ShopScreenTest, StartingTheMenuEquipsTheCursorWeaponOnlyWhenItIsOwned) {
    prefs().SetInt("PrimaryWeapon", 0);
    prefs().SetInt("RFPSPrimaryWeapon", 15);
    OpenShop(4);  // the sniper, not owned
    // Weapon 4 is under the cursor but not owned, so both stored primary values must come through
    // the opening untouched.
    EXPECT_EQ(prefs().GetInt("PrimaryWeapon", -1), 0);
    EXPECT_EQ(prefs().GetInt("RFPSPrimaryWeapon", -1), 15);
    EXPECT_TRUE(Shown(Detail("gunBuyButton")));

    // Ownership is stored before the shop is opened again, because the equipping happens during
    // the opening and not on a tap.
    Own(2);
    OpenShop(2);
    EXPECT_EQ(prefs().GetInt("PrimaryWeapon", -1), 2);
    EXPECT_EQ(prefs().GetInt("RFPSPrimaryWeapon", -1), 7);
}

TEST_F(ShopScreenTest, ACursorOutsideTheCatalogueReadsAsTheNearestWeapon) {
    OpenShop(99);
    EXPECT_EQ(Text(Detail("gunTitle")), "Sniper");
    EXPECT_TRUE(game().TakeErrors().empty());
    // The bad cursor is reported as a warning and not as an error.
    EXPECT_FALSE(game().TakeLines(LogLevel::Warning).empty());
    // Next counts from the weapon shown, 4, and so wraps to 0; the stored 99 plays no part in the
    // step.
    ASSERT_TRUE(Tap(Detail("NextButton")));
    EXPECT_EQ(prefs().GetInt("LastWeaponSelectInInventory", -1), 0);
}

}  // namespace
}  // namespace ashfront
