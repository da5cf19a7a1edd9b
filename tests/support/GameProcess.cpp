/*
 * Runs the game as a child process and talks to it over pipes: commands go to its standard input,
 * one-line JSON answers come back on its standard output, and its standard error is gathered
 * separately. Answers are matched to commands by order alone, so one left unread would be taken by
 * the next Send. Finish and Kill both reap the child and set pid_ to -1, which tells the
 * destructor that nothing is left to kill. RunToEnd stands apart and captures only standard error.
 */
#include "support/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace ashfront::testing {

namespace {

// Nothing listens on port 1, so a run's catalogue fetch fails at once without leaving the machine.
// A later --promo-url among a test's own arguments wins.
constexpr const char* kNoPromotionServer = "https://127.0.0.1:1/GamesData/Velmarin/";

// The pointers lead into the given strings, which must stay alive and unchanged until execv. The
// closing null is how execv finds the end of the list.
std::vector<char*> ArgumentVector(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

// Stops when read returns 0 or less. On a blocking descriptor that means the end of the stream; on
// a non-blocking one it can also mean that nothing is waiting right now.
void DrainInto(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return;
        into.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

GameProcess::GameProcess(const std::filesystem::path& dataDir, const std::vector<std::string>& extraArguments) {
    int input[2], output[2], errors[2];
    if (pipe(input) != 0 || pipe(output) != 0 || pipe(errors) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> arguments = {ASHFRONT_EXECUTABLE, "--headless", "--automation", "--data-dir", dataDir.string(),
                                          "--promo-url", kNoPromotionServer};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        // The child must drop its copy of input[1] in particular: while it held a write end of its
        // own input, it would never see that input end.
        for (int fd : {input[0], input[1], output[0], output[1], errors[0], errors[1]}) close(fd);
        auto argv = ArgumentVector(arguments);
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit leaves without running the exit handlers or
        // flushing the buffers copied from the test process.
        _exit(127);
    }
    // The parent gives up the child's ends. If it kept output[1], reading would not report the end
    // of the stream after the game had gone.
    close(input[0]);
    close(output[1]);
    close(errors[1]);
    toGame_ = input[1];
    fromGame_ = output[0];
    errorsFromGame_ = errors[0];
    // Lets ErrorOutput collect what is there while the game still runs, without waiting for more.
    fcntl(errorsFromGame_, F_SETFL, O_NONBLOCK);
}

GameProcess::~GameProcess() {
    if (pid_ > 0) Kill();
    for (int fd : {toGame_, fromGame_, errorsFromGame_})
        if (fd >= 0) close(fd);
}

std::string GameProcess::ReadLine() {
    for (;;) {
        // One read may bring part of a line or several lines, so a complete line already held is
        // served first and the rest is kept for the next call.
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        pollfd ready{fromGame_, POLLIN, 0};
        // The limit applies to each wait for more bytes, not to the line as a whole.
        if (poll(&ready, 1, 30000) <= 0) throw std::runtime_error("the game did not answer within 30 s");
        char buffer[4096];
        const ssize_t n = read(fromGame_, buffer, sizeof buffer);
        if (n <= 0) throw std::runtime_error("the game closed its output; stderr:\n" + ErrorOutput());
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

nlohmann::json GameProcess::Send(const std::string& command) {
    SendWithoutAnswer(command);
    return nlohmann::json::parse(ReadLine());
}

void GameProcess::SendWithoutAnswer(const std::string& command) {
    const std::string line = command + "\n";
    if (write(toGame_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("could not send \"" + command + "\"");
}

int GameProcess::Finish() {
    // The end of its input is what tells the game to finish, so this has to come before waitpid.
    // The -1 keeps the destructor from closing the descriptor again.
    close(toGame_);
    toGame_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    fcntl(errorsFromGame_, F_SETFL, 0);
    DrainInto(errorsFromGame_, errors_);
    // A child ended by a signal is reported the way shells do it: signal 9 gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void GameProcess::Kill() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    // The descriptor is still non-blocking here, but the game is already reaped, so all it wrote
    // is in the pipe.
    DrainInto(errorsFromGame_, errors_);
}

std::string GameProcess::ErrorOutput() {
    DrainInto(errorsFromGame_, errors_);
    return errors_;
}

int GameProcess::RunToEnd(const std::vector<std::string>& given, std::string& errorOutput) {
    int errors[2];
    if (pipe(errors) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> arguments = {ASHFRONT_EXECUTABLE, "--promo-url", kNoPromotionServer};
    arguments.insert(arguments.end(), given.begin(), given.end());
    const pid_t pid = fork();
    if (pid == 0) {
        const int nothing = open("/dev/null", O_RDWR);
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        close(errors[0]);
        close(errors[1]);
        auto argv = ArgumentVector(arguments);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(errors[1]);
    errorOutput.clear();
    // Drained before waitpid, because a child that filled the pipe would block and never exit. The
    // drain ends when the last write end closes, which is why the parent closed its own first.
    DrainInto(errors[0], errorOutput);
    close(errors[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace ashfront::testing
