#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/fetch/FetchService.h"

namespace ashfront {

// The fetcher of a run that was given none (a test, a tool): it refuses every request, answered
// in a later frame like any other, as an offline run of the real fetchers does.
class OfflineFetchService final : public FetchService {
public:
    std::shared_ptr<const WebRequest> Get(std::string_view url, std::size_t maxBodyBytes,
                                          std::chrono::milliseconds timeLimit) override;
    void DeliverFinished() override;
    std::size_t pendingCount() const override { return refused_.size(); }
    std::size_t doneCount() const override { return done_; }

private:
    std::vector<std::shared_ptr<WebRequest>> refused_;
    std::size_t done_ = 0;
};

}  // namespace ashfront
