#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ScratchFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using ashfront::bench::ScratchFolder;

// An owned file descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// Nothing listens there: the promotion layer's fetch fails at once and never leaves the machine.
constexpr const char* kNoPromotionServer = "https://127.0.0.1:1/GamesData/Velmarin/";

// One run of the game under automation: started, asked for one frame, and ended by closing its
// input. Answers how long the first answer took from just before the exec.
class AutomatedRun {
public:
    explicit AutomatedRun(const std::filesystem::path& dataDir, const std::filesystem::path& assets = {}) {
        int toGame[2], fromGame[2];
        if (pipe2(toGame, O_CLOEXEC) != 0 || pipe2(fromGame, O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe");
        input_ = Descriptor(toGame[1]);
        output_ = Descriptor(fromGame[0]);
        Descriptor childInput(toGame[0]), childOutput(fromGame[1]);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, childInput.get(), STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, childOutput.get(), STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string program = ASHFRONT_EXECUTABLE;
        const std::string folder = dataDir.string();
        std::vector<std::string> arguments = {program, "--headless", "--automation", "--data-dir", folder,
                                              "--promo-url", kNoPromotionServer};
        if (!assets.empty()) arguments.insert(arguments.end(), {"--assets", assets.string()});
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);

        started_ = Clock::now();
        const int failed = posix_spawn(&child_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) throw std::system_error(failed, std::generic_category(), "cannot start " + program);
    }
    ~AutomatedRun() {
        input_.Close();  // end of input: the game ends
        if (child_ > 0) waitpid(child_, nullptr, 0);
    }
    AutomatedRun(const AutomatedRun&) = delete;
    AutomatedRun& operator=(const AutomatedRun&) = delete;

    // Sends one command and waits for its answer line; throws after the timeout.
    std::string Ask(std::string_view command, std::chrono::milliseconds timeout) {
        const std::string line = std::string(command) + "\n";
        if (::write(input_.get(), line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            throw std::runtime_error("the game did not take the command");
        std::string answer;
        const auto deadline = Clock::now() + timeout;
        std::array<char, 4096> chunk;
        while (answer.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd ready{output_.get(), POLLIN, 0};
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                throw std::runtime_error("no answer within " + std::to_string(timeout.count()) + " ms");
            const ssize_t got = ::read(output_.get(), chunk.data(), chunk.size());
            if (got <= 0) throw std::runtime_error("the game ended without answering");
            answer.append(chunk.data(), static_cast<std::size_t>(got));
        }
        return answer.substr(0, answer.find('\n'));
    }

    Clock::time_point started() const { return started_; }

private:
    Descriptor input_, output_;
    pid_t child_ = -1;
    Clock::time_point started_;
};

// Exec to the answer of the first frame, the way a test harness or QA script starts the game.
// `fresh`: a new data folder for every start (a first run, the store created and seeded) or the
// same one throughout (a returning player).
void StartUntilFirstFrame(benchmark::State& state, bool fresh) {
    // A game that dies early must fail the run, not kill the benchmark through its pipe.
    std::signal(SIGPIPE, SIG_IGN);
    std::optional<ScratchFolder> kept;
    if (!fresh) kept.emplace();
    for (auto _ : state) {
        std::optional<ScratchFolder> own;
        if (fresh) own.emplace();
        const std::filesystem::path& folder = fresh ? own->path() : kept->path();
        try {
            AutomatedRun run(folder);
            const std::string answer = run.Ask("step", std::chrono::seconds(10));
            const auto answered = Clock::now();
            if (answer.find("\"ok\":true") == std::string::npos) {
                state.SkipWithError(("the first step failed: " + answer).c_str());
                break;
            }
            state.SetIterationTime(std::chrono::duration<double>(answered - run.started()).count());
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
}

void BM_StartToFirstFrameFreshData(benchmark::State& state) { StartUntilFirstFrame(state, true); }
BENCHMARK(BM_StartToFirstFrameFreshData)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartToFirstFrameExistingData(benchmark::State& state) { StartUntilFirstFrame(state, false); }
BENCHMARK(BM_StartToFirstFrameExistingData)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The game's assets copied with the splash's and the loading screen's waits at 0, so a start
// reaches the menu as fast as the game itself can.
class AssetsWithoutWaits {
public:
    AssetsWithoutWaits() {
        std::filesystem::copy(ASHFRONT_SOURCE_ASSETS, path(), std::filesystem::copy_options::recursive);
        NoWait("Splash.json", "Splash");
        NoWait("Loading.json", "Loading");
    }
    std::filesystem::path path() const { return folder_.path() / "assets"; }

private:
    void NoWait(const std::string& file, const std::string& type) const {
        const std::filesystem::path scene = path() / "scenes" / file;
        nlohmann::json document = nlohmann::json::parse(std::ifstream(scene));
        const std::function<void(nlohmann::json&)> visit = [&](nlohmann::json& object) {
            if (object.contains("components"))
                for (auto& component : object["components"])
                    if (component["type"] == type) component["waitForSecond"] = 0.0;
            if (object.contains("children"))
                for (auto& child : object["children"]) visit(child);
        };
        for (auto& object : document["objects"]) visit(object);
        std::ofstream(scene) << document.dump();
    }

    ScratchFolder folder_;
};

std::string Checked(const std::string& answer, std::string_view what) {
    if (answer.find("\"ok\":true") == std::string::npos) throw std::runtime_error(std::string(what) + " failed: " + answer);
    return answer;
}

// Exec to the menu's first frame for a returning player (the advert consent remembered), with
// the splash and loading waits at 0; `drawn` goes on until that frame is drawn off screen and
// saved, as the window would show it.
void StartUntilMenu(benchmark::State& state, bool drawn) {
    std::signal(SIGPIPE, SIG_IGN);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const AssetsWithoutWaits assets;
    const ScratchFolder data;
    try {
        AutomatedRun firstRun(data.path(), assets.path());
        Checked(firstRun.Ask("step", std::chrono::seconds(10)), "the first run's first frame");
        Checked(firstRun.Ask("press AdsManager.Personal", std::chrono::seconds(10)), "the consent");
        Checked(firstRun.Ask("until scene Menu", std::chrono::seconds(10)), "the first run's way to the menu");
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    const std::string picture = (data.path() / "menu.png").string();
    for (auto _ : state) {
        try {
            AutomatedRun run(data.path(), assets.path());
            Checked(run.Ask("until scene Menu", std::chrono::seconds(10)), "the way to the menu");
            Checked(run.Ask("step", std::chrono::seconds(10)), "the menu's first frame");
            if (drawn) Checked(run.Ask("screenshot " + picture, std::chrono::seconds(30)), "drawing the menu");
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - run.started()).count());
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
}

void BM_StartToMenuFirstFrame(benchmark::State& state) { StartUntilMenu(state, false); }
BENCHMARK(BM_StartToMenuFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartToFirstDrawnMenuFrame(benchmark::State& state) { StartUntilMenu(state, true); }
BENCHMARK(BM_StartToFirstDrawnMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
