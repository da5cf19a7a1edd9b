/*
 * Takes pictures to decode from the main thread and gives them back to it finished. A job travels
 * from DecodeLater through queued_ to Work, which has Make decode and scale it, then through
 * finished_ to DeliverFinished, which completes the decoding its caller holds. The mutex guards
 * the two queues and the stop flag, while a job belongs to whichever thread took it out, so
 * decoding runs unlocked. Without threads, DeliverFinished calls Make itself.
 */
#include "host/BackgroundPictureDecoder.h"

#include "host/PictureScaler.h"
#include "host/Threads.h"

namespace ashfront {

namespace {

// FNV-1a, 64 bits: files of the same name that differ are told apart by it.
std::uint64_t Checksum(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ULL;
    return hash;
}

}  // namespace

BackgroundPictureDecoder::~BackgroundPictureDecoder() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the worker cannot go to sleep between testing the flag and
        // waiting, and miss the wake-up. A picture being decoded is completed before the join
        // returns; jobs still queued are dropped.
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

Picture BackgroundPictureDecoder::Decode(std::span<const std::uint8_t> bytes, std::string name) const {
    return stb_.Decode(bytes, std::move(name));
}

std::shared_ptr<const PictureDecoding> BackgroundPictureDecoder::DecodeLater(std::vector<std::uint8_t> bytes, std::string name,
                                                                            Fit fit) {
    auto job = std::make_unique<Job>();
    job->decoding = std::make_shared<PictureDecoding>();
    job->bytes = std::move(bytes);
    job->name = std::move(name);
    job->fit = fit;
    // Copied out first, because the job is moved into the queue and may belong to the worker from
    // then on.
    std::shared_ptr<const PictureDecoding> decoding = job->decoding;
    ++pending_;
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(job));
    }
    if constexpr (kThreadsAvailable) {
        // Most runs never decode a picture of their own: the thread waits for the first one.
        if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
        wake_.notify_one();
    }
    return decoding;
}

void BackgroundPictureDecoder::DeliverFinished() {
    if constexpr (!kThreadsAvailable) {
        // With one thread only, one picture is decoded between two frames.
        if (!queued_.empty()) {
            std::unique_ptr<Job> job = std::move(queued_.front());
            queued_.pop_front();
            job->result = Make(*job);
            finished_.push_back(std::move(job));
        }
    }
    std::vector<std::unique_ptr<Job>> finished;
    {
        std::lock_guard lock(mutex_);
        if (finished_.empty()) return;
        // Taking the whole list at once keeps the lock short: the worker can hand over more while
        // these are being finished.
        finished.swap(finished_);
    }
    for (auto& job : finished) {
        job->decoding->Finish(std::move(job->result.picture), job->result.overTheCaps);
        --pending_;
    }
}

void BackgroundPictureDecoder::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        std::unique_ptr<Job> job = std::move(queued_.front());
        queued_.pop_front();
        lock.unlock();
        job->result = Make(*job);
        // The file's bytes are done with: a large one is not held until the next frame.
        job->bytes = {};
        lock.lock();
        finished_.push_back(std::move(job));
    }
}

StbPictureDecoder::Result BackgroundPictureDecoder::Make(const Job& job) {
    const std::uint64_t checksum = Checksum(job.bytes);
    const auto known = remembered_.find(job.name);
    // The name alone is not enough: length, checksum and fit must match too. One result is kept
    // per name, so a file asked for in two sizes by turns is decoded each time.
    if (known != remembered_.end() && known->second.length == job.bytes.size() && known->second.checksum == checksum &&
        known->second.fit.width == job.fit.width && known->second.fit.height == job.fit.height)
        return known->second.result;
    StbPictureDecoder::Result result = stb_.DecodeWithinCaps(job.bytes, job.name);
    result.picture = PictureScaler::ScaledToFit(result.picture, job.fit);
    remembered_[job.name] = {job.bytes.size(), checksum, job.fit, result};
    return result;
}

}  // namespace ashfront
