#include "app/OutputCheck.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

std::string OutputCheck::WhyNotWritable(const std::string& path, bool createsFolders) {
  std::error_code ec;
  const fs::path file(path);
  const fs::file_status status = fs::status(file, ec);
  if (fs::exists(status)) {
    if (fs::is_directory(status)) return "it is a folder";
    if (::access(path.c_str(), W_OK) != 0) return std::strerror(errno);
    return {};
  }
  // A missing file is made in its folder; a writer that makes folders makes the missing ones in
  // the nearest folder that exists.
  fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  while (createsFolders && !fs::exists(folder, ec) && folder.has_parent_path() && folder != folder.parent_path())
    folder = folder.parent_path();
  const fs::file_status folderStatus = fs::status(folder, ec);
  if (!fs::exists(folderStatus)) return "the folder " + folder.string() + " does not exist";
  if (!fs::is_directory(folderStatus)) return folder.string() + " is not a folder";
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return "the folder " + folder.string() + ": " + std::strerror(errno);
  return {};
}

}  // namespace app
