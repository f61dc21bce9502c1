/*
 * Collects raw input events in a queue and turns them, once per frame, into state that stays fixed
 * until the next pass. The event methods only append to queue_; ApplyFrameInput drains it through
 * Apply, which updates the key and pointer records and fills frame_. It then smooths the axes and
 * hands frame_ to the UI. The "down" and "up" queries compare a stored frame number with
 * frameNumber_, so nothing has to be reset between frames.
 */
#include "engine/platform/Input.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Either key of a pair drives its direction. A row's index in the table is also the axis's index
// in axes_.
struct AxisKeys {
  std::string_view name;
  std::array<int, 2> negative;
  std::array<int, 2> positive;
};

// The engine's axes and the keys that drive them.
constexpr std::array<AxisKeys, 2> kAxes = {{
    {"Horizontal", {SDLK_a, SDLK_LEFT}, {SDLK_d, SDLK_RIGHT}},
    {"Vertical", {SDLK_s, SDLK_DOWN}, {SDLK_w, SDLK_UP}},
}};

constexpr float kSensitivity = 3.0f;  // units a second toward a held direction
constexpr float kGravity = 3.0f;      // units a second back to rest

// Clamps at the target, so a large step can't overshoot: 0.98 toward 1 with step 0.05 gives
// min(1.03, 1) = 1.
float MoveToward(float value, float target, float step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

}  // namespace

// Like the other event methods below, changes no state that a query reads. The `code` slot carries
// a pointer id, a keycode or a controller button, depending on the kind.
void Input::PointerDown(int id, glm::vec2 p) { queue_.push_back({Queued::Kind::PointerDown, id, p}); }
void Input::PointerMove(int id, glm::vec2 p) { queue_.push_back({Queued::Kind::PointerMove, id, p}); }
void Input::PointerUp(int id, glm::vec2 p) { queue_.push_back({Queued::Kind::PointerUp, id, p}); }
void Input::KeyDown(int keycode) { queue_.push_back({Queued::Kind::KeyDown, keycode, {}}); }
void Input::KeyUp(int keycode) { queue_.push_back({Queued::Kind::KeyUp, keycode, {}}); }
void Input::TextInput(std::string_view utf8) { queue_.push_back({Queued::Kind::Text, 0, {}, std::string(utf8)}); }
void Input::ControllerButtonDown(int button) { queue_.push_back({Queued::Kind::ControllerButton, button, {}}); }
void Input::ReleaseAll() { queue_.push_back({Queued::Kind::ReleaseAll, 0, {}}); }

// The counter goes up before any event is applied, so stamps written in this pass equal
// frameNumber_ until the next one. The first pass is frame 1, and the initial stamps of -1 never
// match.
void Input::ApplyFrameInput(World& world) {
  ++frameNumber_;
  frame_.pointer.clear();
  frame_.keysPressed.clear();
  frame_.keysHeld.clear();
  frame_.controllerPressed.clear();
  // Events pushed by handlers during the pass wait for the next frame.
  std::vector<Queued> events;
  events.swap(queue_);
  UiSystem* ui = world.GetSystem<UiSystem>();
  for (const Queued& e : events) Apply(e, ui);
  // Built after all events, so a key pressed and released within one batch is in keysPressed but
  // not here.
  for (const auto& [code, key] : keys_)
    if (key.held) frame_.keysHeld.push_back(code);
  // Runs after the events so the axes follow this frame's keys, and before the UI so its handlers
  // read the new values.
  SmoothAxes(world.time().unscaledDeltaTime);
  if (ui) ui->HandleInput(frame_);
}

// Returning true keeps the key out of keysPressed, even for keys that edit nothing here: their
// characters arrive separately as Text events.
bool Input::TakenByField(int keycode, UiSystem* ui) {
  InputField* field = ui ? ui->focusedField() : nullptr;
  if (!field || keycode == SDLK_ESCAPE) return false;
  switch (keycode) {
    case SDLK_BACKSPACE: field->Backspace(); break;
    case SDLK_LEFT: field->CaretLeft(); break;
    case SDLK_RIGHT: field->CaretRight(); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: field->Submit(); break;
    default: break;
  }
  return true;
}

