#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/StbPictureDecoder.h"
#include "platform/services/PictureDecoder.h"

namespace ashfront {

// The picture decoder of the run. Decode works on the calling thread; DecodeLater hands the
// bytes to a worker thread of its own, started with the first such request (where a build has
// no threads, one picture is decoded each frame instead), and the main thread takes the
// finished pictures back once a frame, so game code only ever sees a decoding
// finish inside a frame. The worker keeps the last picture it made of each file name: the menu
// decodes the same cached pictures each time it opens, and bytes it has seen before are not
// decoded again. It decodes one picture at a time, so the memory a decoding needs is needed once.
class BackgroundPictureDecoder final : public PictureDecoder {
public:
    BackgroundPictureDecoder() = default;
    ~BackgroundPictureDecoder() override;
    BackgroundPictureDecoder(const BackgroundPictureDecoder&) = delete;
    BackgroundPictureDecoder& operator=(const BackgroundPictureDecoder&) = delete;

    Picture Decode(std::span<const std::uint8_t> bytes, std::string name) const override;
    std::shared_ptr<const PictureDecoding> DecodeLater(std::vector<std::uint8_t> bytes, std::string name, Fit fit) override;

    // Main thread, once a frame: finishes every decoding the worker is done with.
    void DeliverFinished();
    // Decodings asked for and not yet finished.
    std::size_t pendingCount() const { return pending_; }

private:
    struct Job {
        std::shared_ptr<PictureDecoding> decoding;
        std::vector<std::uint8_t> bytes;
        std::string name;
        Fit fit;
        StbPictureDecoder::Result result;
    };
    // What the worker made of a file: its bytes are known by their length and a checksum, not
    // kept, so nine large cached files do not stay in memory twice.
    struct Remembered {
        std::size_t length = 0;
        std::uint64_t checksum = 0;
        Fit fit;
        StbPictureDecoder::Result result;
    };

    void Work();
    // The worker's side of one job.
    StbPictureDecoder::Result Make(const Job& job);

    StbPictureDecoder stb_;
    // Touched by the main thread only.
    std::size_t pending_ = 0;
    // Touched by the worker only.
    std::map<std::string, Remembered, std::less<>> remembered_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<Job>> queued_;          // main -> worker
    std::vector<std::unique_ptr<Job>> finished_;       // worker -> main
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace ashfront
