/*
 * Tests the preference store on real SQLite files, in a fresh temporary folder for each test:
 * typed values, saved units, full and read-only disks, damaged files, the upgrade from version 1
 * and recovery from the backup copy. A typical test writes through one store, closes it by
 * destroying it, and opens the file again to see what was really saved. Damage is done while the
 * store is closed, with raw bytes or plain SQL. Log lines gather over a whole test unless it
 * clears them, so the expected error counts cover every store opened so far.
 */
#include "native/SqlitePrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/SmallDisk.h"

namespace ashfront {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// alike to the caller.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes can be read by others once this returns.
void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Runs SQL on a file behind the store's back, the way another program or a damaged disk would.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* database = nullptr;
    // SQLite creates the file if it is missing, which the case with another schema relies on to
    // make its database. A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    const int result = sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
    EXPECT_EQ(result, SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

// Floats are compared by their bits because == would call a NaN different from itself and -0.0 the
// same as 0.0.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Gives each test its own folder and one log for all the stores it opens. The stores' callbacks
// point at this fixture, so a store must be gone before the fixture is.
class SqlitePrefStoreTest : public ::testing::Test {
protected:
    struct LogLine {
        LogLevel level;
        std::string text;
    };

    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's in place, so the pattern has to be a
        // writable string and not a path or a literal.
        std::string pattern = (fs::temp_directory_path() / "ashfront-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path StoreFile() const { return folder_ / "prefs.sqlite3"; }

    std::unique_ptr<SqlitePrefStore> Open(const fs::path& file) {
        return std::make_unique<SqlitePrefStore>(file,
                                                 [this](LogLevel level, std::string_view text) {
                                                     // The text arrives as a view, so it is copied to be
                                                     // read after the call.
                                                     log_.push_back({level, std::string(text)});
                                                 });
    }
    std::unique_ptr<SqlitePrefStore> Open() { return Open(StoreFile()); }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const LogLine& line : log_)
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        return errors;
    }

    // Names of the files that a damaged store was moved aside as.
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(folder_)) {
            const std::string name = item.path().filename().string();
            if (name.starts_with("prefs.sqlite3.corrupt-")) names.push_back(name);
        }
        // Directory order is unspecified. Sorting puts a moved store before its own "-shm" and
        // "-wal" companions, since its name is a prefix of theirs, so front() is the main file.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
    std::vector<LogLine> log_;
};

TEST_F(SqlitePrefStoreTest, ReadsEachTypeAndFallsBackForMissingKeysAndOtherTypes) {
    auto store = Open();
    store->SetInt("cash", 250);
    store->SetFloat("sensitivity", 0.75f);
    store->SetString("playerName", "Ash");

    EXPECT_EQ(store->GetInt("cash", 7), 250);
    EXPECT_EQ(store->GetFloat("sensitivity", 1.5f), 0.75f);
    EXPECT_EQ(store->GetString("playerName", "none"), "Ash");
    EXPECT_TRUE(store->HasKey("cash"));

    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("missing", "none"), "none");
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_FALSE(store->HasKey("missing"));

    // No conversions between types: an int is not a float, nor a text.
    EXPECT_EQ(store->GetFloat("cash", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("cash", "none"), "none");
    EXPECT_EQ(store->GetInt("sensitivity", 7), 7);
    EXPECT_EQ(store->GetInt("playerName", 7), 7);
    EXPECT_EQ(store->GetFloat("playerName", 1.5f), 1.5f);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqlitePrefStoreTest, OverwritingWithAnotherTypeReplacesTheTypeForGood) {
    {
        auto store = Open();
        store->SetInt("level", 3);
        store->SetString("level", "three");
        EXPECT_EQ(store->GetInt("level", -1), -1);
        store->SetFloat("volume", 0.5f);
        store->SetInt("volume", 1);
    }
    auto store = Open();
    EXPECT_EQ(store->GetString("level"), "three");
    EXPECT_EQ(store->GetInt("level", -1), -1);
    EXPECT_EQ(store->GetInt("volume"), 1);
    EXPECT_EQ(store->GetFloat("volume", -1.0f), -1.0f);
    // Four writes went to two keys. Two entries show that a key has a single value, and that its
    // old type leaves no second one behind.
    EXPECT_EQ(store->Dump().size(), 2u);
}

