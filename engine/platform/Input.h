#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/InputPhase.h"
#include "engine/ui/UiInputFrame.h"

namespace engine {

class UiSystem;

// Keyboard and pointer state of the frame. The window's event pump pushes events at any time;
// they are applied in order in the frame's input phase, so "down this frame" and "up this frame"
// hold still for the whole frame (and both can be true when a press and its release came in
// between two frames). After applying them the frame is handed to the world's UiSystem, if any.
//
// Keys are SDL keycodes (SDL_Keycode); pointer positions are window units from the top-left, y
// down, as the platform reports them. Pointer 0 is the mouse; touches use their own ids.
//
// Axes: "Horizontal" (A or Left −1, D or Right +1) and "Vertical" (S or Down −1, W or Up +1).
// GetAxisRaw is −1, 0 or 1; GetAxis follows it smoothly in unscaled time: 3 units a second
// toward a held direction, 3 a second back to 0 when released, and straight to 0 when the
// direction reverses. An unknown axis name logs a warning once and reads 0.
class Input : public InputPhase {
 public:
  // Event pump side.
  void PointerDown(int id, glm::vec2 windowTopLeft);
  void PointerMove(int id, glm::vec2 windowTopLeft);
  void PointerUp(int id, glm::vec2 windowTopLeft);
  void KeyDown(int keycode);  // a repeat of a held key changes nothing
  void KeyUp(int keycode);
  // Typed text (UTF-8), for the UI's focused text field; dropped when none has the focus. While
  // a field has the focus, Backspace, Left, Right and Return edit it, and no key but Escape
  // reaches the UI's shortcuts (typing a digit taps no button).
  void TextInput(std::string_view utf8);
  // A game controller's button (SDL_GameControllerButton) went down; the UI reads it as a shortcut.
  void ControllerButtonDown(int button);
  // Releases every held key and pointer at the next input phase (the window lost focus).
  void ReleaseAll();

  // Queries about the current frame.
  bool GetKey(int keycode) const;      // held
  bool GetKeyDown(int keycode) const;  // went down this frame
  bool GetKeyUp(int keycode) const;    // went up this frame
  bool GetPointer(int id = 0) const;   // held
  bool GetPointerDown(int id = 0) const;
  bool GetPointerUp(int id = 0) const;
  bool AnyPointerDown() const;
  // Last known position of the pointer (window units, top-left); (0, 0) if never seen.
  glm::vec2 PointerPosition(int id = 0) const;
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;

  // The pointer events applied this frame, in order.
  const std::vector<UiPointerEvent>& pointerEvents() const { return frame_.pointer; }

 protected:
  void ApplyFrameInput(World& world) override;

 private:
  struct Queued {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, ControllerButton, ReleaseAll, Text };
    Kind kind;
    int code;  // pointer id or keycode
    glm::vec2 position;
    std::string text = {};
  };
  struct Pointer {
    bool held = false;
    int64_t downFrame = -1;
    int64_t upFrame = -1;
    glm::vec2 position{0.0f};
  };
  struct Key {
    bool held = false;
    int64_t downFrame = -1;
    int64_t upFrame = -1;
  };

  void Apply(const Queued& e, UiSystem* ui);
  // The key went to the focused text field (an editing key, or any key but Escape while typing).
  static bool TakenByField(int keycode, UiSystem* ui);
  void SmoothAxes(float dt);
  const Key* FindKey(int keycode) const;
  const Pointer* FindPointer(int id) const;
  int AxisIndex(std::string_view name) const;
  // GetAxisRaw of the axis at that index of the table.
  float AxisRawAt(size_t i) const;

  std::vector<Queued> queue_;
  std::map<int, Key> keys_;
  std::map<int, Pointer> pointers_;
  std::vector<float> axes_;  // smoothed value per axis of the table
  int64_t frameNumber_ = 0;  // input phases run; events of phase n carry frame n
  UiInputFrame frame_;
  mutable std::set<std::string> unknownAxes_;  // warned once each
};

}  // namespace engine
