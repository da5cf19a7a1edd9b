#include "host/automation/TimeCommands.h"

#include <chrono>
#include <string>
#include <thread>

#include "host/automation/CommandError.h"
#include "host/automation/CommandTable.h"
#include "host/HostRuntime.h"
#include "platform/objects/GameObject.h"

namespace ashfront {

namespace {

constexpr const char* kStepUsage = "step [N] [DT]";
constexpr const char* kUntilUsage = "until scene NAME [MAX] | until visible PATH [MAX]";

}  // namespace

TimeCommands::TimeCommands(HostRuntime& host) : host_(host), objects_(host.world()) {}

void TimeCommands::Register(CommandTable& table) {
    table.Add("step", *this, &TimeCommands::Step);
    table.Add("until", *this, &TimeCommands::Until);
    table.Add("scene", *this, &TimeCommands::Scene);
    table.Add("load", *this, &TimeCommands::Load);
}

bool TimeCommands::RunFrame(float seconds) {
    // A game that asked to quit runs no further frame, as it would not on a device.
    if (host_.shellService().quitRequested()) return false;
    host_.RunFrame(seconds);
    return true;
}

std::optional<std::int64_t> TimeCommands::RunUntil(const std::function<bool()>& holds, std::int64_t maxFrames) {
    for (std::int64_t framesRun = 0;; ++framesRun) {
        if (holds()) return framesRun;
        if (framesRun == maxFrames) return std::nullopt;
        // Frames here come as fast as the game can run them; while a scene file is still being
        // read they are paced, so that a few thousand frames cannot outrun a busy machine's loader.
        if (host_.sceneManager().backgroundLoadInFlight()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!RunFrame(kUntilFrameSeconds)) throw CommandError("the game quit");
    }
}

void TimeCommands::RefuseTooManyFrames(std::int64_t frames) {
    if (frames > kMostFramesPerCommand)
        throw CommandError("too many frames: " + std::to_string(frames) + " asked, at most " +
                           std::to_string(kMostFramesPerCommand) + " a command");
}

void TimeCommands::AnswerFrames(JsonWriter& answer, std::int64_t framesRun) const {
    answer.Field("frame", host_.frameLoop().frameCount())
        .Field("frames", framesRun)
        .Field("scene", host_.sceneManager().activeSceneName());
}

void TimeCommands::Step(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() > 2) throw CommandError::BadArguments(kStepUsage);
    const std::optional<std::int64_t> frames = command.argumentCount() > 0 ? command.IntArgument(0) : 1;
    const std::optional<float> seconds = command.argumentCount() > 1 ? command.FloatArgument(1) : 1.0f / 60.0f;
    if (!frames || *frames < 0 || !seconds || *seconds < 0.0f) throw CommandError::BadArguments(kStepUsage);
    RefuseTooManyFrames(*frames);

    for (std::int64_t i = 0; i < *frames; ++i)
        if (!RunFrame(*seconds)) break;
    answer.Field("frame", host_.frameLoop().frameCount())
        .Field("scene", host_.sceneManager().activeSceneName())
        .Field("timeScale", host_.shell().timeScale());
}

void TimeCommands::Until(const CommandLine& command, JsonWriter& answer) {
    const std::string_view condition = command.argument(0);
    const std::size_t count = command.argumentCount();
    if (count < 2 || (condition != "scene" && condition != "visible")) throw CommandError::BadArguments(kUntilUsage);

    // A trailing whole number is MAX; the words before it are the scene name or the path.
    std::int64_t maxFrames = kUntilDefaultMaxFrames;
    std::size_t subjectWords = count - 1;
    if (const auto trailing = command.IntArgument(count - 1); trailing && count > 2) {
        if (*trailing < 0) throw CommandError::BadArguments(kUntilUsage);
        RefuseTooManyFrames(*trailing);
        maxFrames = *trailing;
        --subjectWords;
    }
    const std::string_view subject = command.Text(1, subjectWords);

    std::optional<std::int64_t> framesRun;
    if (condition == "scene") {
        if (subjectWords != 1) throw CommandError::BadArguments(kUntilUsage);
        SceneManager& scenes = host_.sceneManager();
        // A scene that does not exist would only ever time out.
        if (!scenes.HasScene(subject)) throw CommandError("no scene \"" + std::string(subject) + "\"");
        framesRun = RunUntil([&] { return scenes.activeSceneName() == subject && !scenes.loadPending(); }, maxFrames);
    } else {
        // Resolved again before every frame: the object may only come with a later scene.
        framesRun = RunUntil(
            [&] {
                const GameObject* object = objects_.Find(subject);
                return object && object->activeInHierarchy();
            },
            maxFrames);
    }
    if (!framesRun) throw CommandError("timeout");
    AnswerFrames(answer, *framesRun);
}

void TimeCommands::Scene(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() != 0) throw CommandError::BadArguments("scene");
    answer.Field("scene", host_.sceneManager().activeSceneName()).Field("loading", host_.sceneManager().loadPending());
}

void TimeCommands::Load(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() != 1) throw CommandError::BadArguments("load NAME");
    const std::string name(command.argument(0));
    if (!host_.sceneManager().HasScene(name)) throw CommandError("no scene \"" + name + "\"");
    // A scene that fails to build throws before it replaces anything.
    host_.sceneManager().SwitchNow(name);
    answer.Field("scene", host_.sceneManager().activeSceneName());
}

}  // namespace ashfront
