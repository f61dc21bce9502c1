#include "engine/platform/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool LinkOpener::IsWebLink(std::string_view link) {
  size_t rest = 0;
  if (StartsWithNoCase(link, "https://"))
    rest = 8;
  else if (StartsWithNoCase(link, "http://"))
    rest = 7;
  else
    return false;
  if (rest >= link.size() || link[rest] == '/') return false;  // no host
  for (char c : link)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

bool LinkOpener::Open(const std::string& link) {
  if (!IsWebLink(link)) {
    Log::Error("LinkOpener: \"" + link + "\" is not an http or https link; it is not opened");
    return false;
  }
  if (headless_) {
    Log::Info("LinkOpener: would open " + link);
    opened_.push_back(link);
    return true;
  }
  std::string program(kOpener);
  std::string argument = link;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (failed != 0) {
    Log::Error("LinkOpener: " + program + " could not be started (" + std::strerror(failed) + "); " + link +
               " is not opened");
    return false;
  }
  // The opener hands the link to the browser and exits at once; reap it so no zombie stays.
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Log::Warning("LinkOpener: " + program + " reported a failure opening " + link);
  opened_.push_back(link);
  return true;
}

}  // namespace engine
