/*
 * Runs HTTP GETs through the browser's asynchronous fetch and hands each result over from
 * DeliverFinished instead of from the browser's callback. Get files a Transfer in running_, or
 * straight in finished_ when the address is refused; Succeeded or Failed fills in its body or
 * error, and Ended moves it across. The caller holds a shared request that can outlive the
 * Transfer.
 */
#include "web/BrowserWebFetch.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ashfront {

namespace {

BrowserWebFetch::Transfer& TransferOf(emscripten_fetch_t* fetch) {
    return *static_cast<BrowserWebFetch::Transfer*>(fetch->userData);
}

void Succeeded(emscripten_fetch_t* fetch) {
    BrowserWebFetch::Transfer& transfer = TransferOf(fetch);
    const auto bytes = static_cast<std::size_t>(fetch->numBytes);
    if (fetch->status < 200 || fetch->status >= 300)
        transfer.error = "the server answered HTTP " + std::to_string(fetch->status);
    else if (bytes > transfer.maxBodyBytes)
        transfer.error = "the body is larger than the limit of " + std::to_string(transfer.maxBodyBytes) + " bytes";
    else
        transfer.body.assign(fetch->data, bytes);
    // Closing releases fetch->data, so the body must be copied out before this and fetch not used
    // afterwards.
    emscripten_fetch_close(fetch);
    transfer.owner->Ended(&transfer);
}

void Failed(emscripten_fetch_t* fetch) {
    BrowserWebFetch::Transfer& transfer = TransferOf(fetch);
    // The browser hides why a transfer failed (no answer, a refused certificate, CORS, its
    // timeout): status 0.
    const bool outlasted = emscripten_get_now() - transfer.startedAt >= static_cast<double>(transfer.timeLimit.count());
    // A status decides first; elapsed time counts only without one. With a 5000 ms limit, a
    // failure after 5001 ms reads as too slow and one after 200 ms as unreachable.
    if (fetch->status != 0) transfer.error = "the server answered HTTP " + std::to_string(fetch->status);
    else if (outlasted) transfer.error = "the download took longer than " + std::to_string(transfer.timeLimit.count()) + " ms";
    else transfer.error = "the browser could not reach the server";
    emscripten_fetch_close(fetch);
    transfer.owner->Ended(&transfer);
}

}  // namespace

std::shared_ptr<const WebRequest> BrowserWebFetch::Get(std::string_view url, std::size_t maxBodyBytes,
                                                       std::chrono::milliseconds timeLimit) {
    auto transfer = std::make_unique<Transfer>();
    transfer->owner = this;
    transfer->request = std::make_shared<WebRequest>(std::string(url));
    transfer->maxBodyBytes = maxBodyBytes;
    transfer->timeLimit = timeLimit;
    // Taken now because transfer is moved from on both paths below.
    std::shared_ptr<const WebRequest> request = transfer->request;
    ++pending_;
    transfer->error = Refusal(url, settings_);
    if (!transfer->error.empty()) {
        // Refused at once, but still answered inside a later frame like any other.
        finished_.push_back(std::move(transfer));
        return request;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<std::uint32_t>(timeLimit.count());
    // The raw pointer stays valid when the unique_ptr moves between the lists, since the Transfer
    // itself stays put on the heap.
    attributes.userData = transfer.get();
    attributes.onsuccess = Succeeded;
    attributes.onerror = Failed;
    const std::string address(url);
    transfer->startedAt = emscripten_get_now();
    // Filed before the fetch starts, so Ended finds it however early a callback comes.
    running_.push_back(std::move(transfer));
    emscripten_fetch(&attributes, address.c_str());
    return request;
}

void BrowserWebFetch::Ended(Transfer* transfer) {
    const auto found = std::find_if(running_.begin(), running_.end(), [&](const auto& running) { return running.get() == transfer; });
    if (found == running_.end()) return;
    finished_.push_back(std::move(*found));
    running_.erase(found);
}

void BrowserWebFetch::DeliverFinished() {
    for (auto& transfer : finished_) {
        transfer->request->Finish(std::move(transfer->error), std::move(transfer->body));
        // Get raised this count, so pending_ includes refused and finished requests that have not
        // been delivered yet.
        --pending_;
        ++done_;
    }
    finished_.clear();
}

}  // namespace ashfront
