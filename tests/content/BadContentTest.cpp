/*
 * Feeds deliberately broken catalogues to the content reader and checks the text of the FieldError
 * that comes back. A table row pairs the reader for one record type with a file and the opening of
 * the message it must cause, and one parameterised test runs the rows. A separate test puts broken
 * content behind a whole scene, to show that the error still points at the content file and that
 * the failed load leaves no GameData instance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "content/CatalogueReader.h"
#include "content/GameData.h"
#include "content/InventoryInformation.h"
#include "content/QuestsInformation.h"
#include "content/StoryInformation.h"
#include "support/TestHost.h"

// Content that does not fit its records stops the load with the file and the JSON pointer of
// the first value at fault, so an author can go straight to it.
namespace ashfront {
namespace {

const std::filesystem::path kFixture = testing::TestHost::Fixture("bad_content");

// Hides the record type behind one signature, so readers of different types fit the same
// std::function field. The records are dropped; only the exception matters.
template <class Record>
void Read(const std::string& file) {
    testing::ReadCatalogue<Record>(kFixture, file);
}

struct BadContent {
    const char* name;
    std::function<void(const std::string&)> read;
    const char* file;
    const char* expected;  // the start of the error
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing row would show as raw bytes.
void PrintTo(const BadContent& bad, std::ostream* out) { *out << bad.file; }

class BadContentTest : public ::testing::TestWithParam<BadContent> {};

TEST_P(BadContentTest, FailsNamingTheFileAndThePointer) {
    const BadContent& bad = GetParam();
    try {
        bad.read(bad.file);
        // Reached only when the read throws nothing. By default FAIL returns from the test instead
        // of throwing, so the catch below does not swallow it.
        FAIL() << bad.file << " was accepted";
    } catch (const FieldError& error) {
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with(bad.expected)) << message;
    }
}

// Array positions in the pointers count from zero: /0/allLevelInformation/1 is the second level of
// the first story. The lambda at the end makes name the test's suffix, so names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, BadContentTest,
    ::testing::Values(
        BadContent{"MissingField", Read<Story::StoryInformation>, "missing_field.json",
                   "assets/content/missing_field.json: /0/allLevelInformation/1: missing field \"levelSprite\""},
        // The authored names keep their historic spelling; the "corrected" one is not a field.
        BadContent{"UnknownField", Read<Story::StoryInformation>, "unknown_field.json",
                   "assets/content/unknown_field.json: /0/storyStatus: unknown field \"storyStatus\""},
        BadContent{"WrongJsonType", Read<InventoryGame::InventoryInformation>, "wrong_type.json",
                   "assets/content/wrong_type.json: /0/inventoryPrice: expected an integer, found string"},
        BadContent{"UnknownEnumName", Read<InventoryGame::InventoryInformation>, "unknown_enum.json",
                   "assets/content/unknown_enum.json: /1/gunType: unknown name \"Melee\""},
        BadContent{"QuestTargetZero", Read<Quests::QuestsInformation>, "zero_target.json",
                   "assets/content/zero_target.json: /2/target: target must be positive"},
        // No double holds 1e999: the reader itself stops there, and says where.
        BadContent{"NumberBeyondADouble", Read<Story::StoryInformation>, "number_overflow.json",
                   "assets/content/number_overflow.json: /0/allLevelInformation/0/timeToCompleteLevel: "
                   "number overflow parsing '1e999'"},
        BadContent{"KeyWrittenTwice", Read<InventoryGame::InventoryInformation>, "duplicate_key.json",
                   "assets/content/duplicate_key.json: /1/inventoryPrice: duplicate key \"inventoryPrice\""},
        BadContent{"StoryWithoutLevels", Read<Story::StoryInformation>, "no_levels.json",
                   "assets/content/no_levels.json: /0/allLevelInformation: a story needs at least one level"}),
    [](const ::testing::TestParamInfo<BadContent>& info) { return std::string(info.param.name); });

TEST(BadContentInAScene, NamesTheContentFileRatherThanTheScene) {
    testing::TestHost::Options options;
    options.assets = kFixture;
    testing::TestHost host(std::move(options));
    try {
        host.Load("BadStories");
        FAIL() << "the scene loaded";
    } catch (const FieldError& error) {
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with("assets/content/missing_field.json: /0/allLevelInformation/1: missing field"))
            << message;
    }
    // host is declared outside the try and is still alive here, so the instance is not empty
    // merely because the host was torn down.
    EXPECT_FALSE(GameData::instance) << "a GameData from a scene that failed to load must not be the instance";
}

}  // namespace
}  // namespace ashfront
