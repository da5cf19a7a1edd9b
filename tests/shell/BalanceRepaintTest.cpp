/*
 * Writes to the GameEconomy while the fixture's menu scene is open, then reads the labels that
 * show each balance. The first test covers the immediate repaint, the second the "+N" label that
 * travels to the cash balance, the third what happens when the menu scene is left and loaded
 * again. Frames advance only through Step or OpenMenu, so anything checked directly after a write
 * was done inside that write.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "progress/GameEconomy.h"
#include "shell/MenuFixture.h"

namespace ashfront {
namespace {

using testing::MenuFixture;

// Also the parent of the flight: the second test looks for RewardFlight as a child of this label.
constexpr const char* kMenuCash = "Canvas/menuScreen/Header/CashChip/menuCashText";
constexpr const char* kShopCash = "Canvas/inventoryScreen/Header/invCashTextChip/invCashText";

class BalanceRepaintTest : public ::testing::Test, public MenuFixture {
protected:
    // Looks the instance up on each call instead of keeping a reference, so the third test can use
    // it across scene loads.
    GameEconomy& ledger() { return *GameEconomy::instance; }
};

TEST_F(BalanceRepaintTest, EveryLedgerWriteRepaintsEveryHeaderThatShowsItAtOnce) {
    struct Case {
        const char* write;
        std::function<void(GameEconomy&)> act;
        std::vector<std::string> labels;
        const char* text;
    };
    // The cases share one ledger and run in order, but each writes a different balance that starts
    // at zero, so the expected text is the amount itself: SubtractMedal(2) gives 0 - 2 = "-2".
    // Texts are compared exactly, including the trailing space after the stars. A new case needs a
    // balance no earlier row has written.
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
    // With just menuScreen showing, the labels on the medal, score and inventory screens are
    // hidden, so the loop also proves that hidden headers are repainted.
    ASSERT_EQ(ShowingPanels(), "menuScreen");
    for (const Case& c : cases) {
        c.act(ledger());
        // No frame runs and no screen is opened: the label reads right as soon as it is written.
        for (const std::string& label : c.labels) EXPECT_EQ(Text(label), c.text) << c.write << " on " << label;
    }
    EXPECT_TRUE(game().TakeErrors().empty());
}

// A payment's "+N" flies from the button pressed to the balance it joins, in real time, and fades
// there; the balance itself reads the new total from the start. A charge sends nothing.
TEST_F(BalanceRepaintTest, APaymentFliesFromThePressedButtonOntoItsBalanceAndGoes) {
    const std::string flight = std::string(kMenuCash) + "/RewardFlight";
    const auto flying = [&] { return game().Get(kMenuCash).FindChild("RewardFlight") != nullptr; };
    OpenMenu();
    GameObject& pressed = game().Get("Canvas/menuScreen/ShopButton");
    // The selected object is what marks the pressed button, so it has to be set before the cash is
    // added.
    game().host().uiSystem().SetSelectedObject(&pressed);
    game().host().shell().SetTimeScale(0.0f);  // a frozen game sees it fly too
    ledger().AddCash(25);
    EXPECT_EQ(Text(kMenuCash), "25");
    ASSERT_TRUE(flying());
    EXPECT_EQ(Text(flight), "+25");
    const auto position = [&] { return game().Component<RectTransform>(flight).anchoredPosition; };
    // The flight hangs under the balance label, so its anchoredPosition is an offset from the
    // balance: it begins at the button's offset and nears zero on landing.
    const auto start = game().host().uiSystem().OffsetBetween(pressed, game().Get(kMenuCash));
    ASSERT_TRUE(start);
    EXPECT_NEAR(position().x, start->x, 0.01f);
    EXPECT_NEAR(position().y, start->y, 0.01f);
    // Were the two close together, the later position checks would pass for a label that never
    // moved.
    ASSERT_GT(std::abs(start->x) + std::abs(start->y), 100.0f) << "the button stands away from the balance";

    const float authored = game().Component<Label>(kMenuCash).color.a;
    // Step runs 1/60 s frames, so 18 of them make 0.3 s. With a quarter of the way left, a start
    // offset of 200 would read about 50.
    game().Step(18);  // 0.3 s: three quarters of the way, eased, and not yet fading
    EXPECT_NEAR(position().x, start->x * 0.25f, 1.0f);
    EXPECT_NEAR(position().y, start->y * 0.25f, 1.0f);
    EXPECT_FLOAT_EQ(game().Component<Label>(flight).color.a, authored);
    // 34 frames in all, about 0.57 s; the alpha must be under a fifth of the balance's own.
    game().Step(16);  // nearly there, and nearly faded
    EXPECT_LT(std::abs(position().x) + std::abs(position().y), 5.0f);
    EXPECT_LT(game().Component<Label>(flight).color.a, authored * 0.2f);
    game().Step(3);
    EXPECT_FALSE(flying()) << "gone once it has landed";
    EXPECT_EQ(Text(kMenuCash), "25");

    ledger().SubtractCash(5);
    EXPECT_FALSE(flying()) << "a charge pays nothing in";
    EXPECT_EQ(Text(kMenuCash), "20");
    EXPECT_TRUE(game().TakeErrors().empty());
}

TEST_F(BalanceRepaintTest, AMenuThatWasLeftListensNoLongerAndAReloadedOneListensAgain) {
    OpenMenu();
    // Switching scenes discards the menu's objects while the ledger lives on, so the 5 added next
    // must still be there when the menu returns.
    game().Load("Level");
    game().Step();
    ledger().AddCash(5);  // the old menu's labels are gone: nothing may reach them
    EXPECT_TRUE(game().TakeErrors().empty());

    OpenMenu();
    // The 5 comes from painting the new menu; the 6 below can only come from the reloaded menu
    // following the ledger again.
    EXPECT_EQ(Text(kMenuCash), "5");
    ledger().AddCash(1);
    EXPECT_EQ(Text(kMenuCash), "6");
    EXPECT_TRUE(game().TakeErrors().empty());
}

}  // namespace
}  // namespace ashfront
