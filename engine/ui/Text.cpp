#include "engine/ui/Text.h"

#include <array>

namespace engine {

namespace {

// Tag names recognised after '<' or '</'; those with a value take '=' and run to '>'.
constexpr std::array<std::string_view, 4> kTags = {"b", "i", "color", "size"};

// Length of a supported tag starting at `s[0] == '<'`, or 0 when it is not one.
size_t TagLength(std::string_view s) {
  size_t i = 1;
  const bool closing = i < s.size() && s[i] == '/';
  if (closing) ++i;
  for (std::string_view tag : kTags) {
    if (s.substr(i, tag.size()) != tag) continue;
    size_t j = i + tag.size();
    if (j < s.size() && s[j] == '>') return j + 1;
    if (!closing && j < s.size() && s[j] == '=' && tag.size() > 1) {
      const size_t close = s.find('>', j);
      if (close != std::string_view::npos) return close + 1;
    }
  }
  return 0;
}

}  // namespace

std::string Text::StripRichText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '<') {
      if (const size_t n = TagLength(s.substr(i)); n > 0) {
        i += n;
        continue;
      }
    }
    out.push_back(s[i++]);
  }
  return out;
}

}  // namespace engine
