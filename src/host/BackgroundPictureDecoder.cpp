/*
 * Decodes pictures either at once on the calling thread or through a queue served by one worker,
 * and hands queued results over on the main thread. DecodeLater moves a job into queued_, Work
 * takes it out, fills its picture without holding the lock and puts it into finished_, and
 * DeliverFinished then finishes the decoding the caller holds. mutex_ guards both queues and
 * stopping_, while a job belongs to whichever side last took it out of a queue.
 */
#include "host/BackgroundPictureDecoder.h"

#include "host/PictureScaler.h"
#include "host/Threads.h"

namespace ashfront {

BackgroundPictureDecoder::~BackgroundPictureDecoder() {
    if (!worker_.joinable()) return;
    {
        // Set under the mutex, so the worker cannot miss the wake between testing its condition
        // and going to sleep.
        std::lock_guard lock(mutex_);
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
            job->picture = Make(*job);
            finished_.push_back(std::move(job));
        }
    }
    std::vector<std::unique_ptr<Job>> finished;
    {
        std::lock_guard lock(mutex_);
        if (finished_.empty()) return;
        // Taking the whole batch out keeps the lock short: Finish runs after it is released and
        // cannot hold up the worker.
        finished.swap(finished_);
    }
    for (auto& job : finished) {
        job->decoding->Finish(std::move(job->picture));
        --pending_;
    }
}

void BackgroundPictureDecoder::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        // Tested before the queue, so jobs still waiting at shutdown are dropped and the join
        // lasts one decode at most.
        if (stopping_) return;
        std::unique_ptr<Job> job = std::move(queued_.front());
        queued_.pop_front();
        lock.unlock();
        job->picture = Make(*job);
        lock.lock();
        finished_.push_back(std::move(job));
    }
}

Picture BackgroundPictureDecoder::Make(const Job& job) {
    const auto known = remembered_.find(job.name);
    // The name alone is not enough: other bytes or another fit under the same name decode again
    // and replace the entry.
    if (known != remembered_.end() && known->second.bytes == job.bytes && known->second.fit.width == job.fit.width &&
        known->second.fit.height == job.fit.height)
        return known->second.picture;
    Picture picture = PictureScaler::ScaledToFit(stb_.Decode(job.bytes, job.name), job.fit);
    remembered_[job.name] = {job.bytes, job.fit, picture};
    return picture;
}

}  // namespace ashfront
