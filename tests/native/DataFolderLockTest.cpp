/*
 * Checks that a data folder has one holder at a time, with a forked child process as the rival
 * game. The child takes the lock and reports through a pipe; the parent then tries the same folder
 * with a shorter or longer wait than the child's hold.
 */
#include "native/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/ScratchFolder.h"

namespace ashfront {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class DataFolderLockTest : public ::testing::Test {
protected:
    // Another game holding the folder for a while, in a process of its own as a real one is.
    pid_t HoldInAnotherProcess(std::chrono::milliseconds holding) const {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            {
                const DataFolderLock lock(folder_);
                const char taken = 1;
                if (write(ready[1], &taken, 1) != 1) std::_Exit(EXIT_FAILURE);
                std::this_thread::sleep_for(holding);
            }
            // _Exit leaves at once, so the child never returns into the test code that fork
            // copied. The inner block has already released the lock.
            std::_Exit(EXIT_SUCCESS);
        }
        char taken = 0;
        // This read blocks until the child has written its byte, which it does only once it holds
        // the lock.
        EXPECT_EQ(read(ready[0], &taken, 1), 1);
        close(ready[0]);
        close(ready[1]);
        return child;
    }

    // Declared before folder_, whose initializer uses its path.
    const testing::ScratchFolder scratch_ = testing::ScratchFolder::ForCurrentTest("folder-lock");
    const fs::path folder_ = scratch_.path() / "data";
};

TEST_F(DataFolderLockTest, ASecondGameIsTurnedAwayNamingTheFolderWhileTheFirstPlays) {
    const pid_t first = HoldInAnotherProcess(2s);
    const auto start = std::chrono::steady_clock::now();
    try {
        const DataFolderLock second(folder_, 200ms);
        ADD_FAILURE() << "two games took one folder";
    } catch (const std::runtime_error& refused) {
        EXPECT_EQ(std::string(refused.what()), "another Ashfront is using " + folder_.string());
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms) << "it waits a moment first";
    kill(first, SIGKILL);
    // Reaping the child makes sure it has ended before the folder is tried again.
    waitpid(first, nullptr, 0);
    // A killed game lets go of the folder with its life.
    EXPECT_NO_THROW(DataFolderLock(folder_, 200ms));
}

TEST_F(DataFolderLockTest, AGameThatIsClosingIsWaitedFor) {
    const pid_t closing = HoldInAnotherProcess(300ms);
    // The child lets go after 300 ms, well within the 3 s allowed here.
    EXPECT_NO_THROW(DataFolderLock(folder_, 3s));
    waitpid(closing, nullptr, 0);
    EXPECT_TRUE(fs::exists(folder_ / DataFolderLock::kFileName));
}

}  // namespace
}  // namespace ashfront
