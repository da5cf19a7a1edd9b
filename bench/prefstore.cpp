#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "host/SqlitePrefStore.h"

namespace {

using ashfront::SqlitePrefStore;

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

// Each call commits to the file before it returns, checkpoints of the log included.
void BM_PrefStoreSetInt(benchmark::State& state) {
    ScratchStore scratch;
    SqlitePrefStore& store = scratch.store();
    std::int32_t cash = 0;
    for (auto _ : state) store.SetInt("cash", ++cash);
}
BENCHMARK(BM_PrefStoreSetInt);

}  // namespace

BENCHMARK_MAIN();
