/*
 * One flag, asking_, ties the paths together: OnEscape raises it and freezes the world, Resume
 * lowers it and thaws the world.
 */
#include "screens/QuitPrompt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "screens/AudioManager.h"

void QuitPrompt::Awake() {
  if (auto* ui = world().GetSystem<engine::UiSystem>()) ui->quitRequested.Add(*this, [this] { OnEscape(); });
}

void QuitPrompt::OnEscape() {
  // A second Escape must stop here: going on would store the frozen scale 0 as the held one, and
  // Resume would then leave the race standing.
  if (asking_) return;
  const GameManager* game = GameManager::Instance();
  // Before the first tap the main page is what shows.
  if (!game || !game->isGameStart || !panel) {
    Quit();
    return;
  }
  asking_ = true;
  heldTimeScale_ = world().time().timeScale;
  world().SetTimeScale(0.0f);
  if (AudioManager* audio = AudioManager::Instance()) audio->PauseAllAudio(true);
  panel->SetActive(true);
}

void QuitPrompt::Quit() {
  // A failed save is only logged; the quit goes ahead either way.
  if (!Progress::Of(world()).Flush())
    engine::Log::Warning("QuitPrompt: the progress could not be saved before quitting; the store retries at exit");
  world().RequestQuit();
}

void QuitPrompt::Resume() {
  if (!asking_) return;
  asking_ = false;
  if (panel) panel->SetActive(false);
  world().SetTimeScale(heldTimeScale_);
  if (AudioManager* audio = AudioManager::Instance()) audio->PauseAllAudio(false);
}
