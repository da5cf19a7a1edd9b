#pragma once

#include <filesystem>
#include <memory>

namespace ashfront {

class Desktop;

// The desktop half of the game (window, renderer, device input, the sound card), built as
// libashfront_desktop.so beside the executable and opened the first time something needs it.
// SDL and its libraries come to some seventy shared objects, and mapping them at exec would cost
// every headless start, test and benchmark more than the rest of its start put together.
class DesktopModule {
public:
    static constexpr const char* kFileName = "libashfront_desktop.so";

    // Opens nothing yet.
    explicit DesktopModule(std::filesystem::path file = BesideExecutable());

    // Opens the module on first use. Throws std::runtime_error naming the file and the loader's
    // reason when it cannot.
    const Desktop& Get();

    static std::filesystem::path BesideExecutable();

private:
    struct Closer {
        void operator()(void* library) const;
    };

    std::filesystem::path file_;
    // Everything the module made must be gone before it closes: its owner outlives them.
    std::unique_ptr<void, Closer> library_;
    const Desktop* desktop_ = nullptr;
};

}  // namespace ashfront
