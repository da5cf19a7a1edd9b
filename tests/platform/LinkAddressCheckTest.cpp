/*
 * Checks how link addresses are refused and how they are made printable. Fault gives an empty text
 * for an address that passes and a reason for one that does not, while Printable escapes controls
 * and shortens long text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/LinkAddressCheck.h"

namespace ashfront {
namespace {

TEST(LinkAddressCheckTest, EveryBidirectionalControlIsRefusedWhereverItStands) {
    const char* const controls[] = {
        "\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAC", "\xE2\x80\xAD", "\xE2\x80\xAE", "\xE2\x81\xA6",
        "\xE2\x81\xA7", "\xE2\x81\xA8", "\xE2\x81\xA9", "\xE2\x80\x8E", "\xE2\x80\x8F", "\xD8\x9C",
    };
    for (const char* control : controls) {
        // The control stands before the ending, at the very start and at the very end, so a scan
        // that missed either edge would fail.
        for (const std::string& address : {std::string("https://store.test/") + control + "gpj.exe",
                                           std::string(control) + "https://store.test/", std::string("https://store.test/") + control})
            EXPECT_EQ(LinkAddressCheck::Fault(address), "the address holds bidirectional text controls") << address;
    }
}

// The last address stops two bytes into a three-byte sequence, so the check must also cope with
// text cut short.
TEST(LinkAddressCheckTest, NeighboursOfTheControlsAndOtherTextPass) {
    // U+2029 and U+206A sit beside the controls; U+202F is a space; U+061B an Arabic semicolon.
    for (const char* address : {"https://store.test/\xE2\x80\xA9", "https://store.test/\xE2\x81\xAA", "https://store.test/\xE2\x80\xAF",
                                "https://store.test/\xD8\x9B", "https://store.test/caf\xC3\xA9", "https://store.test/\xE2\x80"})
        EXPECT_EQ(LinkAddressCheck::Fault(address), "") << address;
}

TEST(LinkAddressCheckTest, AnAddressPast2048BytesIsRefusedAndOneOfThemPasses) {
    const std::string base = "https://store.test/";
    // Fills up to exactly kMaxBytes, base included; one more letter makes the 2049 of the message.
    const std::string longest = base + std::string(LinkAddressCheck::kMaxBytes - base.size(), 'a');
    EXPECT_EQ(LinkAddressCheck::Fault(longest), "");
    EXPECT_EQ(LinkAddressCheck::Fault(longest + "a"), "the address is 2049 bytes long, longer than 2048");
}

TEST(LinkAddressCheckTest, PrintableShowsEveryControlAsAnEscapeAndCutsALongAddress) {
    EXPECT_EQ(LinkAddressCheck::Printable("https://s.test/a\nb\x7f\xE2\x80\xAEgpj\xD8\x9C.exe\xC3\xA9"),
              "https://s.test/a\\x0ab\\x7f\\u202egpj\\u061c.exe\xC3\xA9");
    const std::string printed = LinkAddressCheck::Printable("https://s.test/" + std::string(5000, 'a'));
    // The first 200 bytes stay, followed by the full length: 15 bytes of prefix and 5000 letters
    // make 5015.
    EXPECT_EQ(printed.size(), 200 + std::string("... (5015 bytes)").size());
    EXPECT_TRUE(printed.ends_with("aaa... (5015 bytes)")) << printed;
}

}  // namespace
}  // namespace ashfront
