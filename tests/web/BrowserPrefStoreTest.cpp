/*
 * Runs BrowserPrefStore over a map that stands in for the page's storage. Each Open builds a new
 * store on the same map, so a second store sees just what an earlier one committed, as a reloaded
 * page would. The tests cover the round trip of values, damaged content, the limits of the number
 * types and a storage that refuses writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "web/BrowserPrefStore.h"

namespace ashfront {
namespace {

// The page's storage as a map, which can be told to refuse writes as a full quota does.
class FakePageStorage final : public PageStorage {
public:
    // An absent name answers nullopt, which keeps it apart from an item stored as an empty text.
    std::optional<std::string> Get(std::string_view name) const override {
        const auto found = items.find(std::string(name));
        return found == items.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    bool Set(std::string_view name, std::string_view text) override {
        // A refused write leaves the old item untouched, so the last committed text can still be
        // read.
        if (refuse) return false;
        items[std::string(name)] = std::string(text);
        return true;
    }

    std::map<std::string, std::string> items;
    bool refuse = false;
};

class BrowserPrefStoreTest : public ::testing::Test {
protected:
    // Error lines are collected and other levels ignored. The clock is fixed so that the name of a
    // set-aside copy can be predicted. The store refers back to this fixture's storage and error
    // list.
    std::unique_ptr<BrowserPrefStore> Open() {
        return std::make_unique<BrowserPrefStore>(
            storage_, [this](LogLevel level, std::string_view line) { if (level == LogLevel::Error) errors_.emplace_back(line); },
            [] { return std::string("20260101T000000Z"); });
    }

    FakePageStorage storage_;
    std::vector<std::string> errors_;
};

TEST_F(BrowserPrefStoreTest, ACommittedUnitIsInTheStorageWhenItReturnsAndReadsBackBitForBit) {
    // One third has no finite binary form, so the exact comparison after reopening fails if the
    // value lost digits on the way.
    const float third = 1.0f / 3.0f;
    {
        auto store = Open();
        store->SetInt("Cash", 50);
        store->SetFloat("ShotAccuracy", third);
        store->SetFloat("Negative zero", -0.0f);
        store->SetString("GameAdAppUrl_1", "https://example.com/app?id=\"a\"");
        // Set and deleted within one unit, so the commit must leave no trace of it.
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
        // A second store is opened while the first still holds its changes, and must find nothing.
        EXPECT_EQ(Open()->GetInt("Cash", 0), 0) << "nothing reaches the storage before the commit";
        EXPECT_EQ(store->Commit(), std::nullopt);
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Cash", 0), 50);
    EXPECT_EQ(reopened->GetFloat("ShotAccuracy", 0.0f), third);
    // The sign needs its own check, because -0.0f == 0.0f holds and an equality test would accept
    // a lost sign.
    EXPECT_TRUE(std::signbit(reopened->GetFloat("Negative zero", 1.0f)));
    EXPECT_EQ(reopened->GetString("GameAdAppUrl_1", ""), "https://example.com/app?id=\"a\"");
    EXPECT_FALSE(reopened->HasKey("Gone"));
    // A key read as another type than it holds gives the reader's default.
    EXPECT_EQ(reopened->GetFloat("Cash", 7.5f), 7.5f);
    // Cash, ShotAccuracy, Negative zero and GameAdAppUrl_1 remain; Gone was deleted.
    EXPECT_EQ(reopened->Dump().size(), 4u);
    EXPECT_EQ(errors_, std::vector<std::string>{});
}

TEST_F(BrowserPrefStoreTest, ADamagedStoreIsMovedAsideWithAnErrorLineAndTheGameStartsAfresh) {
    // Each text breaks one rule. The wide integers lie just past the 32-bit range at either end,
    // and 4294967346 is 2^32 + 50, which would pass for a plausible 50 if it were cut to 32 bits.
    // Floats are stored as their bit pattern in an unsigned 32-bit integer, so 4294967296, -1, 0.5
    // and a quoted number are all refused.
    const std::vector<std::string> damaged = {
        "{\"application\": broken",                                                          // not JSON
        "[1, 2, 3]",                                                                         // not an object
        R"({"application": "com.other.game", "schema": 1, "values": {}})",                   // another game's
        R"({"application": "com.velmarin.ashfront", "schema": 2, "values": {}})",            // another schema
        R"({"application": "com.velmarin.ashfront", "schema": 1, "values": {"Cash": ["int", "50"]}})",  // a bad row
        R"({"application": "com.velmarin.ashfront", "schema": 1, "values": {"Cash": ["long", 50]}})",
        // Numbers that would not read back as they were written: too wide, or no float's bits.
        R"({"application": "com.velmarin.ashfront", "schema": 1, "values": {"Cash": ["int", 2147483648]}})",
        R"({"application": "com.velmarin.ashfront", "schema": 1, "values": {"Cash": ["int", -2147483649]}})",
        R"({"application": "com.velmarin.ashfront", "schema": 1, "values": {"Cash": ["int", 4294967346]}})",
        R"({"application": "com.velmarin.ashfront", "schema": 1, "values": {"Cash": ["int", 50.0]}})",
        R"({"application": "com.velmarin.ashfront", "schema": 1, "values": {"Aim": ["float", 4294967296]}})",
        R"({"application": "com.velmarin.ashfront", "schema": 1, "values": {"Aim": ["float", -1]}})",
        R"({"application": "com.velmarin.ashfront", "schema": 1, "values": {"Aim": ["float", 0.5]}})",
        R"({"application": "com.velmarin.ashfront", "schema": 1, "values": {"Aim": ["float", "0.5"]}})",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // Replaces the whole map, so the copy set aside in the previous round cannot satisfy this
        // one; the error list is cleared for the same reason.
        storage_.items = {{std::string(BrowserPrefStore::kStorageName), text}};
        errors_.clear();
        auto store = Open();
        EXPECT_TRUE(store->Dump().empty());
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("moved aside as ashfront.prefs.corrupt-20260101T000000Z"), std::string::npos) << errors_[0];
        // The damaged text must survive unchanged under the new name, so nothing the player had is
        // thrown away.
        EXPECT_EQ(storage_.items["ashfront.prefs.corrupt-20260101T000000Z"], text);
        // Setting the text aside must leave the store usable: a new value is committed and then
        // read by another store.
        store->SetInt("Cash", 50);
        EXPECT_EQ(store->Commit(), std::nullopt);
        EXPECT_EQ(Open()->GetInt("Cash", 0), 50) << "the fresh store saves";
    }
}

TEST_F(BrowserPrefStoreTest, TheWidestStoredNumbersReadBackAsTheyAre) {
    // These sit exactly on the limits that the damaged rows overstep by one: 2147483647 and
    // -2147483648 for integers, 4294967295 for a float's bits.
    storage_.items = {{std::string(BrowserPrefStore::kStorageName),
                       R"({"application": "com.velmarin.ashfront", "schema": 1, "values": {)"
                       R"("Most": ["int", 2147483647], "Least": ["int", -2147483648], "AllBits": ["float", 4294967295]}})"}};
    const auto store = Open();
    EXPECT_EQ(store->GetInt("Most", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->GetInt("Least", 0), std::numeric_limits<std::int32_t>::min());
    const float allBits = store->GetFloat("AllBits", 0.0f);
    std::uint32_t bits = 0;
    // With every bit set the float is a NaN, which compares unequal even to itself, so the bits
    // are copied out and compared as an integer.
    std::memcpy(&bits, &allBits, sizeof bits);
    EXPECT_EQ(bits, 0xFFFFFFFFu);
    EXPECT_EQ(errors_, std::vector<std::string>{});
}

TEST_F(BrowserPrefStoreTest, AUnitThePageRefusesIsLoggedOnceKeptForTheSessionAndSavedLater) {
    auto store = Open();
    store->SetInt("Cash", 50);
    EXPECT_EQ(store->Commit(), std::nullopt);
    // From here the storage holds Cash 50 while the session moves on to Cash 75 and Medal 5.
    storage_.refuse = true;
    store->SetInt("Cash", 75);
    store->SetInt("Medal", 5);
    EXPECT_NE(store->Commit(), std::nullopt);
    // A second failed commit reports failure again but adds no second error line, which the count
    // of one below confirms.
    EXPECT_NE(store->Commit(), std::nullopt);
    // The session goes on with its own value although the page did not take it.
    EXPECT_EQ(store->GetInt("Cash", 0), 75);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("refused"), std::string::npos);
    EXPECT_EQ(Open()->GetInt("Cash", 0), 50) << "what reached the storage before stands";
    storage_.refuse = false;
    // Neither value is set again before this commit, so both must have been kept from the refused
    // one.
    EXPECT_EQ(store->Commit(), std::nullopt) << "the refused unit goes whole at the next commit";
    const auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Cash", 0), 75);
    EXPECT_EQ(reopened->GetInt("Medal", 0), 5);
}

}  // namespace
}  // namespace ashfront
