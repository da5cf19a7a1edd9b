#include "native/CurlWebFetch.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace ashfront {

// One request on its way. The worker owns it while it runs and gives its easy handle back to
// libcurl before handing it to the main thread, which only reads what it carries.
struct CurlWebFetch::Transfer {
    std::shared_ptr<WebRequest> request;
    std::string url;
    std::size_t maxBodyBytes = 0;
    std::chrono::milliseconds timeLimit{};
    std::string body;
    std::string error;
    bool overLimit = false;
    // The stall watch: how much had arrived when it last grew, and when that was.
    std::chrono::steady_clock::duration stallLimit{};
    curl_off_t received = 0;
    std::chrono::steady_clock::time_point lastGrowth = std::chrono::steady_clock::now();
    bool stalled = false;
    CURL* easy = nullptr;
    char curlError[CURL_ERROR_SIZE] = {};

    std::string LimitError() const { return "the body is larger than the limit of " + std::to_string(maxBodyBytes) + " bytes"; }

    static size_t KeepBody(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (bytes > transfer.maxBodyBytes - transfer.body.size()) {
            transfer.overLimit = true;
            return 0;  // curl ends the transfer with a write error
        }
        transfer.body.append(data, bytes);
        return bytes;
    }

    // curl calls this often while bytes flow and about once a second while none do. Its own
    // low-speed check averages over several seconds, so a server that went quiet after a burst
    // would be given up only well after the limit; this counts from the last byte.
    static int WatchForStall(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t) {
        auto& transfer = *static_cast<Transfer*>(user);
        const auto now = std::chrono::steady_clock::now();
        if (downloaded != transfer.received) {
            transfer.received = downloaded;
            transfer.lastGrowth = now;
            return 0;
        }
        if (now - transfer.lastGrowth < transfer.stallLimit) return 0;
        transfer.stalled = true;
        return 1;  // curl ends the transfer as aborted
    }
};

CurlWebFetch::CurlWebFetch(Settings settings) : settings_(std::move(settings)) {
    if (settings_.offline) return;
    worker_ = std::thread([this] { Work(); });
}

CurlWebFetch::~CurlWebFetch() {
    if (!worker_.joinable()) return;
    stopping_ = true;
    {
        std::lock_guard lock(mutex_);
        if (multi_) curl_->multiWakeup(multi_);
    }
    worker_.join();
}

std::shared_ptr<const WebRequest> CurlWebFetch::Get(std::string_view url, std::size_t maxBodyBytes,
                                                    std::chrono::milliseconds timeLimit) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::make_shared<WebRequest>(std::string(url));
    transfer->url = std::string(url);
    transfer->maxBodyBytes = maxBodyBytes;
    transfer->timeLimit = timeLimit;
    std::shared_ptr<const WebRequest> request = transfer->request;
    ++pending_;
    transfer->error = Refusal(url, settings_);
    std::lock_guard lock(mutex_);
    if (transfer->error.empty() && !startFault_.empty()) transfer->error = startFault_;
    if (!transfer->error.empty()) {
        // Refused at once, but still answered inside a later frame like any other.
        finished_.push_back(std::move(transfer));
        return request;
    }
    queued_.push_back(std::move(transfer));
    // Until libcurl is up the worker is not waiting on it, and takes the queue once it is.
    if (multi_) curl_->multiWakeup(multi_);
    return request;
}

void CurlWebFetch::DeliverFinished() {
    std::vector<std::unique_ptr<Transfer>> finished;
    {
        std::lock_guard lock(mutex_);
        if (finished_.empty()) return;
        finished.swap(finished_);
    }
    for (auto& transfer : finished) {
        transfer->request->Finish(std::move(transfer->error), std::move(transfer->body));
        --pending_;
        ++done_;
    }
}

void CurlWebFetch::Hand(std::unique_ptr<Transfer> transfer) {
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(transfer));
}

void CurlWebFetch::FailAll(const std::string& error) {
    std::lock_guard lock(mutex_);
    startFault_ = "libcurl cannot start: " + error;
    for (auto& transfer : queued_) {
        transfer->error = startFault_;
        finished_.push_back(std::move(transfer));
    }
    queued_.clear();
}

