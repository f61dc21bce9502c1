/*
 * Edits a UTF-8 string through a byte-offset caret and writes the result to a label each
 * LateUpdate. Text is checked before it is stored, and each edit leaves the caret at a character
 * boundary, which the byte-stepping methods rely on.
 */
#include "engine/ui/InputField.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at `s[i]`, or 0.
size_t SequenceLength(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  if (c < 0x80)
    n = 1;
  else if (c >= 0xC2 && c <= 0xDF)
    n = 2;
  else if (c >= 0xE0 && c <= 0xEF)
    n = 3;
  else if (c >= 0xF0 && c <= 0xF4)
    n = 4;
  else
    return 0;
  // Must precede the loop, which would otherwise read past the end of a cut-off sequence.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if (!Continuation(static_cast<unsigned char>(s[i + k]))) return 0;
  return n;
}

bool WellFormed(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace

size_t InputField::CharacterCount(std::string_view utf8) {
  size_t count = 0;
  for (char c : utf8) count += !Continuation(static_cast<unsigned char>(c));
  return count;
}

// Ill-formed input leaves the field empty instead of keeping the old text.
void InputField::SetText(std::string_view utf8) {
  text_ = WellFormed(utf8) ? std::string(utf8) : std::string();
  caret_ = text_.size();
}

void InputField::InsertText(std::string_view utf8) {
  if (!focused_ || utf8.empty() || !WellFormed(utf8)) return;
  for (char c : utf8)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return;
  // Text that would pass the limit is refused whole, not cut: at 63 of 64 characters, inserting
  // two adds nothing.
  if (characterLimit > 0 && CharacterCount(text_) + CharacterCount(utf8) > characterLimit) return;
  text_.insert(caret_, utf8);
  caret_ += utf8.size();
}

void InputField::Backspace() {
  if (!focused_ || caret_ == 0) return;
  // Steps back over continuation bytes to the lead byte. With the caret at 2 after a two-byte
  // character, start goes from 1 to 0 and both bytes are erased.
  size_t start = caret_ - 1;
  while (start > 0 && Continuation(static_cast<unsigned char>(text_[start]))) --start;
  text_.erase(start, caret_ - start);
  caret_ = start;
}

void InputField::CaretLeft() {
  if (caret_ == 0) return;
  --caret_;
  while (caret_ > 0 && Continuation(static_cast<unsigned char>(text_[caret_]))) --caret_;
}

void InputField::CaretRight() {
  if (caret_ >= text_.size()) return;
  ++caret_;
  while (caret_ < text_.size() && Continuation(static_cast<unsigned char>(text_[caret_]))) ++caret_;
}

std::string InputField::displayText() const {
  if (!masked) return text_;
  std::string out;
  for (size_t i = 0, n = CharacterCount(text_); i < n; ++i) out += kMask;
  return out;
}

void InputField::Focus() {
  focused_ = true;
  if (auto* ui = world().GetSystem<UiSystem>()) ui->SetFocus(this);
}

void InputField::Blur() {
  if (!focused_) return;
  // Cleared before the UI system is told, so a nested Blur would return at once.
  focused_ = false;
  if (auto* ui = world().GetSystem<UiSystem>()) ui->SetFocus(nullptr, this);
}

void InputField::Submit() {
  if (focused_) onSubmit.Raise();
}

std::string InputField::labelText(bool caretShown) const {
  if (!focused_ && text_.empty()) return placeholder;
  std::string shown = displayText();
  if (!focused_ || !caretShown) return shown;
  // The caret's place in what is shown: one mask per character before it when masked.
  const size_t at = masked ? CharacterCount(std::string_view(text_).substr(0, caret_)) * kMask.size() : caret_;
  shown.insert(at, kCaret);
  return shown;
}

void InputField::LateUpdate() {
  Text* label = textComponent.get();
  if (!label) return;
  const double t = world().time().realtimeSinceStartup;
  // Even half-second intervals show the caret: 0.7 s gives 1, hidden; 1.2 s gives 2, shown.
  const bool caretShown = static_cast<long long>(t / kCaretBlink) % 2 == 0;
  label->richText = false;  // typed '<' stays as typed
  label->text = labelText(caretShown);
}

}  // namespace engine
