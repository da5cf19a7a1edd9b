/*
 * Runs a Python server script as a child process for the life of the object. The constructor
 * blocks until the child prints one line of JSON, from which it takes the base address and the
 * authority file. After that the two sides share only files in the folder: settings go in through
 * config.json and requests come back through requests.log.
 */
#include "promo-server/PromoServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace ashfront::tools {

namespace {

constexpr std::string_view kPrefix = "/GamesData/Velmarin/";

// The first line the server prints: its address, authority and process id.
std::string ReadReadyLine(int fd) {
    std::string line;
    char c = 0;
    while (line.find('\n') == std::string::npos) {
        pollfd ready{fd, POLLIN, 0};
        // Making a new authority and certificate takes the openssl command a few seconds at most.
        if (poll(&ready, 1, 60000) <= 0) throw std::runtime_error("the promotion server did not start within 60 s");
        if (read(fd, &c, 1) != 1) throw std::runtime_error("the promotion server ended before it was ready");
        line += c;
    }
    return line;
}

}  // namespace

PromoServer::PromoServer(const std::filesystem::path& folder) : folder_(folder) {
    std::filesystem::create_directories(folder_);
    // Leftovers of an earlier run must go before the child starts, or it could meet old settings
    // and old requests.
    std::filesystem::remove(folder_ / "config.json");
    std::filesystem::remove(folder_ / "requests.log");
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("pipe failed");
    const std::string script = ASHFRONT_PROMO_SERVER_SCRIPT;
    const std::string dir = folder_.string();
    pid_ = fork();
    if (pid_ == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execlp("python3", "python3", script.c_str(), "--dir", dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent has to drop its own writing end; otherwise a child that dies early, as when
    // python3 is not found, would never show up as end of file in ReadReadyLine.
    close(output[1]);
    std::string ready;
    try {
        ready = ReadReadyLine(output[0]);
    } catch (...) {
        close(output[0]);
        // A throwing constructor means the destructor will not run, so the child is stopped and
        // reaped here.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        throw;
    }
    close(output[0]);
    const auto answer = nlohmann::json::parse(ready);
    base_ = answer.at("base").get<std::string>();
    caFile_ = answer.at("ca").get<std::string>();
}

PromoServer::~PromoServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

void PromoServer::Configure(const nlohmann::json& settings) {
    // Written beside and renamed, so a request never reads half a configuration.
    const std::filesystem::path temporary = folder_ / "config.json.new";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the rename.
    std::ofstream(temporary) << settings.dump();
    std::filesystem::rename(temporary, folder_ / "config.json");
}

std::vector<std::string> PromoServer::TakeRequests() {
    const std::filesystem::path log = folder_ / "requests.log";
    std::vector<std::string> paths;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        // Keeps what follows the first space, or the whole line if there is none.
        std::string path = line.substr(line.find(' ') + 1);
        if (path.starts_with(kPrefix)) path.erase(0, kPrefix.size());
        paths.push_back(std::move(path));
    }
    in.close();
    std::filesystem::remove(log);
    return paths;
}

}  // namespace ashfront::tools
