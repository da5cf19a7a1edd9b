/*
 * Runs https downloads on a worker thread and gives the results back on the main thread. Get puts
 * a Transfer into queued_ and wakes the worker; Work starts it on the curl multi handle, collects
 * the body and moves the ended transfer to finished_, from which DeliverFinished fills in the
 * request. The mutex guards just those two lists, and a Transfer belongs to whoever holds its
 * unique_ptr, so its fields need no lock. DeliverFinished has to be called regularly, or requests
 * stay open.
 */
#include "host/web/CurlWebFetch.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace ashfront {

// Lives on the heap and stays put while curl runs it: curl holds raw pointers to it and to its
// curlError buffer, and only the unique_ptr passes between the lists.
struct CurlWebFetch::Transfer {
    std::shared_ptr<WebRequest> request;
    std::string url;
    std::size_t maxBodyBytes = 0;
    std::string body;
    std::string error;
    bool overLimit = false;
    CURL* easy = nullptr;
    char curlError[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    std::string LimitError() const { return "the body is larger than the limit of " + std::to_string(maxBodyBytes) + " bytes"; }

    static size_t KeepBody(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // The body never grows past maxBodyBytes, so the subtraction cannot wrap. With a limit of
        // 100 and 90 bytes kept, a chunk of 10 fits and one of 11 ends the transfer.
        if (bytes > transfer.maxBodyBytes - transfer.body.size()) {
            transfer.overLimit = true;
            return 0;  // curl ends the transfer with a write error
        }
        transfer.body.append(data, bytes);
        return bytes;
    }
};

namespace {

bool IsHttps(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    // Upper case in the scheme passes, but the scheme alone, with nothing after it, does not.
    return url.size() > scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

CurlWebFetch::CurlWebFetch(Settings settings) : settings_(std::move(settings)) {
    if (settings_.offline) return;
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl cannot start");
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl cannot start");
    worker_ = std::thread([this] { Work(); });
}

CurlWebFetch::~CurlWebFetch() {
    if (!multi_) return;
    // The flag is set before the wakeup so that the worker, coming out of its poll, sees it. The
    // join comes before the cleanup because the worker uses multi_ until it returns.
    stopping_ = true;
    curl_multi_wakeup(multi_);
    worker_.join();
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

std::shared_ptr<const WebRequest> CurlWebFetch::Get(std::string_view url, std::size_t maxBodyBytes) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::make_shared<WebRequest>(std::string(url));
    transfer->url = std::string(url);
    transfer->maxBodyBytes = maxBodyBytes;
    std::shared_ptr<const WebRequest> request = transfer->request;
    // Refused requests count too, since DeliverFinished takes one off for each it finishes.
    ++pending_;
    if (settings_.offline) {
        transfer->error = "this run does not reach the network";
    } else if (!IsHttps(url) || url.find('\0') != std::string_view::npos) {
        // A NUL inside the address is refused because curl gets it as a C string, which would end
        // there.
        transfer->error = "only https addresses are fetched: \"" + std::string(url) + "\"";
    } else {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(transfer));
        curl_multi_wakeup(multi_);
        return request;
    }
    // Refused at once, but still answered inside a later frame like any other.
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(transfer));
    return request;
}

void CurlWebFetch::DeliverFinished() {
    std::vector<std::unique_ptr<Transfer>> finished;
    {
        std::lock_guard lock(mutex_);
        if (finished_.empty()) return;
        // Swapped out so that requests are finished without the lock held and the worker is not
        // kept waiting.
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

void CurlWebFetch::StartTransfer(std::unique_ptr<Transfer> transfer, std::vector<std::unique_ptr<Transfer>>& running) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        transfer->error = "libcurl cannot start a transfer";
        Hand(std::move(transfer));
        return;
    }
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->curlError);
    // Keeps curl from using signals for its timeouts, which does not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // https only, for the first address and for every redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The test authority joins the system's: curl keeps reading the system's folder of them.
    if (!settings_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings_.caFile.c_str());
    // Makes a status of 400 or above a failure instead of delivering the server's error page as
    // the body.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // A declared length over the limit fails before the body comes; the write callback catches
    // a body that lied about it or sent none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Transfer::KeepBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        transfer->error = "libcurl cannot start a transfer";
        Hand(std::move(transfer));
        return;
    }
    running.push_back(std::move(transfer));
}

void CurlWebFetch::Work() {
    std::vector<std::unique_ptr<Transfer>> running;
    std::vector<std::unique_ptr<Transfer>> arrived;
    while (!stopping_) {
        {
            std::lock_guard lock(mutex_);
            // A wakeup lasts until the next poll, so a request queued after this swap cuts that
            // poll short and is picked up in the next pass.
            arrived.swap(queued_);
        }
        for (auto& transfer : arrived) StartTransfer(std::move(transfer), running);
        arrived.clear();

        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Both values are read out now: removing the handle below makes the message invalid.
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            const auto found = std::find_if(running.begin(), running.end(), [easy](const auto& t) { return t->easy == easy; });
            if (found == running.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(*found);
            running.erase(found);
            curl_multi_remove_handle(multi_, easy);
            // The limit is checked first, as a stop by KeepBody reaches this point as a plain
            // write error.
            if (transfer->overLimit || result == CURLE_FILESIZE_EXCEEDED) {
                transfer->error = transfer->LimitError();
            } else if (result != CURLE_OK) {
                transfer->error = transfer->curlError[0] ? transfer->curlError : curl_easy_strerror(result);
            }
            if (!transfer->error.empty()) transfer->body.clear();
            Hand(std::move(transfer));
        }
        // Sleeps until a socket is ready, a request is handed over, or curl's own timers are due.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Handles must leave the multi handle before running is destroyed and ~Transfer cleans them
    // up. Their requests stay unfinished.
    for (auto& transfer : running) curl_multi_remove_handle(multi_, transfer->easy);
}

}  // namespace ashfront
