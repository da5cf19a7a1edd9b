/*
 * Checks two helpers for links: CheckSecure, which answers an empty string for an acceptable
 * address and a reason otherwise, and WithQuery, which joins a base, a path and one escaped query
 * parameter.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/WebAddress.h"

namespace ashfront {
namespace {

TEST(WebAddressTest, OnlyPlainHttpsAddressesWithAHostPass) {
    struct Case {
        const char* address;
        bool passes;
    };
    for (const Case& c : {Case{"https://play.google.com", true}, Case{"https://www.velmarin.com/privacy", true},
                          Case{"http://www.velmarin.com/privacy", false}, Case{"file:///etc/passwd", false},
                          Case{"javascript:alert(1)", false}, Case{"https://", false}, Case{"https:///path", false},
                          Case{"https://a b.com", false}, Case{"https://x.com/\"; rm -rf ~", false},
                          Case{"https://x.com/\n", false}, Case{"HTTPS://x.com", false},
                          Case{"https://x.com/\xE2\x80\x8F", false}, Case{"https://x.com/\xD8\x9C", false},
                          Case{"https://x.com/caf\xC3\xA9", true}})
        EXPECT_EQ(WebAddress::CheckSecure(c.address).empty(), c.passes) << c.address;
    // The prefix is 14 bytes, so 14 + 2034 gives exactly 2048, the longest that passes; one more
    // byte is refused.
    const std::string longest = "https://x.com/" + std::string(2048 - 14, 'a');
    EXPECT_EQ(WebAddress::CheckSecure(longest), "");
    EXPECT_EQ(WebAddress::CheckSecure(longest + "a"), "the address is 2049 bytes long, longer than 2048");
}

TEST(WebAddressTest, TheQueryValueIsEscapedSoItCannotAddPartsOfItsOwn) {
    EXPECT_EQ(WebAddress::WithQuery("https://play.google.com", "/store/apps/details", "id", "com.velmarin.ashfront"),
              "https://play.google.com/store/apps/details?id=com.velmarin.ashfront");
    // Unescaped, the & would start a second parameter and the # a fragment.
    EXPECT_EQ(WebAddress::WithQuery("https://s.com", "/dev", "id", "Velmarin Games&x=1#top"),
              "https://s.com/dev?id=Velmarin%20Games%26x%3D1%23top");
    // Escaping works byte by byte, so a two-byte character becomes two escapes.
    EXPECT_EQ(WebAddress::WithQuery("https://s.com", "/dev", "id", "\xC3\xA9"), "https://s.com/dev?id=%C3%A9");
}

}  // namespace
}  // namespace ashfront
