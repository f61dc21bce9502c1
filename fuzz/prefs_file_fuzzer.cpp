// The store's file as found on disk: the bytes are written to a file and opened as a store.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/PrefsStore.h"
#include "fuzz/Quiet.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto f = std::filesystem::temp_directory_path() / ("menagerie-fuzz-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuiet();
  const std::filesystem::path file = Folder() / "progress.db";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    engine::PrefsStore store;
    store.Open(file.string());
    // Whatever was loaded reads, and a write commits (or is kept for a later try).
    (void)store.GetInt("LevelManager");
    (void)store.GetString("SkinData");
    (void)store.GetFloat("maxspeed");
    store.SetInt("LevelManager", 3);
    (void)store.Save();
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
    std::filesystem::remove_all(entry.path(), ec);
  return 0;
}