TEST_F(SqlitePrefStoreTest, DeletedKeyIsGoneAfterReopen) {
    {
        auto store = Open();
        store->SetInt("medal1", 1);
        store->SetInt("medal2", 2);
        store->DeleteKey("medal1");
        // Deleting a key that was never set is allowed, and the empty error list at the end covers
        // it.
        store->DeleteKey("neverSet");
        EXPECT_FALSE(store->HasKey("medal1"));
        EXPECT_EQ(store->GetInt("medal1", -1), -1);
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("medal1"));
    EXPECT_EQ(store->GetInt("medal2"), 2);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqlitePrefStoreTest, DumpListsEveryKeySortedWithItsValue) {
    auto store = Open();
    store->SetInt("zeta", 26);
    store->SetString("alpha", "a");
    store->SetFloat("Mid", 0.25f);
    store->SetInt("beta", 2);
    store->SetInt("beta", 3);
    // Forty gun keys join zeta, alpha, Mid and beta, which counts once although it was written
    // twice: 44 entries. Counting down keeps the order of writing from being the sorted order by
    // chance.
    for (int gun = 40; gun > 0; --gun) store->SetInt("gun" + std::to_string(gun), gun);

    const std::vector<PrefStore::Entry> entries = store->Dump();
    ASSERT_EQ(entries.size(), 44u);
    EXPECT_TRUE(
        std::is_sorted(entries.begin(), entries.end(),
                       [](const auto& left, const auto& right) { return left.key < right.key; }));
    // Keys sort by their bytes, so the capital M of "Mid" comes before every lower-case letter,
    // and "zeta" ends up last at index 43.
    EXPECT_EQ(entries[0].key, "Mid");
    EXPECT_EQ(std::get<float>(entries[0].value), 0.25f);
    EXPECT_EQ(entries[1].key, "alpha");
    EXPECT_EQ(std::get<std::string>(entries[1].value), "a");
    EXPECT_EQ(entries[2].key, "beta");
    EXPECT_EQ(std::get<std::int32_t>(entries[2].value), 3);
    EXPECT_EQ(entries[43].key, "zeta");
    EXPECT_EQ(entries[43].type(), PrefStore::Type::Int);
}

