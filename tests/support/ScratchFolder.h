#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ashfront::testing {

// A folder of its own for one test's data, removed afterwards; it does not exist yet.
class ScratchFolder {
public:
    // Named after the test that is running, for a fixture that every test of a suite shares.
    static ScratchFolder ForCurrentTest(const std::string& prefix) {
        return ScratchFolder(prefix + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("ashfront-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace ashfront::testing
