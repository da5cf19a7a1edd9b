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

#include "host/fetch/FetchService.h"
#include "native/CurlLibrary.h"

namespace ashfront {

// WebFetch on libcurl. Transfers run on one worker thread of their own, side by side; the main
// thread hands them over and, once a frame, takes the finished ones back and fills in their
// requests, so game code only ever sees a request change inside a frame. The worker opens
// libcurl itself when it starts, so neither the game's start nor its main thread waits on it.
class CurlWebFetch final : public FetchService {
public:
    static constexpr long kMaxRedirects = 5;

    explicit CurlWebFetch(Settings settings);
    ~CurlWebFetch() override;
    CurlWebFetch(const CurlWebFetch&) = delete;
    CurlWebFetch& operator=(const CurlWebFetch&) = delete;

    std::shared_ptr<const WebRequest> Get(std::string_view url, std::size_t maxBodyBytes,
                                          std::chrono::milliseconds timeLimit) override;

    void DeliverFinished() override;
    std::size_t pendingCount() const override { return pending_; }
    std::size_t doneCount() const override { return done_; }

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
