/*
 * Exercises a FolderFileStore on a scratch folder, checking results through the store's own calls
 * and by counting directory entries directly, since the store does not list its temporaries. The
 * folder has to be created before the first write. Names that are not plain and stores without a
 * folder are refused with FileError, while questions about existence answer false instead of
 * throwing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/files/FolderFileStore.h"
#include "support/ScratchFolder.h"

namespace ashfront {
namespace {

using testing::ScratchFolder;

// Copies by iterator range, so zero bytes inside the text are kept.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(FolderFileStoreTest, AWriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    ScratchFolder data("file-store");
    FolderFileStore files(data.path() / "files");
    EXPECT_FALSE(files.FolderExists());
    // A write does not create the folder on its own; CreateFolder has to come first.
    EXPECT_THROW(files.WriteAll("icon_1.jpg", Bytes("x")), FileError) << "no folder yet";
    files.CreateFolder();
    files.WriteAll("icon_1.jpg", Bytes("a longer first picture"));
    files.WriteAll("icon_1.jpg", Bytes("second"));
    EXPECT_EQ(files.ReadAll("icon_1.jpg"), Bytes("second"));
    files.WriteAll("icon_1.jpg", Bytes("second"));
    // Both texts are six bytes long, so a store that skipped writes by comparing sizes would keep
    // the old picture. The repeated write just before must also leave the content readable.
    files.WriteAll("icon_1.jpg", Bytes("sekond"));
    EXPECT_EQ(files.ReadAll("icon_1.jpg"), Bytes("sekond")) << "the same size is not the same picture";
    EXPECT_EQ(files.List(), (std::map<std::string, std::uintmax_t>{{"icon_1.jpg", 6}}));
    // Counts what is really on disk, because a leftover temporary would not show up in List.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path() / "files"), {}), 1);

    // What a run killed mid-write leaves is not one of the folder's files.
    std::ofstream(data.path() / "files" / ".writing-icon_2.jpg") << "half";
    EXPECT_EQ(files.List().size(), 1u);
    EXPECT_FALSE(files.FileExists(".writing-icon_2.jpg"));
    // The next run clears it, and only it.
    EXPECT_EQ(files.RemoveLeftovers(), std::vector<std::string>{".writing-icon_2.jpg"});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path() / "files"), {}), 1);
    EXPECT_EQ(files.ReadAll("icon_1.jpg"), Bytes("sekond"));

    files.Remove("icon_1.jpg");
    EXPECT_FALSE(files.FileExists("icon_1.jpg"));
    EXPECT_NO_THROW(files.Remove("icon_1.jpg")) << "a file already gone";
    EXPECT_TRUE(files.List().empty());
}

TEST(FolderFileStoreTest, OnlyPlainNamesReachTheFolder) {
    ScratchFolder data("file-store-names");
    FolderFileStore files(data.path() / "files");
    // The folder exists, so each refusal below is due to the name and not to a missing folder.
    files.CreateFolder();
    // The last name is built with its length, 4 + 1 + 4 = 9, because a constructor from a plain
    // literal would stop at the zero byte and yield the harmless name "icon".
    const std::vector<std::string> names = {"", ".", "..", "../prefs.sqlite3", "sub/icon.jpg", "/etc/passwd", ".hidden",
                                            std::string("icon\0.jpg", 9)};
    for (const std::string& name : names) {
        // Adds the name to any failure message in this round of the loop.
        SCOPED_TRACE(name);
        EXPECT_THROW(files.WriteAll(name, Bytes("x")), FileError);
        EXPECT_THROW(files.ReadAll(name), FileError);
        EXPECT_THROW(files.Remove(name), FileError);
        EXPECT_FALSE(files.FileExists(name));
    }
    // "../prefs.sqlite3" seen from the files folder would be this path, so a write that escaped
    // would show here.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.sqlite3"));
    EXPECT_TRUE(files.List().empty());
}

TEST(FolderFileStoreTest, ARunWithoutADataFolderKeepsNoFiles) {
    // An empty path joined with a name is a relative path, which would put files in the working
    // directory; the store refuses instead, even to create the folder.
    FolderFileStore files{std::filesystem::path()};
    EXPECT_FALSE(files.FolderExists());
    EXPECT_THROW(files.CreateFolder(), FileError);
    EXPECT_THROW(files.WriteAll("icon_1.jpg", Bytes("x")), FileError);
    EXPECT_FALSE(files.FileExists("icon_1.jpg"));
}

}  // namespace
}  // namespace ashfront
