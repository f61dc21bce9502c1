#pragma once

#include <string>

namespace app {

// Looks, before play, at a file the run was asked to write: whether it could be opened for
// writing when its time comes. Nothing is created or changed by looking.
class OutputCheck {
 public:
  // Empty when `path` can be written; otherwise why not, as a short phrase ("it is a folder",
  // "the folder /x does not exist"). `createsFolders`: the writer makes missing folders itself.
  static std::string WhyNotWritable(const std::string& path, bool createsFolders);
};

}  // namespace app
