#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "host/fetch/FetchService.h"

namespace ashfront {

// WebFetch on the browser's own fetch. The browser runs the transfers beside the page and calls
// back between frames; the results wait until the next frame hands them to their requests, so
// game code only ever sees a request change inside a frame, as on the desktop. Only https
// addresses are fetched, and a body over the request's limit fails it, as does a transfer that
// outlasts its time limit (the browser's own timeout). It lives as long as the
// page, so the browser's callbacks always find it.
class BrowserWebFetch final : public FetchService {
public:
    explicit BrowserWebFetch(Settings settings) : settings_(std::move(settings)) {}
    BrowserWebFetch(const BrowserWebFetch&) = delete;
    BrowserWebFetch& operator=(const BrowserWebFetch&) = delete;

    std::shared_ptr<const WebRequest> Get(std::string_view url, std::size_t maxBodyBytes,
                                          std::chrono::milliseconds timeLimit) override;
    void DeliverFinished() override;
    std::size_t pendingCount() const override { return pending_; }
    std::size_t doneCount() const override { return done_; }

    // One transfer as the browser's callbacks see it.
    struct Transfer {
        BrowserWebFetch* owner = nullptr;
        std::shared_ptr<WebRequest> request;
        std::size_t maxBodyBytes = 0;
        std::chrono::milliseconds timeLimit{};
        // When it started, in the page's milliseconds: a failure at the time limit is the
        // timeout, which the browser does not tell apart.
        double startedAt = 0.0;
        std::string error;
        std::string body;
    };
    // The browser's callback side: the transfer has ended, with its body or an error.
    void Ended(Transfer* transfer);

private:
    Settings settings_;
    std::size_t pending_ = 0;
    std::size_t done_ = 0;
    std::vector<std::unique_ptr<Transfer>> running_;
    std::vector<std::unique_ptr<Transfer>> finished_;
};

}  // namespace ashfront
