/*
 * Makes a uniquely named folder with mkdtemp and deletes it recursively at the end.
 */
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace support {

ScratchFolder::ScratchFolder(std::string_view tag) {
  std::string pattern =
      (std::filesystem::path(::testing::TempDir()) / ("menagerie-" + std::string(tag) + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so only after this call does pattern hold the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("ScratchFolder: mkdtemp failed for " + pattern);
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;  // a folder the test already removed is fine
  std::filesystem::remove_all(path_, ec);
}

}  // namespace support