// Events take effect one by one, and the focused field is looked up for each, so a later event in
// the batch sees what earlier ones changed.
void Input::Apply(const Queued& e, UiSystem* ui) {
  switch (e.kind) {
    case Queued::Kind::PointerDown: {
      Pointer& p = pointers_[e.code];
      if (p.held) {  // the platform lost the release: end that press first
        p.upFrame = frameNumber_;
        // Uses the old position, because p.position takes the new press's place only below.
        frame_.pointer.push_back({UiPointerEvent::Kind::Up, e.code, p.position});
      }
      p.held = true;
      p.downFrame = frameNumber_;
      p.position = e.position;
      frame_.pointer.push_back({UiPointerEvent::Kind::Down, e.code, e.position});
      break;
    }
    // Reported whether or not the pointer is held, so hovering reaches the UI too.
    case Queued::Kind::PointerMove: {
      Pointer& p = pointers_[e.code];
      p.position = e.position;
      frame_.pointer.push_back({UiPointerEvent::Kind::Move, e.code, e.position});
      break;
    }
    case Queued::Kind::PointerUp: {
      Pointer& p = pointers_[e.code];
      // Stored before the held check: a stray release still updates PointerPosition, though it
      // sends no event.
      p.position = e.position;
      if (!p.held) break;  // a release without a press is noise
      p.held = false;
      p.upFrame = frameNumber_;
      frame_.pointer.push_back({UiPointerEvent::Kind::Up, e.code, e.position});
      break;
    }
    case Queued::Kind::KeyDown: {
      Key& k = keys_[e.code];
      if (k.held) break;  // key repeat
      k.held = true;
      k.downFrame = frameNumber_;
      // A key the field takes is missing only from keysPressed. Its record is already updated, so
      // GetKey, keysHeld and the axes still see it.
      if (!TakenByField(e.code, ui)) frame_.keysPressed.push_back(e.code);
      break;
    }
    case Queued::Kind::KeyUp: {
      Key& k = keys_[e.code];
      if (!k.held) break;
      k.held = false;
      k.upFrame = frameNumber_;
      break;
    }
    case Queued::Kind::ControllerButton: frame_.controllerPressed.push_back(e.code); break;
    // Goes through Apply so the releases get the same stamps and Up events as real ones. The
    // nested calls look up entries that already exist, so the maps don't grow while being walked.
    // Presses queued after this event count as new ones.
    case Queued::Kind::ReleaseAll:
      for (auto& [code, k] : keys_)
        if (k.held) Apply({Queued::Kind::KeyUp, code, {}}, ui);
      for (auto& [id, p] : pointers_)
        if (p.held) Apply({Queued::Kind::PointerUp, id, p.position}, ui);
      break;
    case Queued::Kind::Text:
      if (InputField* field = ui ? ui->focusedField() : nullptr) field->InsertText(e.text);
      break;
  }
}

// The first call sizes axes_; later calls leave its values in place.
void Input::SmoothAxes(float dt) {
  axes_.resize(kAxes.size(), 0.0f);
  for (size_t i = 0; i < kAxes.size(); ++i) {
    const float target = AxisRawAt(i);
    float& v = axes_[i];
    // With v = -0.6 and target 1 the product is negative, so v restarts at 0 and a dt of 0.1
    // brings it to 0.3 in the same call. A target of 0 skips this and eases back instead.
    if (target != 0.0f && v * target < 0.0f) v = 0.0f;  // reversing snaps through rest
    v = MoveToward(v, target, (target != 0.0f ? kSensitivity : kGravity) * dt);
  }
}

// Uses find rather than operator[], so asking about a key never seen adds no entry.
const Input::Key* Input::FindKey(int keycode) const {
  auto it = keys_.find(keycode);
  return it == keys_.end() ? nullptr : &it->second;
}

const Input::Pointer* Input::FindPointer(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

bool Input::GetKey(int keycode) const {
  const Key* k = FindKey(keycode);
  return k && k->held;
}

bool Input::GetKeyDown(int keycode) const {
  const Key* k = FindKey(keycode);
  return k && k->downFrame == frameNumber_;
}

bool Input::GetKeyUp(int keycode) const {
  const Key* k = FindKey(keycode);
  return k && k->upFrame == frameNumber_;
}

bool Input::GetPointer(int id) const {
  const Pointer* p = FindPointer(id);
  return p && p->held;
}

bool Input::GetPointerDown(int id) const {
  const Pointer* p = FindPointer(id);
  return p && p->downFrame == frameNumber_;
}

bool Input::GetPointerUp(int id) const {
  const Pointer* p = FindPointer(id);
  return p && p->upFrame == frameNumber_;
}

bool Input::AnyPointerDown() const {
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [this](const auto& entry) { return entry.second.downFrame == frameNumber_; });
}

glm::vec2 Input::PointerPosition(int id) const {
  const Pointer* p = FindPointer(id);
  return p ? p->position : glm::vec2(0.0f);
}

// Returns the table index, or -1 for an unknown name. insert reports true only the first time a
// name is added, which limits the warning to once per name.
int Input::AxisIndex(std::string_view name) const {
  for (size_t i = 0; i < kAxes.size(); ++i)
    if (kAxes[i].name == name) return static_cast<int>(i);
  if (unknownAxes_.insert(std::string(name)).second)
    Log::Warning("Input axis \"" + std::string(name) + "\" is not set up; it reads 0");
  return -1;
}

float Input::GetAxisRaw(std::string_view name) const {
  const int i = AxisIndex(name);
  return i < 0 ? 0.0f : AxisRawAt(static_cast<size_t>(i));
}

// Two keys on one side count once, and opposite sides cancel: A with Left gives -1, A with Right
// gives 0.
float Input::AxisRawAt(size_t i) const {
  const AxisKeys& axis = kAxes[i];
  const bool neg = std::any_of(axis.negative.begin(), axis.negative.end(), [this](int k) { return GetKey(k); });
  const bool pos = std::any_of(axis.positive.begin(), axis.positive.end(), [this](int k) { return GetKey(k); });
  return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
}

float Input::GetAxis(std::string_view name) const {
  const int i = AxisIndex(name);
  // axes_ is empty until the first input phase, so an axis read before then gives 0.
  if (i < 0 || static_cast<size_t>(i) >= axes_.size()) return 0.0f;
  return axes_[static_cast<size_t>(i)];
}

}  // namespace engine
