#pragma once

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControllerShortcuts.h"
#include "engine/ui/ShortcutGroups.h"
#include "engine/ui/UiDrawCommand.h"
#include "engine/ui/UiInputFrame.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Button;
class InputField;
class RectTransform;
class VirtualJoystick;

// The UI of a world: window size, drawing, and taps.
//
// Window pixels: origin at the bottom-left, y up, in the units of the draw list (the drawable's
// pixels). Pointer events arrive in window units from the top-left as the platform reports them;
// window pixels = (x, height − y) × dpiScale.
//
// Taps. A press goes to the topmost element under it that catches taps (buttons, joystick pads,
// images or labels marked raycastTarget): the last one drawn on the highest canvas. It then goes
// up from that element to the first button or pad on it or above it; when that is a button that
// can act (interactable, enabled, no non-interactable group above), the button is pressed. If the
// same pointer is released over that same button, it is clicked. An element that catches but
// has no button above it (a popup's panel) swallows the tap, so nothing below it is pressed.
//
// Keys (from the frame handed over by the input system): Space taps the topmost shown button of
// the space group of shortcutGroups ("main" unless told); 1–9 and 0 tap the first to tenth shown
// button of its digits group (none unless told) in reading order, row by row from the top and
// each row from the left (a hidden
// one is not counted; a covered or non-interactable one is counted and does nothing); Escape closes the topmost shown
// Popup, or raises quitRequested when none is shown. Every shortcut presses and releases at the button's on-screen
// centre through the same tap path as a pointer, so a covered button cannot be pressed.
class UiSystem : public System {
 public:
  static constexpr int kKeyboardPointer = -1;  // the presses of the keyboard shortcuts
  static constexpr int kClickPointer = -2;     // the presses of Click()

  explicit UiSystem(World& world) : world_(world) {}

  // Window size in pixels (each side ≥ 1) and pixels per window unit of the pointer events.
  void SetWindowSize(glm::vec2 pixels, float dpiScale = 1.0f);
  glm::vec2 windowSize() const { return window_; }
  float dpiScale() const { return dpi_; }
  // Between the platform's pointer coordinates (top-left, window units) and window pixels.
  glm::vec2 FromEventCoordinates(glm::vec2 topLeftUnits) const;
  glm::vec2 ToEventCoordinates(glm::vec2 windowPixels) const;

  // Every shown image and label of every enabled root canvas, bottom first. The list is reused:
  // it stays valid until the next call.
  const UiDrawList& BuildDrawList();

  // The shown UI objects in draw order, measured now (valid until the next UI call).
  const std::vector<UiNode>& Nodes();
  // The topmost element catching taps at a window point, or nullptr.
  GameObject* ElementAt(glm::vec2 windowPixels);
  // The button a tap at that point would click now, or nullptr.
  Button* ButtonAt(glm::vec2 windowPixels);
  // Where a rectangle is on screen now (window pixels, axis-aligned bounds), shown or not.
  // Empty when it is not under a root canvas.
  UiRect ScreenRect(const RectTransform& rect);

  // Pointer input in window pixels; the input system feeds these through HandleInput.
  void PointerDownAt(int pointer, glm::vec2 windowPixels);
  void PointerMoveAt(int pointer, glm::vec2 windowPixels);
  void PointerUpAt(int pointer, glm::vec2 windowPixels);
  // A press and release at one point; the button clicked, or nullptr.
  Button* Click(glm::vec2 windowPixels);
  // The keyboard's tap at a point: a press and release of kKeyboardPointer.
  Button* TapAt(glm::vec2 windowPixels);

  // The frame's input, in order: pointer events, then the shortcut keys.
  void HandleInput(const UiInputFrame& frame);
  // One shortcut key (SDL keycode) pressed now; false when it is no shortcut.
  bool PressKey(int keycode);
  bool KeyHeld(int keycode) const;
  // One game controller button (SDL_GameControllerButton) pressed now; false when it is no
  // shortcut. See ControllerShortcuts.
  bool PressControllerButton(int sdlButton);

  // Escape with no popup shown; the application decides (quit on the main page).
  Event<> quitRequested;
  // The button groups Space and the digits tap; the game names them.
  ShortcutGroups shortcutGroups;

  // The enabled root canvases on active objects, in draw order: ascending sort order, and the
  // order they first woke among equals. Canvases register themselves when they wake.
  std::vector<Canvas*> RootCanvases();
  void RegisterCanvas(Canvas& canvas);

  // The text field that takes typed text and the editing keys; one at a time, nullptr when none
  // (or when it went away). SetFocus(nullptr, field) drops the focus only if `field` holds it.
  void SetFocus(InputField* field, InputField* losing = nullptr);
  InputField* focusedField() const;

  void SceneUnloading(World& world) override;

 private:
  struct Capture {
    Ref<Button> button;
    Ref<VirtualJoystick> joystick;
    int pointer = 0;
    float scale = 1.0f;  // window pixels per canvas unit of the pad's canvas
  };
  struct Target {
    int node = -1;  // the handler's node
    Button* button = nullptr;
    VirtualJoystick* joystick = nullptr;
  };

  void SyncCanvases();
  void Refresh();
  int HitIndex(glm::vec2 p) const;
  Target Resolve(int hit) const;
  bool CanAct(const Target& target) const;
  void Release(Capture& capture);

  World& world_;
  ControllerShortcuts controller_;  // the row slot the D-pad last stepped to
  glm::vec2 window_ = Canvas::kReferenceResolution;
  float dpi_ = 1.0f;
  std::vector<UiNode> nodes_;
  UiDrawList drawList_;
  std::map<int, Capture> captures_;
  std::vector<Ref<Canvas>> canvases_;  // every canvas that woke, destroyed ones dropped lazily
  bool scannedForCanvases_ = false;    // canvases that woke before this system existed
  std::vector<int> keysHeld_;
  Button* lastClicked_ = nullptr;
  Ref<InputField> focus_;
};

}  // namespace engine
