/*
 * Decides whether an address may be fetched at all, before any transfer starts.
 */
#include "host/fetch/FetchService.h"

#include <algorithm>
#include <cctype>

namespace ashfront {

std::string FetchService::Refusal(std::string_view url, const Settings& settings) {
    if (settings.offline) return "this run does not reach the network";
    constexpr std::string_view scheme = "https://";
    // The scheme matches in any letter case, and something must follow it. The length test comes
    // first because the comparison reads eight characters of the address.
    const bool https = url.size() > scheme.size() &&
                       std::equal(scheme.begin(), scheme.end(), url.begin(),
                                  [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    if (!https || url.find('\0') != std::string_view::npos)
        return "only https addresses are fetched: \"" + std::string(url) + "\"";
    return {};
}

}  // namespace ashfront
