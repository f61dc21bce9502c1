/*
 * Checks a link and passes it to an external launcher program, or just logs it in LogOnly mode.
 * Open records the links it accepts in opened_ and the started processes in running_, which
 * EndFrame empties as they exit.
 */
#include "engine/platform/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

// Only `s` is lowercased, so `prefix` must already be lowercase.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool LinkOpener::IsSafe(std::string_view url) {
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  if (url.size() == rest || url[rest] == '/') return false;  // a host is needed
  // A blank or control character could be read as a second argument or a terminal escape.
  return std::none_of(url.begin(), url.end(), [](char c) {
    // As a signed char, a UTF-8 byte above 0x7f would be negative and count as a control
    // character.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool LinkOpener::Open(std::string_view url) {
  if (!IsSafe(url)) {
    Log::Error("LinkOpener: refused a link that is not a plain http or https address (" + std::to_string(url.size()) +
               " characters)");
    return false;
  }
  std::string link(url);
  if (mode_ == Mode::LogOnly) {
    Log::Info("LinkOpener: would open " + link);
    opened_.push_back(std::move(link));
    return true;
  }
  std::string launcher(kLauncher);
  char* argv[] = {launcher.data(), link.data(), nullptr};
  pid_t pid = 0;
  // Returns the error number itself instead of setting errno.
  const int rc = posix_spawnp(&pid, launcher.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Error("LinkOpener: could not start " + launcher + ": " + std::strerror(rc));
    return false;
  }
  running_.push_back(pid);
  opened_.push_back(std::move(link));
  return true;
}

void LinkOpener::EndFrame(World&) {
  // WNOHANG returns 0 for a child still running, which stays listed. Without this wait, finished
  // children would remain as zombies.
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace engine