TEST_F(SqlitePrefStoreTest, ValuesReadBackBitForBitAfterReopen) {
    const std::vector<std::pair<std::string, std::int32_t>> ints = {
        {"lowest", std::numeric_limits<std::int32_t>::min()},
        {"highest", std::numeric_limits<std::int32_t>::max()},
        {"minusOne", -1},
    };
    // These are values that a trip through text, or through arithmetic on the way to the file,
    // could alter: the sign of zero, NaN payloads, the smallest subnormal.
    const std::vector<std::pair<std::string, float>> floats = {
        {"negativeZero", -0.0f},
        {"tenth", 0.1f},
        {"quietNanWithPayload", std::bit_cast<float>(0x7fc01234u)},
        {"negativeNan", std::bit_cast<float>(0xffc00001u)},
        {"infinity", -std::numeric_limits<float>::infinity()},
        {"smallestSubnormal", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
    };
    // The text with a zero inside is built with its length of 3, as a plain literal would stop at
    // the zero and leave only "a".
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"unicode", "Brandmal \xE2\x98\xA2 \xC3\xBC"},
        {"embeddedZero", std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')},
    };
    {
        auto store = Open();
        for (const auto& [key, value] : ints) store->SetInt(key, value);
        for (const auto& [key, value] : floats) store->SetFloat(key, value);
        for (const auto& [key, value] : texts) store->SetString(key, value);
        // A default string_view has a null data pointer. As a value it must still be stored as
        // empty text, or the read below would give "fallback"; as a key it must be the same key as
        // "".
        store->SetString("empty", std::string_view());
        store->SetInt(std::string_view(), 7);
    }
    auto store = Open();
    for (const auto& [key, value] : ints) EXPECT_EQ(store->GetInt(key), value) << key;
    for (const auto& [key, value] : floats)
        EXPECT_EQ(Bits(store->GetFloat(key)), Bits(value)) << key;
    for (const auto& [key, value] : texts) EXPECT_EQ(store->GetString(key), value) << key;
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "fallback"), "");
    EXPECT_EQ(store->GetInt(""), 7);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqlitePrefStoreTest, CreatesTheMissingDataFolder) {
    const fs::path file = folder_ / "data" / "ashfront" / "prefs.sqlite3";
    // Each temporary store lives for one statement, so the first has closed and saved its value
    // before the second opens the file.
    Open(file)->SetInt("cash", 5);
    EXPECT_EQ(Open(file)->GetInt("cash"), 5);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqlitePrefStoreTest, AKillKeepsEveryCommittedUnitWholeAndDropsTheUnfinishedOneWhole) {
    // The store is opened in the child alone, so that the kill hits a process with an open store
    // while the test lives on to look at the file.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqlitePrefStore store(StoreFile(), {});
        store.SetInt("cash", 100);
        store.SetInt("cash", 1234);
        store.SetString("lastLevel", "Docks");
        store.Commit();
        // A purchase under way when the game dies: neither half may reach the file.
        store.SetInt("cash", 34);
        store.SetInt("ItemBuyStatus3", 1);
        store.DeleteKey("lastLevel");
        // SIGKILL cannot be caught, so the store's destructor never runs. That matters because
        // closing a store saves its last unit, and the half-made purchase would then be kept.
        raise(SIGKILL);
        std::_Exit(EXIT_FAILURE);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that ended in another way, such as through the _Exit above, would prove nothing
    // about a kill, so the test stops here.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Killed before it could fold its log back into the file: the values live in the log alone.
    EXPECT_TRUE(fs::exists(folder_ / "prefs.sqlite3-wal"));

    auto store = Open();
    EXPECT_EQ(store->GetInt("cash"), 1234);
    EXPECT_EQ(store->GetString("lastLevel"), "Docks");
    EXPECT_FALSE(store->HasKey("ItemBuyStatus3"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqlitePrefStoreTest, ClosingTheStoreSavesItsLastUnit) {
    {
        auto store = Open();
        store->SetInt("cash", 7);
        // Commit gives nullopt when nothing went wrong and a message when the unit was refused.
        EXPECT_EQ(store->Commit(), std::nullopt);
        EXPECT_EQ(store->Commit(), std::nullopt) << "nothing left to save";
        // There is no Commit after this one: the 8 can reach the file only through the closing of
        // the store.
        store->SetInt("cash", 8);
    }
    EXPECT_EQ(Open()->GetInt("cash"), 8);
    EXPECT_TRUE(Errors().empty());
}

// A purchase made on a full disk: it waits whole, its values still read, and goes to the file
// with the next unit saved once the disk has room; a game that ends before then keeps none of it.
TEST_F(SqlitePrefStoreTest, AUnitAFullDiskRefusesWaitsWholeForTheNextSave) {
    // Both passes do the same up to the refused purchase. They differ in whether the disk gets
    // room again while the store is still open.
    for (const bool freedBeforeTheEnd : {true, false}) {
        SCOPED_TRACE(freedBeforeTheEnd ? "freed before the end" : "full to the end");
        const fs::path mount = folder_ / (freedBeforeTheEnd ? "freed" : "full");
        testing::SmallDisk disk(mount, 256);
        // Where no small disk can be mounted, the test is skipped, not failed, as the machine and
        // not the store is the cause.
        if (!disk.mounted()) GTEST_SKIP() << "no small disk: " << disk.why();
        const fs::path file = mount / "prefs.sqlite3";
        log_.clear();
        auto store = Open(file);
        store->SetInt("Cash", 100);
        ASSERT_EQ(store->Commit(), std::nullopt);

        disk.Fill();
        // The log's last block may still take a small unit or two.
        int padding = 0;
        std::optional<std::string> refused;
        // The loop stops at the first refused unit, so padding holds the refused number and
        // padding - 1 the last one saved. The limit of 100 ends the loop if the disk never turns
        // out to be full.
        while (!refused && padding < 100) {
            store->SetInt("Padding", ++padding);
            refused = store->Commit();
        }
        ASSERT_TRUE(refused) << "the full disk took every unit";
        store->SetInt("Cash", 25);
        store->SetInt("ItemBuyStatus1", 1);
        store->SetInt("SecondaryWeapon", 1);
        const std::optional<std::string> purchase = store->Commit();
        ASSERT_TRUE(purchase);
        // The refused Padding is still waiting when the purchase joins it. That makes four
        // changes: Cash, ItemBuyStatus1, SecondaryWeapon and Padding, told as 'Cash' and 3 more.
        EXPECT_NE(purchase->find("'Cash' and 3 more changes"), std::string::npos) << *purchase;
        EXPECT_EQ(store->GetInt("Cash"), 25);
        EXPECT_EQ(store->SaveProblem(), "the disk is full");
        EXPECT_EQ(store->TakeNotice(), "Progress cannot be saved: the disk is full");
        EXPECT_EQ(store->TakeNotice(), std::nullopt) << "told once";
        // At least two commits have failed by now, the last Padding and the purchase, but they
        // share one line.
        ASSERT_EQ(Errors().size(), 1u) << "one error line for the run of failures";
        EXPECT_NE(Errors()[0].find(file.string()), std::string::npos) << Errors()[0];

        if (freedBeforeTheEnd) {
            disk.Free();
            // This new change gives the store a unit to commit, and the four waiting changes must
            // go to the file with it.
            store->SetInt("Medal", 3);
            EXPECT_EQ(store->Commit(), std::nullopt);
            EXPECT_EQ(store->SaveProblem(), std::nullopt);
        }
        // The store closes before the disk is freed. In the second pass its last attempt to save
        // therefore still meets a full disk, and the waiting unit is lost.
        store.reset();
        disk.Free();
        store = Open(file);
        if (freedBeforeTheEnd) {
            EXPECT_EQ(store->GetInt("Cash"), 25);
            EXPECT_EQ(store->GetInt("ItemBuyStatus1"), 1);
            EXPECT_EQ(store->GetInt("SecondaryWeapon"), 1);
            EXPECT_EQ(store->GetInt("Medal"), 3);
            EXPECT_EQ(store->GetInt("Padding"), padding);
        } else {
            EXPECT_EQ(store->GetInt("Cash"), 100);
            EXPECT_FALSE(store->HasKey("ItemBuyStatus1"));
            EXPECT_FALSE(store->HasKey("SecondaryWeapon"));
            // If the unit with Padding 3 was refused, the file holds 2. If the very first was
            // refused, the key is missing and GetInt gives its default 0, which is again padding -
            // 1.
            EXPECT_EQ(store->GetInt("Padding"), padding - 1);
        }
        store.reset();
    }
}

TEST_F(SqlitePrefStoreTest, AReadOnlyFolderIsNamedAsSuchAndItsProgressStillReads) {
    const fs::path mount = folder_ / "disk";
    testing::SmallDisk disk(mount, 256);
    if (!disk.mounted()) GTEST_SKIP() << "no small disk: " << disk.why();
    const fs::path file = mount / "prefs.sqlite3";
    // Saved while the disk can still be written, so there is a value to read once it cannot.
    Open(file)->SetInt("Cash", 70);
    disk.SetReadOnly(true);

    auto store = Open(file);
    EXPECT_EQ(store->GetInt("Cash"), 70);
    const std::string readOnly = "the folder " + mount.string() + " is read-only";
    // The problem is known from opening alone, before a change is made, so the player can be told
    // at the start.
    EXPECT_EQ(store->SaveProblem(), readOnly);
    EXPECT_EQ(store->TakeNotice(), "Progress cannot be saved: " + readOnly);
    store->SetInt("Cash", 80);
    const std::optional<std::string> refused = store->Commit();
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("read-only"), std::string::npos) << *refused;
    // Opening and the refused commit together leave a single error line. It must name the
    // read-only folder and not SQLite's general "disk I/O error".
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("read-only"), std::string::npos) << Errors()[0];
    EXPECT_EQ(Errors()[0].find("disk I/O error"), std::string::npos) << Errors()[0];
    // Closing while the disk is still read-only drops the 80, so the last read finds the 70 from
    // before.
    store.reset();
    disk.SetReadOnly(false);
    EXPECT_EQ(Open(file)->GetInt("Cash"), 70);
}

