#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ashfront::testing {

// The real game executable driven through its automation protocol, over pipes.
class GameProcess {
public:
    // Starts `ashfront --headless --automation --data-dir DATA` plus the extra arguments. The
    // promotion server is one on 127.0.0.1 that answers nothing unless the test names its own.
    GameProcess(const std::filesystem::path& dataDir, const std::vector<std::string>& extraArguments = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Sends one command and reads its one-line answer.
    nlohmann::json Send(const std::string& command);
    // Sends one command and leaves its answer unread: for a test that kills the game while it
    // works on the command.
    void SendWithoutAnswer(const std::string& command);
    // Ends the input and waits for the exit code.
    int Finish();
    void Kill();
    // Everything the game wrote to standard error so far (after Finish or Kill: all of it).
    std::string ErrorOutput();
    pid_t pid() const { return pid_; }

    // Runs the executable to its end with no input; answers the exit code and fills stderr.
    static int RunToEnd(const std::vector<std::string>& arguments, std::string& errorOutput);

private:
    std::string ReadLine();

    pid_t pid_ = -1;
    int toGame_ = -1;
    int fromGame_ = -1;
    int errorsFromGame_ = -1;
    std::string pending_;
    std::string errors_;
};

}  // namespace ashfront::testing
