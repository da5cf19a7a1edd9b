/*
 * Opens several stores over one in-memory storage, as the tabs of an origin share theirs, and
 * checks that a store told to give up writes nothing more. The fixture owns the storage and
 * gathers the error lines, so both outlive the stores a test holds. The order matters: the second
 * store is opened after the first has committed and given up, and a third reads back what is left.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "web/BrowserPrefStore.h"
#include "web/TabPrefStore.h"

namespace ashfront {
namespace {

// The storage every tab of the origin shares.
class SharedStorage final : public PageStorage {
public:
    std::optional<std::string> Get(std::string_view name) const override {
        const auto found = items.find(std::string(name));
        return found == items.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    bool Set(std::string_view name, std::string_view text) override {
        items[std::string(name)] = std::string(text);
        return true;
    }

    std::map<std::string, std::string> items;
};

class TabPrefStoreTest : public ::testing::Test {
protected:
    // One tab's store, as the page opens it.
    std::unique_ptr<TabPrefStore> OpenTab() {
        // Only errors are kept, so lines of other levels cannot upset the count the test makes.
        const auto log = [this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors_.emplace_back(line);
        };
        return std::make_unique<TabPrefStore>(
            std::make_unique<BrowserPrefStore>(storage_, log, [] { return std::string("20260101T000000Z"); }), log);
    }

    SharedStorage storage_;
    std::vector<std::string> errors_;
};

TEST_F(TabPrefStoreTest, ATabThatGaveTheGameUpSavesNothingMoreAndSaysSoOnce) {
    auto first = OpenTab();
    first->SetInt("Cash", 50);
    EXPECT_EQ(first->Commit(), std::nullopt) << "the tab holding the game saves";

    first->GiveUp();
    auto second = OpenTab();
    EXPECT_EQ(second->GetInt("Cash", 0), 50) << "the tab taking over reads what the first saved";
    second->SetInt("MusicOnOff", 0);
    EXPECT_EQ(second->Commit(), std::nullopt);

    // Nothing was set since the last commit. An empty result means success, a string is the
    // refusal's reason.
    EXPECT_EQ(first->Commit(), std::nullopt) << "nothing written, nothing refused";
    first->SetInt("Cash", 999);
    EXPECT_EQ(first->GetInt("Cash", 0), 999) << "the game in the first tab still reads its own writes";
    for (int unit = 0; unit < 3; ++unit) {
        const auto refused = first->Commit();
        // Stops the test before an empty result is dereferenced below.
        ASSERT_NE(refused, std::nullopt);
        EXPECT_NE(refused->find("another tab"), std::string::npos) << *refused;
    }
    ASSERT_EQ(errors_.size(), 1u) << "one line for every refused unit";
    EXPECT_NE(errors_[0].find("another tab has taken the game over"), std::string::npos) << errors_[0];

    const auto reopened = OpenTab();
    // The defaults, 0 here and 1 below, differ from the saved 50 and 0, so a lost key cannot pass
    // for a kept one.
    EXPECT_EQ(reopened->GetInt("Cash", 0), 50);
    EXPECT_EQ(reopened->GetInt("MusicOnOff", 1), 0) << "the second tab's change stands";
}

}  // namespace
}  // namespace ashfront
