#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ashfront {

// One HTTP GET as game code waits on it. The fetcher fills it in on the main thread, inside a
// frame, once the transfer has ended; until then it reads as not done and empty.
class WebRequest {
public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool done() const { return done_; }
    // Empty when the transfer succeeded.
    const std::string& error() const { return error_; }
    std::string_view text() const { return body_; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
    }

    // The fetcher's side: called once, on the main thread.
    void Finish(std::string error, std::string body) {
        error_ = std::move(error);
        body_ = error_.empty() ? std::move(body) : std::string();
        done_ = true;
    }

private:
    std::string url_;
    std::string error_;
    std::string body_;
    bool done_ = false;
};

}  // namespace ashfront
