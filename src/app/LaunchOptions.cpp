/*
 * Turns the words of the command line into a LaunchOptions value and holds the help text. Parse
 * looks each word up in two tables, one of switches that stand alone and one of options that take
 * a value, and the handler it finds writes straight into the options being built. Handlers check
 * their own text, with ParseSeed and ParseSafeArea for the numeric ones, and throw
 * std::invalid_argument quoting what was given. The first bad word ends the parse, so the caller
 * gets a complete set of options or an exception. Nothing is acted on here: --help and --version
 * only set a flag.
 */
#include "app/LaunchOptions.h"

#include <charconv>
#include <functional>
#include <map>
#include <stdexcept>

namespace ashfront {

namespace {

std::uint32_t ParseSeed(const std::string& text) {
    std::uint32_t seed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // from_chars stops at the first character that is not a digit and reports no error for it, so
    // "12x" is caught only by the end not being reached. Empty text, a sign and 4294967296, one
    // past the range, come back as errors.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("--seed takes a whole number from 0 to 4294967295, not \"" + text + "\"");
    return seed;
}

// "L,T,R,B": four numbers of pixels, none negative.
UiSystem::Insets ParseSafeArea(const std::string& text) {
    const auto refuse = [&] {
        return std::invalid_argument("--safe-area takes four pixel counts LEFT,TOP,RIGHT,BOTTOM, such as 0,141,0,0, not \"" +
                                     text + "\"");
    };
    float values[4] = {};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        // Each number but the first must follow a comma. The test for the end comes first, so the
        // text is never read past its last character: "0,141" is refused at the third number.
        if (i > 0 && (at == end || *at++ != ',')) throw refuse();
        // from_chars of a float is missing from the browser's library; whole pixels are enough.
        int value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        // An int parse accepts a minus sign, so negatives need their own test. Spaces are refused
        // too, since from_chars skips none: "0, 141,0,0" fails at the second number.
        if (error != std::errc() || value < 0) throw refuse();
        values[i] = static_cast<float>(value);
        at = next;
    }
    // A fifth number or stray text is still unread here: "0,141,0,0,5" leaves ",5".
    if (at != end) throw refuse();
    return {values[0], values[1], values[2], values[3]};
}

}  // namespace

LaunchOptions LaunchOptions::Parse(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    using Flag = std::function<void()>;
    using Valued = std::function<void(const std::string&)>;
    // The handlers hold a reference to the local options. That is sound because both tables live
    // and die within this call; they must not be kept beyond it.
    const std::map<std::string, Flag> flags = {
        {"--headless", [&] { options.headless = true; }},
        {"--automation", [&] { options.automation = true; }},
        {"--autoplay", [&] { options.autoplay = true; }},
        {"--verbose", [&] { options.verbose = true; }},
        {"--help", [&] { options.showHelp = true; }},
        {"-h", [&] { options.showHelp = true; }},
        {"--version", [&] { options.showVersion = true; }},
    };
    // A handler runs each time its option appears, so when one is repeated the last value stands.
    const std::map<std::string, Valued> valued = {
        {"--data-dir", [&](const std::string& v) { options.dataDir = v; }},
        {"--assets", [&](const std::string& v) { options.assets = v; }},
        {"--promo-url",
         [&](const std::string& v) {
             // An address with plain http fails the first test, one without the closing slash the
             // second.
             if (!v.starts_with("https://") || !v.ends_with("/"))
                 throw std::invalid_argument("--promo-url is an https address ending in \"/\", not \"" + v + "\"");
             options.promoUrl = v;
         }},
        {"--ca-file", [&](const std::string& v) { options.caFile = v; }},
        {"--seed", [&](const std::string& v) { options.seed = ParseSeed(v); }},
        {"--start-order",
         [&](const std::string& v) {
             if (v == "declared") options.startOrder = World::StartOrder::Declared;
             else if (v == "shuffled") options.startOrder = World::StartOrder::Shuffled;
             else throw std::invalid_argument("--start-order is declared or shuffled, not \"" + v + "\"");
         }},
        {"--ads",
         [&](const std::string& v) {
             if (v == "instant") options.adMode = LocalAdService::Mode::Instant;
             else if (v == "manual") options.adMode = LocalAdService::Mode::Manual;
             else if (v == "manual-unpaced") options.adMode = LocalAdService::Mode::ManualUnpaced;
             else throw std::invalid_argument("--ads is instant, manual or manual-unpaced, not \"" + v + "\"");
         }},
        {"--safe-area", [&](const std::string& v) { options.safeArea = ParseSafeArea(v); }},
        {"--orientation",
         [&](const std::string& v) {
             if (v == "landscape") options.orientation = AppShell::Orientation::Landscape;
             else if (v == "portrait") options.orientation = AppShell::Orientation::Portrait;
             else throw std::invalid_argument("--orientation is landscape or portrait, not \"" + v + "\"");
         }},
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string name = argument, value;
        bool hasValue = false;
        // Only long options are split, and at the first equals sign, so a value may hold more of
        // them: "--data-dir=a=b" gives the name "--data-dir" and the value "a=b".
        if (const auto equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            hasValue = true;
        }
        // A switch given a value, such as "--headless=1", is not taken here; it misses the second
        // table as well and is reported as unknown.
        if (auto flag = flags.find(name); flag != flags.end() && !hasValue) {
            flag->second();
        } else if (auto option = valued.find(name); option != valued.end()) {
            // "--seed=" counts as having a value, the empty one, which ParseSeed then refuses; it
            // does not reach for the next word.
            if (!hasValue) {
                if (i + 1 >= arguments.size()) throw std::invalid_argument(name + " needs a value");
                // The next word is taken as the value whatever it looks like, and moving the index
                // past it keeps the loop from reading it again as an option.
                value = arguments[++i];
            }
            option->second(value);
        } else {
            throw std::invalid_argument("unknown option \"" + argument + "\" (see --help)");
        }
    }
    return options;
}

// This text is written by hand, apart from the tables in Parse and the defaults in LaunchOptions,
// so a change to an option or a default has to be made here as well.
std::string LaunchOptions::Usage() {
    return R"(Usage: ashfront [options]

Ashfront, a first-person shooter by Velmarin.

  --headless               run without a window (tests, automation, benchmarks)
  --automation             read automation commands on standard input, answer on standard output
  --autoplay               a bot plays the chosen level to its end; prints the outcome and results
  --data-dir DIR           where saved progress and downloaded files live
                           (default $XDG_DATA_HOME/ashfront, else ~/.local/share/ashfront)
  --assets DIR             the game's assets folder (default: beside the executable, else the
                           source tree it was built from)
  --seed N                 seed of the run's random numbers (default 0)
  --start-order ORDER      declared (default) or shuffled: the order of first frames in a scene
  --orientation SIDE       landscape (default) or portrait
  --safe-area L,T,R,B      the screen's edges, in pixels, that a phone's notch, corners or home
                           bar take: the menus, the HUD and the touch controls keep inside
  --ads MODE               instant (default with --automation or --autoplay): adverts close and
                           complete at once; manual (default otherwise): they wait for the player,
                           and interstitials come no more often than a player tolerates;
                           manual-unpaced: they wait, and every interstitial asked for shows
  --promo-url URL          the promotion server's base address, an https address ending in
                           "/" (default: Velmarin's own)
  --ca-file FILE           also trust the certificate authority in FILE (PEM), such as a
                           test server's
  --verbose                also write debug lines to the log
  --help                   show this help and exit
  --version                show the version and exit
)";
}

}  // namespace ashfront
