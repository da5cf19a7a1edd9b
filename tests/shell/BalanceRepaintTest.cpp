#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "progress/GameEconomy.h"
#include "shell/MenuFixture.h"

namespace ashfront {
namespace {

using testing::MenuFixture;

constexpr const char* kMenuCash = "Canvas/menuScreen/Header/CashChip/menuCashText";
constexpr const char* kShopCash = "Canvas/inventoryScreen/Header/invCashTextChip/invCashText";

class BalanceRepaintTest : public ::testing::Test, public MenuFixture {
protected:
    GameEconomy& ledger() { return *GameEconomy::instance; }
};

TEST_F(BalanceRepaintTest, EveryLedgerWriteRepaintsEveryHeaderThatShowsItAtOnce) {
    struct Case {
        const char* write;
        std::function<void(GameEconomy&)> act;
        std::vector<std::string> labels;
        const char* text;
    };
    const Case cases[] = {
        {"cash", [](GameEconomy& l) { l.AddCash(7); },
         {kMenuCash, "Canvas/medalScreen/Header/questCashTextChip/questCashText",
          "Canvas/scoreScreen/scoreCashTextRow/scoreCashText", kShopCash},
         "7"},
        {"medals", [](GameEconomy& l) { l.SubtractMedal(2); },
         {"Canvas/menuScreen/Header/MedalChip/menuMedalText", "Canvas/medalScreen/Header/questMedalTextChip/questMedalText",
          "Canvas/scoreScreen/scoreMedalTextRow/scoreMedalText", "Canvas/inventoryScreen/Header/invMedalTextChip/invMedalText"},
         "-2"},
        {"stars", [](GameEconomy& l) { l.AddStar(4); }, {"Canvas/menuScreen/Header/StarChip/menuStarsText"}, "4/105 "},
        {"health packs", [](GameEconomy& l) { l.AddHealthPack(3); },
         {"Canvas/medalScreen/Header/questHealthTextChip/questHealthText",
          "Canvas/inventoryScreen/Header/invHealthTextChip/invHealthText"},
         "3"},
        {"grenades", [](GameEconomy& l) { l.AddGrenade(9); },
         {"Canvas/inventoryScreen/Header/invGernadeTextChip/invGernadeText"}, "9"},
        {"armour", [](GameEconomy& l) { l.SubtractArmor(1); },
         {"Canvas/inventoryScreen/Header/invArmorTextChip/invArmorText"}, "-1"},
    };
    OpenMenu();
    ASSERT_EQ(ShowingPanels(), "menuScreen");
    for (const Case& c : cases) {
        c.act(ledger());
        // No frame runs and no screen is opened: the label reads right as soon as it is written.
        for (const std::string& label : c.labels) EXPECT_EQ(Text(label), c.text) << c.write << " on " << label;
    }
    EXPECT_TRUE(game().TakeErrors().empty());
}

TEST_F(BalanceRepaintTest, AMenuThatWasLeftListensNoLongerAndAReloadedOneListensAgain) {
    OpenMenu();
    game().Load("Level");
    game().Step();
    ledger().AddCash(5);  // the old menu's labels are gone: nothing may reach them
    EXPECT_TRUE(game().TakeErrors().empty());

    OpenMenu();
    EXPECT_EQ(Text(kMenuCash), "5");
    ledger().AddCash(1);
    EXPECT_EQ(Text(kMenuCash), "6");
    EXPECT_TRUE(game().TakeErrors().empty());
}

}  // namespace
}  // namespace ashfront
