#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

// A fresh, empty folder of its own under the test temp directory, removed with everything in it
// when the object goes away.
class ScratchFolder {
 public:
  // `tag` goes into the folder's name, to tell whose leftovers are whose after a crash.
  explicit ScratchFolder(std::string_view tag = "scratch");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  // The path of `name` in the folder, as text.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace support
