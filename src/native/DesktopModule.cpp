/*
 * Loads the desktop library on the first Get, checks its interface version and keeps the desktop
 * it hands out for later calls.
 */
#include "native/DesktopModule.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "desktop/Desktop.h"

namespace ashfront {

namespace {

// The module's exported entry points: the interface version it was built with, then the desktop.
constexpr const char* kVersionEntryPoint = "AshfrontDesktopVersion";
constexpr const char* kEntryPoint = "AshfrontDesktop";
using VersionEntry = int (*)();
using Entry = const Desktop& (*)();

std::string LoaderError() {
    const char* error = dlerror();
    return error ? error : "unknown error";
}

}  // namespace

void DesktopModule::Closer::operator()(void* library) const { dlclose(library); }

DesktopModule::DesktopModule(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path DesktopModule::BesideExecutable() {
    // When the link cannot be read, the result is the bare file name, which dlopen looks for on
    // the system's library path.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path() : executable.parent_path()) / kFileName;
}

const Desktop& DesktopModule::Get() {
    if (desktop_) return *desktop_;
    // RTLD_NOW makes an unresolved symbol fail here rather than in the middle of play. Until the
    // last check passes the handle stays local, so a throw closes the library.
    std::unique_ptr<void, Closer> library(dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!library) throw std::runtime_error("cannot load the desktop module " + file_.string() + ": " + LoaderError());
    const auto version = reinterpret_cast<VersionEntry>(dlsym(library.get(), kVersionEntryPoint));
    if (!version) throw std::runtime_error(file_.string() + " is no desktop module: " + LoaderError());
    // Compared before the desktop's own entry point is called, as a Desktop built to another
    // interface could not be used through this header.
    if (const int built = version(); built != kDesktopInterfaceVersion)
        throw std::runtime_error(file_.string() + " was built for desktop interface version " + std::to_string(built) +
                                 " and this game needs version " + std::to_string(kDesktopInterfaceVersion) +
                                 ": build the game and its module together");
    const auto entry = reinterpret_cast<Entry>(dlsym(library.get(), kEntryPoint));
    if (!entry) throw std::runtime_error(file_.string() + " is no desktop module: " + LoaderError());
    // Set only once everything has succeeded, so after a failed Get the next call tries again from
    // the start.
    desktop_ = &entry();
    library_ = std::move(library);
    return *desktop_;
}

}  // namespace ashfront
