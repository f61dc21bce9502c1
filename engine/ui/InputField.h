#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

// A one-line text entry. It takes UTF-8 text (the window's text-input events) only while it has
// the focus, inserts it at the caret and deletes whole characters with backspace; a masked
// field (a password) shows one mask character per character typed.
class InputField : public Component {
 public:
  static constexpr std::string_view kMask = "*";

  bool masked = false;
  size_t characterLimit = 64;  // characters, not bytes; 0: no limit

  const std::string& text() const { return text_; }
  void SetText(std::string_view utf8);  // caret to the end
  void Clear() { SetText({}); }
  size_t caret() const { return caret_; }  // a byte offset at a character boundary

  bool focused() const { return focused_; }
  void Focus() { focused_ = true; }
  void Blur() { focused_ = false; }

  // Typed text at the caret; ignored without the focus. Invalid UTF-8 is dropped whole, and
  // control characters are not taken (the field is one line).
  void InsertText(std::string_view utf8);
  void Backspace();
  void CaretLeft();
  void CaretRight();

  // What the field draws: the text, or one mask per character.
  std::string displayText() const;
  static size_t CharacterCount(std::string_view utf8);

 private:
  std::string text_;
  size_t caret_ = 0;
  bool focused_ = false;
};

}  // namespace engine
