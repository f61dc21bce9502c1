/*
 * Each call looks up its target system in the world and passes the event straight on; nothing is
 * queued or remembered here. An event whose system was never added is dropped, so the bridge also
 * works with a partly equipped world. The bridge holds a reference, so the world must outlive it.
 */
#include "app/WindowEventBridge.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/UiSystem.h"

namespace app {

void WindowEventBridge::PointerDown(int id, glm::vec2 p) {
  if (auto* input = world_.GetSystem<engine::Input>()) input->PointerDown(id, p);
}

void WindowEventBridge::PointerMove(int id, glm::vec2 p) {
  if (auto* input = world_.GetSystem<engine::Input>()) input->PointerMove(id, p);
}

void WindowEventBridge::PointerUp(int id, glm::vec2 p) {
  if (auto* input = world_.GetSystem<engine::Input>()) input->PointerUp(id, p);
}

void WindowEventBridge::KeyDown(int key) {
  if (auto* input = world_.GetSystem<engine::Input>()) input->KeyDown(key);
}

void WindowEventBridge::KeyUp(int key) {
  if (auto* input = world_.GetSystem<engine::Input>()) input->KeyUp(key);
}

void WindowEventBridge::TextInput(const char* utf8) {
  if (auto* input = world_.GetSystem<engine::Input>()) input->TextInput(utf8);
}

void WindowEventBridge::ControllerButton(int button) {
  if (auto* input = world_.GetSystem<engine::Input>()) input->ControllerButtonDown(button);
}

void WindowEventBridge::Resized(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  if (auto* ui = world_.GetSystem<engine::UiSystem>()) {
    // The UI works in drawable pixels; pointer events come in window units.
    const float scale = windowSize.x > 0 ? static_cast<float>(drawableSize.x) / windowSize.x : 1.0f;
    // A 540-wide window with a 1080-wide drawable gives scale 2. A zero width falls back to 1,
    // which avoids dividing by zero.
    ui->SetWindowSize(glm::vec2(drawableSize), scale);
  }
}

void WindowEventBridge::Paused(bool paused) {
  world_.SetPaused(paused);
  if (auto* audio = world_.GetSystem<engine::AudioSystem>()) audio->SetPaused(paused);
  // Runs on resume as well as on pause, so no press is carried across either change.
  if (auto* input = world_.GetSystem<engine::Input>()) input->ReleaseAll();
}

void WindowEventBridge::QuitRequested() { world_.RequestQuit(); }

}  // namespace app
