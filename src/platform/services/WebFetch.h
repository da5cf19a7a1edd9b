#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/services/WebRequest.h"

namespace ashfront {

// Plain HTTPS GETs that run beside the game: the main thread starts one and never waits on the
// network; the result arrives in a later frame. Only https addresses are fetched, with the
// server's certificate checked; a body larger than maxBodyBytes fails the transfer, and so does
// one still arriving timeLimit after the request started, however steadily it trickles.
class WebFetch {
public:
    virtual ~WebFetch() = default;

    virtual std::shared_ptr<const WebRequest> Get(std::string_view url, std::size_t maxBodyBytes,
                                                  std::chrono::milliseconds timeLimit) = 0;
};

}  // namespace ashfront