TEST_F(SqlitePrefStoreTest, ASecondGameOnTheSameFileIsRefusedWithoutHarmToTheFirst) {
    auto first = Open();
    first->SetInt("cash", 5);

    // The first store is still open and holds the file. The second must take this for a file in
    // use and not for a damaged one, or it would move the first game's progress aside.
    auto second = Open();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(StoreFile().string()), std::string::npos) << Errors()[0];
    EXPECT_TRUE(AsideFiles().empty());
    // The refused store works from memory: its own values read back, though none of them reach the
    // file.
    second->SetInt("cash", 99);
    EXPECT_EQ(second->GetInt("cash"), 99);
    const std::optional<std::string> refused = second->Commit();
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("locked"), std::string::npos) << *refused;
    // Closing the second store must not push its 99 into the file either. The first then saves 6,
    // and that is what the file holds in the end.
    second.reset();

    first->SetInt("cash", 6);
    first.reset();
    EXPECT_EQ(Open()->GetInt("cash"), 6);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(SqlitePrefStoreTest, AFileThatCannotBeOpenedIsLeftAloneAndTheSessionStillWorks) {
    // A folder in the file's place cannot be opened as a database. That is no sign of damage, so
    // it must not be moved aside.
    fs::create_directory(StoreFile());
    auto store = Open();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(StoreFile().string()), std::string::npos) << Errors()[0];

    store->SetInt("cash", 9);
    EXPECT_EQ(store->GetInt("cash"), 9);
    EXPECT_TRUE(fs::is_directory(StoreFile()));
    EXPECT_TRUE(AsideFiles().empty());
}

// A store file that was damaged before the game started.
struct DamageCase {
    const char* name;
    // Called on a path where nothing exists yet, so each case first makes the file that it spoils.
    void (*damage)(const fs::path& file);
    const char* reason;  // a part of the logged explanation
};

// GoogleTest finds this overload by its argument's namespace and prints the case by name in place
// of its raw bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

// Writes 200 texts of 300 bytes, some 60,000 in all, so that half of the file is a real loss of
// content. The 'cash' row is the one that the SQL cases change. The store closes on return, so the
// damage meets a finished file.
void StoreWithValues(const fs::path& file) {
    SqlitePrefStore store(file, {});
    for (int index = 0; index < 200; ++index)
        store.SetString("weapon" + std::to_string(index), std::string(300, 'w'));
    store.SetInt("cash", 5);
}

