#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Text;

// A one-line text entry. It takes UTF-8 text (the window's text-input events) only while it has
// the focus, inserts it at the caret and deletes whole characters with backspace; a masked
// field (a password) shows one mask character per character typed.
class InputField : public Component {
 public:
  static constexpr std::string_view kMask = "*";

  bool masked = false;
  size_t characterLimit = 64;  // characters, not bytes; 0: no limit
  // The label that shows the field (text or masks, and the caret while focused); the
  // placeholder shows in it while the field is empty and not focused.
  Ref<Text> textComponent;
  std::string placeholder;
  // Return or Enter while focused.
  Event<> onSubmit;

  const std::string& text() const { return text_; }
  void SetText(std::string_view utf8);  // caret to the end
  void Clear() { SetText({}); }
  size_t caret() const { return caret_; }  // a byte offset at a character boundary

  bool focused() const { return focused_; }
  // The world's UI hands typed text and editing keys to the focused field (one at a time).
  void Focus();
  void Blur();
  void Submit();

  // Typed text at the caret; ignored without the focus. Invalid UTF-8 is dropped whole, and
  // control characters are not taken (the field is one line).
  void InsertText(std::string_view utf8);
  void Backspace();
  void CaretLeft();
  void CaretRight();

  // What the field draws: the text, or one mask per character.
  std::string displayText() const;
  // What the label shows now: displayText with a caret mark while focused and `caretShown`.
  std::string labelText(bool caretShown) const;
  static constexpr std::string_view kCaret = "|";
  static constexpr double kCaretBlink = 0.5;  // seconds shown, then hidden, in real time

  void LateUpdate() override;
  void OnDisable() override { Blur(); }
  static size_t CharacterCount(std::string_view utf8);

 private:
  std::string text_;
  size_t caret_ = 0;
  bool focused_ = false;
};

}  // namespace engine