void CurlWebFetch::StartTransfer(const CurlLibrary& curl, CURLM* multi, std::unique_ptr<Transfer> transfer,
                                 std::vector<std::unique_ptr<Transfer>>& running) {
    CURL* easy = curl.easyInit();
    if (!easy) {
        transfer->error = "libcurl cannot start a transfer";
        Hand(std::move(transfer));
        return;
    }
    transfer->easy = easy;
    curl.easySetopt(easy, CURLOPT_URL, transfer->url.c_str());
    curl.easySetopt(easy, CURLOPT_ERRORBUFFER, transfer->curlError);
    curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    // https only, for the first address and for every redirect.
    curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easySetopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl.easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The test authority joins the system's: curl keeps reading the system's folder of them.
    if (!settings_.caFile.empty()) curl.easySetopt(easy, CURLOPT_CAINFO, settings_.caFile.c_str());
    curl.easySetopt(easy, CURLOPT_FAILONERROR, 1L);
    curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connectLimit.count()));
    curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer->timeLimit.count()));
    curl.easySetopt(easy, CURLOPT_LOW_SPEED_LIMIT, settings_.lowSpeedBytesPerSecond);
    curl.easySetopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings_.lowSpeedWindow.count()));
    transfer->stallLimit = settings_.stallLimit;
    transfer->lastGrowth = std::chrono::steady_clock::now();
    curl.easySetopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl.easySetopt(easy, CURLOPT_XFERINFOFUNCTION, Transfer::WatchForStall);
    curl.easySetopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    // A declared length over the limit fails before the body comes; the write callback catches
    // a body that lied about it or sent none.
    curl.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBodyBytes));
    curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, Transfer::KeepBody);
    curl.easySetopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (curl.multiAddHandle(multi, easy) != CURLM_OK) {
        curl.easyCleanup(easy);
        transfer->easy = nullptr;
        transfer->error = "libcurl cannot start a transfer";
        Hand(std::move(transfer));
        return;
    }
    running.push_back(std::move(transfer));
}

void CurlWebFetch::Work() {
    try {
        const CurlLibrary curl;
        CURLM* multi = curl.multiInit();
        if (!multi) throw std::runtime_error("no multi handle");
        {
            std::lock_guard lock(mutex_);
            curl_ = &curl;
            multi_ = multi;
        }
        RunTransfers(curl, multi);
        {
            std::lock_guard lock(mutex_);
            curl_ = nullptr;
            multi_ = nullptr;
        }
        curl.multiCleanup(multi);
    } catch (const std::exception& fault) {
        FailAll(fault.what());
    }
}

void CurlWebFetch::RunTransfers(const CurlLibrary& curl, CURLM* multi) {
    std::vector<std::unique_ptr<Transfer>> running;
    std::vector<std::unique_ptr<Transfer>> arrived;
    while (!stopping_) {
        {
            std::lock_guard lock(mutex_);
            arrived.swap(queued_);
        }
        for (auto& transfer : arrived) StartTransfer(curl, multi, std::move(transfer), running);
        arrived.clear();

        int stillRunning = 0;
        curl.multiPerform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl.multiInfoRead(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            const auto found = std::find_if(running.begin(), running.end(), [easy](const auto& t) { return t->easy == easy; });
            if (found == running.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(*found);
            running.erase(found);
            curl.multiRemoveHandle(multi, easy);
            if (transfer->overLimit || result == CURLE_FILESIZE_EXCEEDED) {
                transfer->error = transfer->LimitError();
            } else if (transfer->stalled) {
                transfer->error = "nothing arrived for " + std::to_string(settings_.stallLimit.count()) + " s";
            } else if (result != CURLE_OK) {
                transfer->error = transfer->curlError[0] ? transfer->curlError : curl.easyStrerror(result);
            }
            curl.easyCleanup(easy);
            transfer->easy = nullptr;
            if (!transfer->error.empty()) transfer->body.clear();
            Hand(std::move(transfer));
        }
        // Sleeps until a socket is ready, a request is handed over, or curl's own timers are due.
        curl.multiPoll(multi, nullptr, 0, 1000, nullptr);
    }
    // Requests still on their way when the game ends are never answered: nobody is left to read them.
    for (auto& transfer : running) {
        curl.multiRemoveHandle(multi, transfer->easy);
        curl.easyCleanup(transfer->easy);
    }
}

}  // namespace ashfront
