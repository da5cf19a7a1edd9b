/*
 * Reports on the sound system and the advert service, and lets a client steer the adverts. The
 * sound query only reads. The advert command reports when it has no arguments, and otherwise takes
 * its first word as a verb that sets readiness or ends what is showing.
 */
#include "host/automation/ServiceCommands.h"

#include "host/ads/LocalAdService.h"
#include "host/automation/CommandError.h"
#include "host/automation/CommandTable.h"
#include "host/sound/SoundSystem.h"

namespace ashfront {

namespace {

// Argument 0 is the verb, so a count of two means exactly one value. Only the texts 0 and 1 pass;
// "true" or "01" gets the usage error.
bool SwitchArgument(const CommandLine& command, std::string_view usage) {
    if (command.argumentCount() != 2) throw CommandError::BadArguments(usage);
    const std::string_view value = command.argument(1);
    if (value != "0" && value != "1") throw CommandError::BadArguments(usage);
    return value == "1";
}

}  // namespace

void ServiceCommands::Register(CommandTable& table) {
    table.Add("sound", *this, &ServiceCommands::Sound);
    table.Add("ads", *this, &ServiceCommands::Ads);
}

void ServiceCommands::Sound(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() != 0) throw CommandError::BadArguments("sound");
    answer.Key("volumes")
        .BeginObject()
        .Field("sounds", sound_.globalVolume(SoundKind::Sound))
        .Field("ui", sound_.globalVolume(SoundKind::UISound))
        .Field("music", sound_.globalVolume(SoundKind::Music))
        .EndObject();
    // Stays an empty array when nothing plays or when each entry is already stopping.
    answer.Key("playing").BeginArray();
    for (const SoundEntry& entry : sound_.Playing()) {
        if (entry.stopping) continue;  // fading out: no longer playing as far as a listener cares
        answer.BeginObject()
            .Field("clip", entry.clip.name())
            .Field("kind", EnumName(entry.kind))
            .Field("volume", entry.volume)
            .Field("loop", entry.loop)
            .Field("persist", entry.persist)
            .Field("pan", entry.pan)
            .EndObject();
    }
    answer.EndArray();
    answer.Field("clicks", sound_.clicks()).Field("muffle", sound_.muffle());
}

void ServiceCommands::Ads(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() == 0) {
        answer.Field("initialised", ads_.initialised());
        answer.Key("consent");
        // Null tells a client that the service holds no consent value at all, apart from any value
        // it does hold.
        if (const auto consent = ads_.consent()) answer.Value(*consent);
        else answer.Null();
        answer.Field("banner", ads_.bannerOnScreen().shown)
            .Field("interstitialsAsked", ads_.interstitialsAsked())
            .Field("interstitials", ads_.interstitialsShown())
            .Field("rewarded", ads_.rewardedVideosShown());
        answer.Key("showing");
        // The key is already written, so each case has to write exactly one value; a new
        // enumerator needs its own case here.
        switch (ads_.showing()) {
            case LocalAdService::Showing::Nothing: answer.Null(); break;
            case LocalAdService::Showing::Interstitial: answer.Value("interstitial"); break;
            case LocalAdService::Showing::RewardedVideo: answer.Value("rewarded"); break;
        }
        return;
    }
    const std::string_view verb = command.argument(0);
    if (verb == "ready") {
        // The argument is checked before the service is called, so a bad one changes nothing.
        ads_.SetRewardedVideoReady(SwitchArgument(command, "ads ready 0|1"));
    } else if (verb == "finish") {
        if (!ads_.FinishRewardedVideo(SwitchArgument(command, "ads finish 0|1")))
            throw CommandError("no rewarded video on screen");
    } else if (verb == "close") {
        if (command.argumentCount() != 1) throw CommandError::BadArguments("ads close");
        // A false result means there was nothing to close, and it is answered as an error so that
        // the client does not take it for success.
        if (!ads_.CloseInterstitial()) throw CommandError("no interstitial on screen");
    } else {
        throw CommandError::BadArguments("ads [ready 0|1 | finish 0|1 | close]");
    }
}

}  // namespace ashfront