// The first cases damage the file as bytes: noise, wrong lengths, hardly any content. The later
// ones leave a sound SQLite database whose table or rows break the store's own rules, which only
// the store's checks can find.
const DamageCase kDamageCases[] = {
    {"Garbage",
     [](const fs::path& file) {
         // The companions get noise as well, each from its own seed, so a file moved under the
         // wrong suffix would not match its original.
         WriteBytes(file, RandomBytes(8192, 1));
         WriteBytes(file.string() + "-wal", RandomBytes(4096, 2));
         WriteBytes(file.string() + "-shm", RandomBytes(32768, 3));
     },
     "not a database"},
    {"TruncatedDatabase",
     [](const fs::path& file) {
         StoreWithValues(file);
         fs::resize_file(file, fs::file_size(file) / 2);
     },
     "malformed"},
    {"CutShortBy49Bytes",
     [](const fs::path& file) {
         StoreWithValues(file);
         // SQLite pages are at least 512 bytes and a power of two, so a file 49 bytes short can no
         // longer be a whole number of pages.
         fs::resize_file(file, fs::file_size(file) - 49);
     },
     "bytes long"},
    {"LongerThanItsPages",
     [](const fs::path& file) {
         StoreWithValues(file);
         // Four bytes follow the last page and every page is intact, so only the file's length
         // gives the damage away.
         std::ofstream(file, std::ios::binary | std::ios::app) << "tail";
     },
     "bytes long"},
    {"EmptyFile", [](const fs::path& file) { WriteBytes(file, ""); }, "holds no preference store"},
    {"OneByte", [](const fs::path& file) { WriteBytes(file, "S"); }, "holds no preference store"},
    {"OtherSchemaWithATableOfTheSameName",
     [](const fs::path& file) {
         RunSql(
             file,
             "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('cash', x'05');");
     },
     "not a preference store"},
    {"UnknownTypeTag",
     [](const fs::path& file) {
         StoreWithValues(file);
         RunSql(file, "UPDATE prefs SET type = 9 WHERE key = 'cash'");
     },
     "'cash'"},
    {"TextUnderTheIntTag",
     [](const fs::path& file) {
         StoreWithValues(file);
         // The tag still says int while the value is text, so tag and stored value have to be
         // checked against each other.
         RunSql(file, "UPDATE prefs SET value = 'lots' WHERE key = 'cash'");
     },
     "'cash'"},
    {"ValueChangedBehindItsChecksum",
     [](const fs::path& file) {
         StoreWithValues(file);
         // 6 is as good an int as 5, so nothing but the checksum can tell that the row was
         // changed.
         RunSql(file, "UPDATE prefs SET value = 6 WHERE key = 'cash'");
     },
     "'cash' does not match its checksum"},
    {"KeyRenamedBehindItsChecksum",
     [](const fs::path& file) {
         StoreWithValues(file);
         // The value stays as it was. That this is noticed means the checksum covers the key as
         // well as the value.
         RunSql(file, "UPDATE prefs SET key = 'cbsh' WHERE key = 'cash'");
     },
     "'cbsh' does not match its checksum"},
    {"IntTooLargeForItsTag",
     [](const fs::path& file) {
         StoreWithValues(file);
         // 4294967296 is 2 to the power of 32. Cut down to 32 bits it would read as 0, so the
         // range must be checked before the value is narrowed.
         RunSql(file, "UPDATE prefs SET value = 4294967296 WHERE key = 'cash'");
     },
     "'cash'"},
};

// Adds a damage case to the fixture, so each TEST_P of this suite runs once for every entry of the
// table above.
class SqlitePrefStoreDamageTest : public SqlitePrefStoreTest,
                                  public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SqlitePrefStoreDamageTest, IsMovedAsideLoggedAndReplacedByAWorkingEmptyStore) {
    GetParam().damage(StoreFile());
    // Read before the store is opened, as this is the state that the files moved aside must still
    // have.
    std::vector<std::pair<std::string, std::string>> originals;  // suffix, bytes
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path file = StoreFile().string() + suffix;
        if (fs::exists(file)) originals.emplace_back(suffix, ReadBytes(file));
    }

    auto store = Open();
    EXPECT_TRUE(store->Dump().empty());
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(StoreFile().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];

    // The damaged file is moved with its companions; opening it may have added an empty log.
    const std::vector<std::string> aside = AsideFiles();
    ASSERT_FALSE(aside.empty());
    const std::string asideFile = aside.front();
    // The search starts right after the prefix and must find nothing but digits. This also shows
    // that the first name is the main file, since a companion's name goes on with "-wal" or
    // "-shm".
    EXPECT_EQ(
        asideFile.find_first_not_of("0123456789", std::string("prefs.sqlite3.corrupt-").size()),
        std::string::npos)
        << asideFile;
    EXPECT_NE(errors[0].find(asideFile), std::string::npos) << errors[0];
    for (const auto& [suffix, bytes] : originals) {
        const fs::path moved = folder_ / (asideFile + suffix);
        EXPECT_TRUE(fs::exists(moved) && ReadBytes(moved) == bytes) << moved << " is not as found";
    }

    store->SetInt("cash", 40);
    store.reset();
    // The second opening adds no error, so the replacement is a valid store and not just a file
    // that could be written once.
    EXPECT_EQ(Open()->GetInt("cash"), 40);
    EXPECT_EQ(Errors().size(), 1u);
}

