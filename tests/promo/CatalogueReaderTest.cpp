/*
 * Feeds JSON text through the parser and CatalogueReader, then checks the AllGamesInfo that comes
 * out. The tests cover entries read field by field, a document without a list, which still gives a
 * present but empty one, and values of the wrong kind, which throw CatalogueFormatError. The last
 * test holds the range of version at its two ends, next to the out-of-range cases in the table
 * before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/NlohmannJsonParser.h"
#include "promo/CatalogueReader.h"

namespace ashfront {
namespace {

AllGamesInfo ReadText(const std::string& text) { return CatalogueReader::Read(NlohmannJsonParser().Parse(text)); }

TEST(CatalogueReaderTest, ReadsEveryFieldOfEveryEntryInOrder) {
    // No field takes futureKey, and its nested value must not make the read fail.
    const AllGamesInfo catalogue = ReadText(R"({"gameInfo": [
        {"version": 3, "appId": "com.velmarin.ashfront", "appIconUrl": "https://a/i.png", "appFGUrl_l": "https://a/l.png",
         "appFGUrl_p": "https://a/p.png", "appUrl": "https://store/ashfront", "ad1": "x", "ad2": "y", "ad3": "z",
         "futureKey": {"any": [1, 2]}},
        {"appId": "com.velmarin.alpha"}]})");
    // The list is optional and dereferenced below, so the test has to stop here when it is absent.
    ASSERT_TRUE(catalogue.gameInfo);
    ASSERT_EQ(catalogue.gameInfo->size(), 2u);
    const GameInfo& own = catalogue.gameInfo->at(0);
    EXPECT_EQ(own.version, 3);
    EXPECT_EQ(own.appId, "com.velmarin.ashfront");
    EXPECT_EQ(own.appIconUrl, "https://a/i.png");
    EXPECT_EQ(own.appFGUrl_l, "https://a/l.png");
    EXPECT_EQ(own.appFGUrl_p, "https://a/p.png");
    EXPECT_EQ(own.appUrl, "https://store/ashfront");
    // The three values differ, so two swapped slots would show: ad1 and ad2 exchanged would give
    // "yxz".
    EXPECT_EQ(own.ad1 + own.ad2 + own.ad3, "xyz");

    // Keys an entry leaves out read as 0 and empty text.
    const GameInfo& sparse = catalogue.gameInfo->at(1);
    EXPECT_EQ(sparse.appId, "com.velmarin.alpha");
    EXPECT_EQ(sparse.version, 0);
    EXPECT_TRUE(sparse.appUrl.empty() && sparse.appIconUrl.empty() && sparse.ad1.empty());
}

TEST(CatalogueReaderTest, ADocumentWithoutAListReadsAsAnEmptyCatalogueNotAsNone) {
    for (const char* text : {R"({})", R"({"gameInfo": []})"}) {
        SCOPED_TRACE(text);
        const AllGamesInfo catalogue = ReadText(text);
        ASSERT_TRUE(catalogue.gameInfo) << "a catalogue has arrived, even one that lists nothing";
        EXPECT_TRUE(catalogue.gameInfo->empty());
    }
}

TEST(CatalogueReaderTest, AValueOfTheWrongKindMakesTheWholeDocumentUnreadable) {
    // Positions count from 0, so /gameInfo/1/version is the second entry, and the good entry
    // before it does not save the document. A null is a wrong kind, although a missing key is
    // accepted. 3.5 is refused rather than cut to 3, and 2147483648 is one past the largest 32-bit
    // value.
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {R"([])", "the catalogue"},
        {R"("gameInfo")", "the catalogue"},
        {R"({"gameInfo": {"appId": "com.velmarin.ashfront"}})", "/gameInfo"},
        {R"({"gameInfo": [7]})", "/gameInfo/0"},
        {R"({"gameInfo": [{}, {"version": "3"}]})", "/gameInfo/1/version"},
        {R"({"gameInfo": [{"version": 3.5}]})", "/gameInfo/0/version"},
        {R"({"gameInfo": [{"version": 2147483648}]})", "/gameInfo/0/version"},
        {R"({"gameInfo": [{"version": -2147483649}]})", "/gameInfo/0/version"},
        {R"({"gameInfo": [{"appId": 12}]})", "/gameInfo/0/appId"},
        {R"({"gameInfo": [{"appUrl": null}]})", "/gameInfo/0/appUrl"},
        {R"({"gameInfo": [{"ad3": ["com.velmarin.alpha"]}]})", "/gameInfo/0/ad3"},
    };
    for (const auto& [text, where] : cases) {
        SCOPED_TRACE(text);
        try {
            ReadText(text);
            ADD_FAILURE() << "read without complaint";
        } catch (const CatalogueFormatError& error) {
            // Just the start of the message is compared, so the wording after the position can
            // change freely.
            EXPECT_TRUE(std::string(error.what()).starts_with(where)) << error.what();
        }
    }
}

TEST(CatalogueReaderTest, TheExtremesOfAThirtyTwoBitVersionStillRead) {
    EXPECT_EQ(ReadText(R"({"gameInfo": [{"version": 2147483647}]})").gameInfo->at(0).version, 2147483647);
    EXPECT_EQ(ReadText(R"({"gameInfo": [{"version": -2147483648}]})").gameInfo->at(0).version, -2147483648);
}

}  // namespace
}  // namespace ashfront
