#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ashfront::bench {

// A folder of a benchmark's own under the temporary folder, made empty with a name no other run
// has, and removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& purpose = "data") {
        std::string pattern = (std::filesystem::temp_directory_path() / ("ashfront-bench-" + purpose + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
        path_ = pattern;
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

}  // namespace ashfront::bench