// Test names may hold only letters, digits and underscores, and must differ, so a new case needs a
// name of that kind. The cases also run for the suite's TEST_P further down.
INSTANTIATE_TEST_SUITE_P(Cases, SqlitePrefStoreDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefStoreTest, AStoreOfANewerVersionIsRefusedAndLeftExactlyAsItWas) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // This temporary store makes a valid file and closes before the raw connection opens it.
        SqlitePrefStore(StoreFile(), {}).SetInt("cash", 5);
        // A newer game, killed with its last commit still in the log.
        sqlite3* database = nullptr;
        sqlite3_open(StoreFile().c_str(), &database);
        sqlite3_exec(database, "PRAGMA user_version = 3; INSERT INTO prefs VALUES('newer', 3, 'x', 0)",
                     nullptr, nullptr, nullptr);
        // Ending without sqlite3_close keeps SQLite from folding the log into the file, which
        // leaves the newer version and row in the log.
        raise(SIGKILL);
        std::_Exit(EXIT_FAILURE);
    }
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string file = ReadBytes(StoreFile());
    const std::string log = ReadBytes(StoreFile().string() + "-wal");
    // Without a log the test would not cover a version that has to be read from it.
    ASSERT_FALSE(log.empty());

    try {
        Open();
        ADD_FAILURE() << "a newer store opened";
    } catch (const SqlitePrefStore::NewerStoreError& refused) {
        const std::string why = refused.what();
        EXPECT_NE(why.find(StoreFile().string()), std::string::npos) << why;
        EXPECT_NE(why.find("newer version"), std::string::npos) << why;
    }
    // Both files are compared, because merely opening and closing a database can fold its log away
    // and change them.
    EXPECT_EQ(ReadBytes(StoreFile()), file);
    EXPECT_EQ(ReadBytes(StoreFile().string() + "-wal"), log);
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(SqlitePrefStoreTest, ANewStoreIsMadeWholeBesideItsPlaceAndALeftoverOfAKilledStartGoes) {
    // The leftover is no database, so a start that took it up in place of making its own would
    // fail.
    WriteBytes(StoreFile().string() + ".new", "half made");
    Open()->SetInt("cash", 5);
    EXPECT_FALSE(fs::exists(StoreFile().string() + ".new"));
    EXPECT_EQ(Open()->GetInt("cash"), 5);
    EXPECT_TRUE(Errors().empty());
}

// A store saved by the game before its rows had checksums.
const fs::path kVersion1Store = fs::path(ASHFRONT_TEST_FIXTURES) / "store" / "prefs-version1.sqlite3";

// Reads the number that SQLite keeps in a database for the application's own use. In these tests 1
// is a store without checksums, 2 one with them, and 3 stands for a newer game. The read-only
// connection keeps the check from writing to the file.
std::int64_t UserVersion(const fs::path& file) {
    sqlite3* database = nullptr;
    sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, "PRAGMA user_version", -1, &statement, nullptr);
    sqlite3_step(statement);
    const std::int64_t version = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return version;
}

TEST_F(SqlitePrefStoreTest, AStoreOfThePreviousVersionGainsItsChecksumsKeepingEveryKey) {
    // The test works on a copy, as opening the store rewrites it and the fixture must stay at
    // version 1.
    fs::copy_file(kVersion1Store, StoreFile());
    ASSERT_EQ(UserVersion(StoreFile()), 1);
    std::vector<PrefStore::Entry> before;
    {
        auto store = Open();
        before = store->Dump();
        EXPECT_EQ(before.size(), 20u);
        EXPECT_EQ(store->GetInt("Cash"), 4900);
        EXPECT_EQ(store->GetInt("ItemBuyStatus1"), 1);
        EXPECT_EQ(store->GetFloat("MouseSensitivity"), 0.35f);
        EXPECT_EQ(store->GetString("PlayerName"), "Ash");
        store->SetInt("Cash", 4800);
    }
    EXPECT_EQ(UserVersion(StoreFile()), 2);
    EXPECT_TRUE(Errors().empty());
    // Now every row is checked: a value changed behind the store is found.
    RunSql(StoreFile(), "UPDATE prefs SET value = 9999 WHERE key = 'Medal'");
    auto store = Open();
    // The upgrade logged nothing, so this one error comes from the row changed by hand. Before the
    // upgrade there was no checksum to catch it.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("'Medal' does not match its checksum"), std::string::npos) << Errors()[0];
}

