#include "app/AutoplayBot.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameManager.h"
#include "racers/AnimalNames.h"
#include "racers/Player.h"
#include "screens/LevelComplete.h"
#include "screens/UIManager.h"

namespace app {
namespace {

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

void AutoplayBot::SceneLoaded(engine::World& world) {
  lastStretch_ = -1;
  lastTapFrame_ = -1000;
  furthestZ_ = -std::numeric_limits<float>::infinity();
  movedAt_ = world.time().time;
}

bool AutoplayBot::GiveUpWhenStuck(engine::World& world, float z) {
  constexpr float kProgress = 0.05f;  // metres that count as moving on
  const double now = world.time().time;
  if (z > furthestZ_ + kProgress) {
    furthestZ_ = z;
    movedAt_ = now;
    return false;
  }
  if (now - movedAt_ < kStallSeconds || world.sceneLoadPending()) return false;
  engine::Log::Info("Autoplay: the racer has not moved on for " + std::to_string(static_cast<int>(kStallSeconds)) +
                    " s; the attempt is given up and the level starts again");
  world.LoadScene(world.sceneIndex());
  return true;
}

bool AutoplayBot::Tap(engine::World& world, engine::Button& button) {
  auto* ui = world.GetSystem<engine::UiSystem>();
  auto* input = world.GetSystem<engine::Input>();
  auto* rect = button.GetComponent<engine::RectTransform>();
  if (!ui || !input || !rect || !button.gameObject().activeInHierarchy()) return false;
  const engine::UiRect r = ui->ScreenRect(*rect);
  const glm::vec2 centre = ui->ToEventCoordinates((r.min + r.max) * 0.5f);
  input->PointerDown(kPointer, centre);
  input->PointerUp(kPointer, centre);
  lastTapFrame_ = world.time().frameCount;
  ++taps_;
  return true;
}

bool AutoplayBot::TapFirstButtonUnder(engine::World& world, engine::GameObject& panel) {
  for (engine::Button* b : panel.GetComponentsInChildren<engine::Button>())
    if (b->interactable && b->isActiveAndEnabled() && Tap(world, *b)) return true;
  return false;
}

void AutoplayBot::PressEscape(engine::World& world) {
  if (auto* input = world.GetSystem<engine::Input>()) {
    input->KeyDown(SDLK_ESCAPE);
    input->KeyUp(SDLK_ESCAPE);
    lastTapFrame_ = world.time().frameCount;
  }
}

void AutoplayBot::EndFrame(engine::World& world) {
  if (mode_ == AutoplayMode::None) return;
  if (world.time().frameCount - lastTapFrame_ < kTapCooldownFrames) return;
  GameManager* game = GameManager::Instance();
  UIManager* hud = UIManager::Instance();
  if (!game || !hud) return;

  // Popups first: they shield what lies under them.
  if (Shown(hud->levelComplete)) {
    // No rewarded videos to pay for the offers yet: on to the next level once it may.
    if (const LevelComplete* screen = LevelComplete::Instance()) {
      if (Shown(screen->continueButton)) TapFirstButtonUnder(world, *screen->continueButton);
    } else {
      TapFirstButtonUnder(world, *hud->levelComplete);
    }
    return;
  }
  if (Shown(hud->gameover)) {
    if (Shown(hud->tryAgainButton)) TapFirstButtonUnder(world, *hud->tryAgainButton);
    return;
  }
  if (Shown(hud->bonusLevelPlayPopup)) {
    // No rewarded videos to pay for the bonus course yet: decline it.
    PressEscape(world);
    return;
  }
  if (!game->isGameStart) {
    if (Shown(hud->tapToPlayButton)) TapFirstButtonUnder(world, *hud->tapToPlayButton);
    return;
  }
  if (game->isLevelComplete) return;
  if (const Player* player = Player::Instance(); player && player->enabled() && world.time().timeScale > 0.0f)
    if (GiveUpWhenStuck(world, player->transform().position().z)) return;
  Race(world);
}

void AutoplayBot::Race(engine::World& world) {
  GameManager* game = GameManager::Instance();
  UIManager* hud = UIManager::Instance();
  Player* player = Player::Instance();
  if (!player || !game->levels || !game->_SequenceManager || mode_ == AutoplayMode::Idle) return;
  const auto& levels = game->_SequenceManager->_Levels;
  if (game->levelManager < 0 || game->levelManager >= static_cast<int>(levels.size())) return;
  const auto& tracks = levels[static_cast<size_t>(game->levelManager)]._Tracks;

  // The stretch the racer is in or about to enter: the last piece starting within the lookahead.
  const float z = player->transform().position().z;
  const auto& pieces = game->levels->transform().children();
  const size_t count = std::min(pieces.size(), tracks.size());
  int inside = -1;
  for (size_t i = 0; i < count; ++i)
    if (pieces[i]->position().z <= z) inside = static_cast<int>(i);
  const bool inWater = inside >= 0 && (tracks[static_cast<size_t>(inside)]._Animals == Animals::Shark ||
                                       tracks[static_cast<size_t>(inside)]._Animals == Animals::Duck);
  const float lookahead = inWater ? kLeaveWaterLookahead : kLookahead;
  int stretch = -1;
  for (size_t i = 0; i < count; ++i)
    if (pieces[i]->position().z <= z + lookahead) stretch = static_cast<int>(i);
  stretch = std::max(stretch, lastStretch_);  // never back to a stretch already left behind
  if (stretch < 0) return;

  int wanted = -1;
  if (mode_ == AutoplayMode::Perfect) {
    wanted = AnimalIndex(tracks[static_cast<size_t>(stretch)]._Animals);
  } else if (mode_ == AutoplayMode::Random && stretch != lastStretch_) {
    std::vector<int> shown;
    for (size_t k = 0; k < hud->animalButtons.size(); ++k)
      if (hud->animalButtons[k] && hud->animalButtons[k]->gameObject().activeInHierarchy())
        shown.push_back(static_cast<int>(k));
    if (!shown.empty()) wanted = shown[static_cast<size_t>(world.random().Next(static_cast<int>(shown.size())))];
  }
  lastStretch_ = stretch;
  if (wanted < 0 || wanted == player->activeCreatureIndex) return;
  if (wanted < static_cast<int>(hud->animalButtons.size()) && hud->animalButtons[static_cast<size_t>(wanted)])
    Tap(world, *hud->animalButtons[static_cast<size_t>(wanted)]);
}

}  // namespace app
