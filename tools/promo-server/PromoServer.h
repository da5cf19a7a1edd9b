#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ashfront::tools {

// tools/promo-server running on 127.0.0.1 with its own test authority, for as long as this
// object lives. The server re-reads its configuration at every request, so a test changes it
// between two runs of the game with Configure.
class PromoServer {
public:
    // Makes `folder` (certificates, configuration, request log) and waits until the server listens.
    explicit PromoServer(const std::filesystem::path& folder);
    ~PromoServer();
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    // "https://127.0.0.1:PORT/GamesData/Velmarin/"
    const std::string& base() const { return base_; }
    const std::filesystem::path& caFile() const { return caFile_; }
    // The game's options that make it use this server.
    std::vector<std::string> GameArguments() const { return {"--promo-url", base_, "--ca-file", caFile_.string()}; }

    // Replaces the server's configuration: {"version": 3, "catalogueFault": "reset", ...}.
    void Configure(const nlohmann::json& settings);
    // The paths requested so far, under the base address ("Velmarin-android-ads.txt",
    // "pictures/alpha-icon-64x64.png"), in the order they arrived; the log is emptied.
    std::vector<std::string> TakeRequests();

private:
    std::filesystem::path folder_;
    std::filesystem::path caFile_;
    std::string base_;
    pid_t pid_ = -1;
};

}  // namespace ashfront::tools