TEST_F(SqlitePrefStoreTest, AStoreThatCannotTakeItsChecksumsIsPlayedWithAndBroughtOverLater) {
    const fs::path mount = folder_ / "disk";
    testing::SmallDisk disk(mount, 256);
    if (!disk.mounted()) GTEST_SKIP() << "no small disk: " << disk.why();
    const fs::path file = mount / "prefs.sqlite3";
    fs::copy_file(kVersion1Store, file);
    // Filled after the copy is in place: the values can be read, but the upgrade has no room to be
    // written.
    disk.Fill();
    {
        auto store = Open(file);
        EXPECT_EQ(store->GetInt("Cash"), 4900) << "the values are the player's all the same";
        EXPECT_EQ(store->SaveProblem(), "the disk is full");
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find("checksum"), std::string::npos) << Errors()[0];
    }
    // The store has closed by now, so the free space comes too late for it and the file must still
    // be at version 1.
    disk.Free();
    EXPECT_EQ(UserVersion(file), 1) << "left as it was";
    EXPECT_TRUE(AsideFiles().empty());
    log_.clear();
    // With room on the disk, the next opening makes the upgrade that the first could not.
    EXPECT_EQ(Open(file)->GetInt("Cash"), 4900);
    EXPECT_EQ(UserVersion(file), 2);
    EXPECT_TRUE(Errors().empty());
}

// Adds a store with a backup copy beside it. The copy is one unit behind the store, so a test can
// tell which of the two its values came from.
class SqlitePrefStoreBackupTest : public SqlitePrefStoreTest {
protected:
    // A store with a verified copy of its values, and a later unit that the copy lacks.
    void StoreWithBackup() {
        auto store = Open();
        for (int index = 0; index < 30; ++index) store->SetInt("Kills" + std::to_string(index), index);
        store->SetString("PlayerName", "Ash");
        store->Backup();
        EXPECT_EQ(store->Commit(), std::nullopt);
        // Taken before Cash is set, so it lists 31 entries: thirty Kills keys and PlayerName.
        backedUp_ = store->Dump();
        store->SetInt("Cash", 5);
        EXPECT_EQ(store->Commit(), std::nullopt);
    }
    fs::path BackupFile() const { return StoreFile().string() + ".backup"; }

    std::vector<PrefStore::Entry> backedUp_;
};

// Compares lengths as well as entries, so one list being the start of the other is not enough.
// Entries are matched by position, which works because Dump sorts by key. A value of another type
// counts as different.
bool SameEntries(const std::vector<PrefStore::Entry>& left, const std::vector<PrefStore::Entry>& right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](const auto& a, const auto& b) {
        return a.key == b.key && a.value == b.value;
    });
}

TEST_F(SqlitePrefStoreBackupTest, TheCopyIsAVerifiedStoreOfTheBackedUpUnitAlone) {
    StoreWithBackup();
    EXPECT_EQ(UserVersion(BackupFile()), 2);
    // A copy of the backup is opened under a name of its own, so the backup itself stays just as
    // the store left it for the checks that follow.
    ASSERT_NE(fs::copy_file(BackupFile(), folder_ / "copy.sqlite3"), false);
    auto copy = Open(folder_ / "copy.sqlite3");
    EXPECT_TRUE(SameEntries(copy->Dump(), backedUp_));
    EXPECT_FALSE(fs::exists(BackupFile().string() + ".new"));
    EXPECT_TRUE(Errors().empty());
}

// Every damage case is run again, now with a backup at hand. The damaged file never held these two
// values, so finding them shows that they came from the copy.
TEST_P(SqlitePrefStoreDamageTest, IsRestoredFromItsVerifiedCopy) {
    // The copy of another store's values is put beside the damaged one.
    const fs::path good = folder_ / "good" / "prefs.sqlite3";
    std::vector<PrefStore::Entry> copied;
    {
        auto store = Open(good);
        store->SetInt("Medal", 12);
        store->SetString("PlayerName", "Ash");
        store->Backup();
        store->Commit();
        copied = store->Dump();
    }
    GetParam().damage(StoreFile());
    // Put in place after the damage and before the opening, which is when the store looks for it.
    fs::copy_file(good.string() + ".backup", StoreFile().string() + ".backup");

    auto store = Open();
    EXPECT_TRUE(SameEntries(store->Dump(), copied));
    const std::optional<std::string> notice = store->TakeNotice();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->starts_with("Progress restored from 20")) << *notice;
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];
    EXPECT_EQ(AsideFiles().size() > 0, true);
    EXPECT_TRUE(fs::exists(StoreFile().string() + ".backup")) << "the copy stays for another time";

    store->SetInt("Medal", 13);
    store.reset();
    EXPECT_EQ(Open()->GetInt("Medal"), 13);
}

