#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "host/automation/ObjectLocator.h"

namespace ashfront {

class CommandLine;
class CommandTable;
class HostRuntime;
class JsonWriter;

// The commands that move time and switch scenes: step, until, scene, load. Time moves nowhere
// else, so a client can think for as long as it likes between two frames.
class TimeCommands {
public:
    explicit TimeCommands(HostRuntime& host);

    void Register(CommandTable& table);

private:
    static constexpr float kUntilFrameSeconds = 1.0f / 60.0f;
    static constexpr std::int64_t kUntilDefaultMaxFrames = 6000;
    // One command runs at most this many frames (about 4.6 hours of game time at 60 a second):
    // the session reads no other line, not even quit, until a command has answered.
    static constexpr std::int64_t kMostFramesPerCommand = 1'000'000;

    void Step(const CommandLine& command, JsonWriter& answer);
    void Until(const CommandLine& command, JsonWriter& answer);
    void Scene(const CommandLine& command, JsonWriter& answer);
    void Load(const CommandLine& command, JsonWriter& answer);

    // Runs one frame unless the game has asked to quit; answers whether it ran.
    bool RunFrame(float seconds);
    // Runs frames until `holds` does, checking before every frame; answers the frames run, or
    // nothing when maxFrames passed first.
    std::optional<std::int64_t> RunUntil(const std::function<bool()>& holds, std::int64_t maxFrames);
    void AnswerFrames(JsonWriter& answer, std::int64_t framesRun) const;
    // Refuses a frame count above kMostFramesPerCommand, before any frame runs.
    static void RefuseTooManyFrames(std::int64_t frames);

    HostRuntime& host_;
    ObjectLocator objects_;
};

}  // namespace ashfront
