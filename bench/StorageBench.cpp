// What a save costs the thread that makes it: a coin sets a preference and replaces the shop's
// progress file. "Durable" is the old way, the caller waiting for the commit and its fsync; the
// others hand the write to the storage's writer thread and return. The data folder is on the
// disk (the system's temporary folder), where an fsync costs what it costs the player. The
// shop's text is what the main thread still builds at every coin.
#include "engine/storage/AtomicFile.h"
#include "engine/storage/AtomicFileWriter.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/shop/DatabaseReader.h"
#include "game/shop/DatabaseRecords.h"
#include "tests/engine/storage/ScratchDir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// About the size of the shop's progress file.
std::string Snapshot(int64_t coins) {
    std::string text = "{\"coins\": " + std::to_string(coins) + ",\n";
    text.resize(3500, ' ');
    return text + "}\n";
}

void BM_PrefsSetDurable(benchmark::State& state) {
    ScratchDir folder;
    engine::KeyValueStore store;
    if (!store.Open(folder.Path() / "prefs.sqlite")) return state.SkipWithError("cannot open");
    int64_t coins = 0;
    for (auto _ : state)
        store.SetInt("prefs", "Credits", ++coins);
}
BENCHMARK(BM_PrefsSetDurable)->Unit(benchmark::kMicrosecond)->Iterations(200)->UseRealTime();

void BM_PrefsSetQueued(benchmark::State& state) {
    ScratchDir folder;
    if (!engine::PlayerPrefs::Open(folder.Path() / "prefs.sqlite"))
        return state.SkipWithError("cannot open");
    int32_t coins = 0;
    for (auto _ : state)
        engine::PlayerPrefs::SetInt("Credits", ++coins);
    engine::PlayerPrefs::Close();
}
BENCHMARK(BM_PrefsSetQueued)->Unit(benchmark::kMicrosecond)->Iterations(200)->UseRealTime();

void BM_FileWriteDurable(benchmark::State& state) {
    ScratchDir folder;
    int64_t coins = 0;
    for (auto _ : state)
        engine::AtomicFile::Write(folder.Path() / "progress.json", Snapshot(++coins));
}
BENCHMARK(BM_FileWriteDurable)->Unit(benchmark::kMicrosecond)->Iterations(200)->UseRealTime();

void BM_FileWriteQueued(benchmark::State& state) {
    ScratchDir folder;
    engine::AtomicFileWriter writer("bench");
    std::string text = Snapshot(0);
    int64_t coins = 0;
    for (auto _ : state) {
        text[10] = static_cast<char>('0' + (++coins % 10));
        writer.Write(folder.Path() / "progress.json", text);
    }
    writer.Flush();
}
BENCHMARK(BM_FileWriteQueued)->Unit(benchmark::kMicrosecond)->Iterations(200)->UseRealTime();

} // namespace

namespace {

// The shop's progress text as the game's content makes it: 33 collectibles, 4 categories, a
// shop; written into one reused buffer at every coin.
void BM_ShopProgressText(benchmark::State& state) {
    OrvanePackages::Tool::Data::DatabaseRecords records;
    int32_t id = 0;
    for (int i = 0; i < 33; ++i) {
        auto p = std::make_unique<OrvanePackages::Tool::Collectible::CollectibleProgress>();
        p->id = ++id;
        p->configId = i + 1;
        p->amount = i == 0 ? 1234.5 : 1.0;
        records.collectibleProgress.push_back(std::move(p));
    }
    for (int i = 0; i < 4; ++i) {
        auto p = std::make_unique<OrvanePackages::Tool::Collectible::CategoryProgress>();
        p->id = ++id;
        p->configId = 100 + i;
        p->nextId = 7;
        records.categoryProgress.push_back(std::move(p));
    }
    records.shopProgress.push_back(std::make_unique<OrvanePackages::Meta::Shop::ShopProgress>());
    std::string text;
    for (auto _ : state) {
        records.collectibleProgress[0]->amount += 1.0;
        OrvanePackages::Tool::Data::DatabaseReader::WriteProgress(records, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ShopProgressText)->Unit(benchmark::kMicrosecond);

} // namespace