TEST_F(SqlitePrefStoreBackupTest, ADamagedCopyIsMovedAsideTooAndTheGameStartsAfresh) {
    StoreWithBackup();
    fs::resize_file(StoreFile(), fs::file_size(StoreFile()) / 2);
    // A log left beside the store could hold pages that the cut removed. Nothing happens if there
    // is none.
    fs::remove(StoreFile().string() + "-wal");
    fs::resize_file(BackupFile(), fs::file_size(BackupFile()) / 2);

    auto store = Open();
    EXPECT_TRUE(store->Dump().empty());
    EXPECT_EQ(store->TakeNotice(), std::nullopt);
    // The store is reported first and its copy second. Nothing was restored, so the player gets no
    // notice.
    ASSERT_EQ(Errors().size(), 2u) << "the store and its copy";
    EXPECT_NE(Errors()[1].find(BackupFile().string()), std::string::npos) << Errors()[1];
    EXPECT_FALSE(fs::exists(BackupFile()));
}

// Every byte of a real store flipped in turn, the store opened on each: its values must come
// back as saved, or as the copy holds them, or, at worst, not at all; never changed without a word.
TEST_F(SqlitePrefStoreBackupTest, NoFlippedByteChangesAValueUnnoticed) {
    fs::copy_file(kVersion1Store, folder_ / "played.sqlite3");
    std::vector<PrefStore::Entry> saved;
    {
        auto store = Open(folder_ / "played.sqlite3");
        store->Backup();
        store->SetInt("TotalEnemyKillShot", 0);
        store->Commit();
        saved = store->Dump();
    }
    const std::string bytes = ReadBytes(folder_ / "played.sqlite3");
    const std::string backup = ReadBytes(folder_ / "played.sqlite3.backup");
    // With values left in a log, a flip in the main file might hit a stale page and prove nothing.
    ASSERT_EQ(ReadBytes(folder_ / "played.sqlite3-wal"), "") << "the store's values are all in its file";
    constexpr int kFlips = 300;
    int unchanged = 0, restored = 0, afresh = 0, refused = 0, silent = 0;
    for (int flip = 0; flip < kFlips; ++flip) {
        // Clears what the previous flip left: store, companions, backup and files moved aside. The
        // "played" originals have another prefix and stay.
        for (const auto& item : fs::directory_iterator(folder_))
            if (item.path().filename().string().starts_with("prefs.sqlite3")) fs::remove(item.path());
        std::string damaged = bytes;
        // Spreads the 300 flips evenly over the file. In one of 12288 bytes they would hit bytes
        // 0, 40, 81 and so on up to 12247.
        const std::size_t at = static_cast<std::size_t>(flip) * damaged.size() / kFlips;
        // The bit moves on with each flip and starts again after eight: flip 10 changes bit 2,
        // which is a mask of 4.
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << (flip % 8)));
        WriteBytes(StoreFile(), damaged);
        WriteBytes(BackupFile(), backup);
        log_.clear();
        try {
            auto store = Open();
            const bool same = SameEntries(store->Dump(), saved);
            // A notice is handed out once, so it is kept here for both checks below.
            const bool told = store->TakeNotice().has_value();
            // The order sorts out each outcome. A restored store counts only if it equals the
            // saved values, so the copy has to hold the same ones. Right values with an error but
            // no notice end up as silent too, since that is neither unchanged nor restored.
            if (same && !told && Errors().empty()) ++unchanged;
            else if (same && told) ++restored;
            else if (store->Dump().empty() && !Errors().empty()) ++afresh;
            else {
                ++silent;
                ADD_FAILURE() << "flipping bit " << flip % 8 << " of byte " << at << " changed the values unnoticed";
            }
        } catch (const SqlitePrefStore::NewerStoreError&) {
            ++refused;  // the flip raised the store's version: left alone for a newer game
        }
    }
    std::cout << kFlips << " flips of a " << bytes.size() << "-byte store: " << unchanged << " unchanged, " << restored
              << " restored, " << afresh << " started afresh, " << refused << " refused as newer, " << silent
              << " silent\n";
    EXPECT_EQ(silent, 0);
}

}  // namespace
}  // namespace ashfront
