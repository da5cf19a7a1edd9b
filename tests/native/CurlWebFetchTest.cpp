/*
 * Checks that a fetch whose TLS handshake gets no answer ends at the connect limit, not at the far
 * longer 30 s passed to Get. The test points the fetcher at a local listener, then polls and
 * delivers finished requests until this one is done.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "native/CurlWebFetch.h"

namespace ashfront {
namespace {

using namespace std::chrono_literals;

// A port on 127.0.0.1 that listens and never accepts: the kernel completes the TCP handshake,
// and the TLS one never starts.
class SilentListener {
public:
    SilentListener() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        // The zeroed port lets the kernel pick a free one, which getsockname then reads back into
        // the same struct.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(socket_, 4) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(socket_); }
    // The destructor closes the descriptor, so a copy would close it twice.
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int port() const { return port_; }

private:
    int socket_;
    int port_ = 0;
};

TEST(CurlWebFetchTest, AServerThatNeverTakesTheConnectionFailsAtTheConnectLimit) {
    SilentListener listener;
    CurlWebFetch::Settings settings;
    settings.connectLimit = 300ms;
    CurlWebFetch web(settings);
    const auto started = std::chrono::steady_clock::now();
    const auto request = web.Get("https://127.0.0.1:" + std::to_string(listener.port()) + "/catalogue.txt", 1024, 30s);
    // The 20 s bound keeps a request that never finishes from hanging the test.
    while (!request->done() && std::chrono::steady_clock::now() - started < 20s) {
        std::this_thread::sleep_for(5ms);
        web.DeliverFinished();
    }
    ASSERT_TRUE(request->done());
    // 5 s leaves a slow machine room above the 300 ms limit, yet stays far below 30 s.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(web.pendingCount(), 0u);
}

}  // namespace
}  // namespace ashfront
