#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "native/SqlitePrefStore.h"

namespace {

using ashfront::SqlitePrefStore;

constexpr const char* kFirstRunKeys[14] = {
    "GameFirstRun", "Cash",        "Medal",          "Star",         "Grenade",
    "Armor",        "TotalEnemyKillShot", "TotalEnemyKillHeadShot", "ShotAccuracy",
    "LongestShot",  "GamePlayTime", "ItemBuyStatus0", "RFPSPrimaryWeapon", "RFPSSecondaryWeapon"};

// A store in a folder of its own, filled the way a well-played save is, and removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ashfront-bench-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
        folder_ = pattern;
        store_.emplace(folder_ / "prefs.sqlite3", nullptr);
        for (int index = 0; index < 20; ++index) {
            const std::string level = "level" + std::to_string(index);
            store_->SetInt(level + "Stars", index % 4);
            store_->SetFloat(level + "BestTime", 30.0f + static_cast<float>(index));
            store_->SetInt("gun" + std::to_string(index) + "Ammo", 120);
        }
        store_->SetString("playerName", "Ash");
        store_->SetInt("cash", 1500);
        store_->Commit();
    }
    ~ScratchStore() {
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    SqlitePrefStore& store() { return *store_; }

private:
    std::filesystem::path folder_;
    std::optional<SqlitePrefStore> store_;
};

void BM_PrefStoreGetInt(benchmark::State& state) {
    ScratchStore scratch;
    const SqlitePrefStore& store = scratch.store();
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("cash"));
}
BENCHMARK(BM_PrefStoreGetInt);

// A write, as the game makes it within a frame: seen by reads at once, saved with the frame.
void BM_PrefStoreSetInt(benchmark::State& state) {
    ScratchStore scratch;
    SqlitePrefStore& store = scratch.store();
    std::int32_t cash = 0;
    for (auto _ : state) store.SetInt("cash", ++cash);
}
BENCHMARK(BM_PrefStoreSetInt);

// A frame that changed one key (a kill, a setting): its commit, checkpoints of the log included.
void BM_PrefStoreSetIntAndCommit(benchmark::State& state) {
    ScratchStore scratch;
    SqlitePrefStore& store = scratch.store();
    std::int32_t cash = 0;
    for (auto _ : state) {
        store.SetInt("cash", ++cash);
        store.Commit();
    }
}
BENCHMARK(BM_PrefStoreSetIntAndCommit);

// The biggest unit the game saves at once: the fourteen keys of a first run.
void BM_PrefStoreFourteenWritesAndCommit(benchmark::State& state) {
    ScratchStore scratch;
    SqlitePrefStore& store = scratch.store();
    std::int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (int key = 0; key < 14; ++key) store.SetInt(kFirstRunKeys[key], round + key);
        store.Commit();
    }
}
BENCHMARK(BM_PrefStoreFourteenWritesAndCommit);

// What every frame pays when it wrote nothing.
void BM_PrefStoreCommitWithNothingToSave(benchmark::State& state) {
    ScratchStore scratch;
    SqlitePrefStore& store = scratch.store();
    for (auto _ : state) benchmark::DoNotOptimize(store.Commit());
}
BENCHMARK(BM_PrefStoreCommitWithNothingToSave);

// The verified copy made after a won level: SQLite's backup of the store, then the copy's
// integrity check and every row's checksum.
void BM_PrefStoreBackup(benchmark::State& state) {
    ScratchStore scratch;
    SqlitePrefStore& store = scratch.store();
    for (auto _ : state) {
        store.Backup();
        benchmark::DoNotOptimize(store.Commit());
    }
}
BENCHMARK(BM_PrefStoreBackup)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
