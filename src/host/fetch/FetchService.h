#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/WebFetch.h"

namespace ashfront {

// The host's side of WebFetch, answered by the fetcher each build supplies (libcurl natively, the
// browser's own in a page): finished transfers are handed to their requests once a frame, on
// the main thread, and the automation counts what is under way.
class FetchService : public WebFetch {
public:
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
        // A transfer slower than this on average over the window fails: a server that sends a
        // byte every few seconds slips under the stall limit, and would hold the request until
        // its time limit.
        long lowSpeedBytesPerSecond = 1024;
        std::chrono::seconds lowSpeedWindow{20};
    };

    // Main thread, once a frame: finishes every request whose transfer has ended.
    virtual void DeliverFinished() = 0;
    // Requests started and not yet finished, and those finished so far.
    virtual std::size_t pendingCount() const = 0;
    virtual std::size_t doneCount() const = 0;

protected:
    // Why a request is refused before any transfer starts (an offline run, an address that is
    // not https), or empty when it may go ahead.
    static std::string Refusal(std::string_view url, const Settings& settings);
};

}  // namespace ashfront
