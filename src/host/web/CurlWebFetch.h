#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "host/web/CurlLibrary.h"
#include "platform/WebFetch.h"

namespace ashfront {

// WebFetch on libcurl. Transfers run on one worker thread of their own, side by side; the main
// thread hands them over and, once a frame, takes the finished ones back and fills in their
// requests, so game code only ever sees a request change inside a frame. The worker opens
// libcurl itself when it starts, so neither the game's start nor its main thread waits on it.
class CurlWebFetch final : public WebFetch {
public:
    static constexpr long kMaxRedirects = 5;

    struct Settings {
        // A certificate authority to trust beside the system's (a test server's).
        std::filesystem::path caFile;
        // A run that must not reach the network answers every request with an error.
        bool offline = false;
        // A server that does not take the connection (TCP and TLS) within this time fails the transfer.
        std::chrono::milliseconds connectLimit{15000};
        // A transfer that receives no byte for this long fails, from its start or its last byte:
        // a server that accepted it and went quiet would otherwise hold its socket, and the
        // request, for the whole run.
        std::chrono::seconds stallLimit{20};
    };

    explicit CurlWebFetch(Settings settings);
    ~CurlWebFetch() override;
    CurlWebFetch(const CurlWebFetch&) = delete;
    CurlWebFetch& operator=(const CurlWebFetch&) = delete;

    std::shared_ptr<const WebRequest> Get(std::string_view url, std::size_t maxBodyBytes) override;

    // Main thread, once a frame: finishes every request whose transfer has ended.
    void DeliverFinished();

    // Requests started and not yet finished, and those finished so far.
    std::size_t pendingCount() const { return pending_; }
    std::size_t doneCount() const { return done_; }

private:
    struct Transfer;

    void Work();
    void RunTransfers(const CurlLibrary& curl, CURLM* multi);
    void StartTransfer(const CurlLibrary& curl, CURLM* multi, std::unique_ptr<Transfer> transfer,
                       std::vector<std::unique_ptr<Transfer>>& running);
    void Hand(std::unique_ptr<Transfer> transfer);
    // Every request handed over so far fails with `error`: the worker could not start libcurl.
    void FailAll(const std::string& error);

    Settings settings_;
    // Touched by the main thread only.
    std::size_t pending_ = 0;
    std::size_t done_ = 0;

    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> queued_;    // main -> worker
    std::vector<std::unique_ptr<Transfer>> finished_;  // worker -> main
    std::atomic<bool> stopping_ = false;
    // The worker's, once it has started libcurl; the main thread only wakes it through them.
    const CurlLibrary* curl_ = nullptr;
    CURLM* multi_ = nullptr;
    // Set once the worker can take no more transfers: what it was to be handed fails at once.
    std::string startFault_;
    std::thread worker_;
};

}  // namespace ashfront
