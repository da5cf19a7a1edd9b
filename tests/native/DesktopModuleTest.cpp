/*
 * Checks how opening the desktop module fails, and where the module is looked for. The failure
 * tests hand FaultOpening a path and match parts of the message it returns: a missing file, a text
 * file, and a module of another interface version.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "native/DesktopModule.h"
#include "support/ScratchFolder.h"

namespace ashfront {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// Only Get may throw here, as the constructor stands outside the try block. A module that loads
// gives "opened", which has none of the expected parts, so a wrong success fails the test too.
std::string FaultOpening(const std::filesystem::path& file) {
    DesktopModule module(file);
    try {
        module.Get();
    } catch (const std::runtime_error& fault) {
        return fault.what();
    }
    return "opened";
}

TEST(DesktopModuleTest, AModuleThatIsMissingOrNoModuleFailsNamingTheFile) {
    const testing::ScratchFolder scratch("desktop-module");
    const std::filesystem::path& folder = scratch.path();
    std::filesystem::create_directories(folder);
    const std::filesystem::path missing = folder / "libashfront_desktop.so";
    EXPECT_THAT(FaultOpening(missing), AllOf(HasSubstr("cannot load the desktop module"), HasSubstr(missing.string())));

    const std::filesystem::path text = folder / "not_a_library.so";
    std::ofstream(text) << "not a library";
    EXPECT_THAT(FaultOpening(text), HasSubstr(text.string()));
}

TEST(DesktopModuleTest, AModuleOfAnotherInterfaceVersionIsRefusedBeforeItIsCalled) {
    const std::filesystem::path other = ASHFRONT_OTHER_VERSION_DESKTOP_MODULE;
    EXPECT_THAT(FaultOpening(other), AllOf(HasSubstr(other.string()), HasSubstr("desktop interface version 0 and this game needs version"),
                                            HasSubstr("build the game and its module together")));
}

TEST(DesktopModuleTest, TheModuleIsLookedForBesideTheRunningProgram) {
    EXPECT_EQ(DesktopModule::BesideExecutable().filename(), DesktopModule::kFileName);
    // On Linux /proc/self/exe links to the running program, which gives a folder to compare with
    // that does not depend on the working directory.
    EXPECT_EQ(DesktopModule::BesideExecutable().parent_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace ashfront
