// Reads of the prefs store and the end-of-frame commit of a frame's writes to a real file.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"

namespace {

using engine::PrefsStore;

// A file of its own in the temporary folder, with its -wal and -shm removed afterwards.
class BenchFile {
 public:
  explicit BenchFile(const char* name)
      : path_((std::filesystem::temp_directory_path() /
               ("menagerie-bench-" + std::to_string(getpid()) + "-" + name + ".db"))
                  .string()) {
    Remove();
  }
  ~BenchFile() { Remove(); }
  const std::string& path() const { return path_; }

 private:
  void Remove() {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix, ec);
  }
  std::string path_;
};

// A store the size of the game's: about thirty keys of every kind.
void Fill(PrefsStore& store) {
  for (int i = 0; i < 24; ++i) store.SetInt("Key" + std::to_string(i), i);
  store.SetInt("LevelManager", 12);
  store.SetString("SkinData", std::string(2000, 's'));
  store.SetString("sequenceNumber", "1");
  store.SetFloat("maxSpeed", 1.5f);
}

void BM_GetIntOfAnExistingKey(benchmark::State& state) {
  PrefsStore store;
  Fill(store);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("LevelManager", 0));
}
BENCHMARK(BM_GetIntOfAnExistingKey);

void BM_GetIntOfAMissingKey(benchmark::State& state) {
  PrefsStore store;
  Fill(store);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("IsBonusComplete", 0));
}
BENCHMARK(BM_GetIntOfAMissingKey);

void BM_SetIntOfAnExistingKey(benchmark::State& state) {
  PrefsStore store;
  Fill(store);
  int32_t v = 0;
  for (auto _ : state) store.SetInt("LevelManager", ++v);
}
BENCHMARK(BM_SetIntOfAnExistingKey);

// The commit at the end of a frame that wrote 20 keys (ints, one float, one short string).
void BM_CommitOfTwentyWrites(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  BenchFile file("commit");
  PrefsStore store;
  if (!store.Open(file.path())) {
    state.SkipWithError("cannot open the bench file");
    return;
  }
  Fill(store);
  store.Save();
  int32_t frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++frame;
    for (int i = 0; i < 18; ++i) store.SetInt("Key" + std::to_string(i), frame);
    store.SetFloat("maxSpeed", static_cast<float>(frame));
    store.SetString("sequenceNumber", std::to_string(frame));
    state.ResumeTiming();
    if (!store.Save()) state.SkipWithError("commit failed");
  }
}
BENCHMARK(BM_CommitOfTwentyWrites)->Unit(benchmark::kMicrosecond);

}  // namespace
