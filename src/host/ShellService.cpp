/*
 * Serves the game's log, links, time scale and random numbers. Log lines and opened addresses
 * gather in two lists until TakeLogLines and TakeOpenedUrls hand them over and leave the lists
 * empty. OpenURL reports its refusals through the log.
 */
#include "host/ShellService.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/services/LinkAddressCheck.h"

namespace ashfront {

namespace {

bool IsWebAddress(std::string_view url) {
    return (url.starts_with("https://") && url.size() > 8) || (url.starts_with("http://") && url.size() > 7);
}

}  // namespace

ShellService::ShellService(Settings settings) : settings_(settings), random_(settings.seed) {}

void ShellService::Log(LogLevel level, std::string_view text) {
    if (level == LogLevel::Debug && !settings_.verbose) return;
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    // The oldest line makes room first, so the list stays within kLogCapacity.
    if (recent_.size() == kLogCapacity) recent_.pop_front();
    recent_.push_back({level, std::string(text)});
}

void ShellService::OpenURL(std::string_view url) {
    // A link may come from a downloaded catalogue: what it holds is checked before anything
    // hands it on.
    if (const std::string fault = LinkAddressCheck::Fault(url); !fault.empty()) {
        Warn("Not opening \"" + LinkAddressCheck::Printable(url) + "\": " + fault);
        return;
    }
    if (!IsWebAddress(url)) {
        Warn("Not opening \"" + std::string(url) + "\": only http and https addresses are opened");
        return;
    }
    // Recorded before the browser is tried, so the address is kept even if opening fails or no
    // opener is set.
    opened_.emplace_back(url);
    Log(LogLevel::Info, "Opening " + std::string(url));
    if (!settings_.openInBrowser) return;
    if (const std::string fault = settings_.openInBrowser(std::string(url)); !fault.empty()) Warn(fault);
}

void ShellService::SetTimeScale(float scale) {
    // Negative, infinite and NaN scales all become 0.
    timeScale_ = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
}

int ShellService::RandomRange(int minInclusive, int maxExclusive) {
    // An empty, reversed or one-value range returns the minimum without drawing a number; 2 and 5
    // give 2, 3 or 4.
    if (maxExclusive <= minInclusive + 1) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(random_);
}

std::vector<ShellService::LogLine> ShellService::TakeLogLines() {
    std::vector<LogLine> lines(std::make_move_iterator(recent_.begin()), std::make_move_iterator(recent_.end()));
    recent_.clear();
    return lines;
}

std::vector<std::string> ShellService::TakeOpenedUrls() { return std::exchange(opened_, {}); }

}  // namespace ashfront
