/*
 * Holds each request in refused_ until the next DeliverFinished, which finishes it with an error
 * and moves it from the pending count to the done count.
 */
#include "host/fetch/OfflineFetchService.h"

namespace ashfront {

std::shared_ptr<const WebRequest> OfflineFetchService::Get(std::string_view url, std::size_t, std::chrono::milliseconds) {
    return refused_.emplace_back(std::make_shared<WebRequest>(std::string(url)));
}

void OfflineFetchService::DeliverFinished() {
    for (const std::shared_ptr<WebRequest>& request : refused_) request->Finish("this run does not reach the network", {});
    done_ += refused_.size();
    refused_.clear();
}

}  // namespace ashfront
