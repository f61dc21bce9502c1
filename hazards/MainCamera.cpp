/*
 * Places the rig behind the racer each frame until the level is complete, then leaves it to the
 * finish tweens. LateUpdate and OnAnimateCamera share both the rig's position and `offset`, so the
 * follow has to be off while the finish move runs.
 */
#include "hazards/MainCamera.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "flow/GameManager.h"
#include "racers/Player.h"
#include "screens/LevelFinishManager.h"

void MainCamera::Start() {
  const GameManager* game = GameManager::Instance();
  if (!game || !game->isBonusLevel) return;
  engine::Camera* camera = gameObject().GetComponentInChildren<engine::Camera>(true);
  if (!camera || levelSkybox.empty()) {
    engine::Log::Error("MainCamera: a bonus level needs the rig's camera and levelSkybox[0]; the sky is unchanged");
    return;
  }
  camera->backgroundColor = levelSkybox[0];
}

void MainCamera::LateUpdate() {
  // Without this return the follow would overwrite the position the finish tween sets.
  if (const GameManager* game = GameManager::Instance(); game && game->isLevelComplete) return;
  const Player* player = Player::Instance();
  if (!player || player->isFall) return;
  const glm::vec3 racer = player->transform().position();
  transform().SetPosition(racer + offset);
  const float s = std::clamp(smoothSpeed, 0.0f, 1.0f);
  const glm::vec3 towards(offset.x, racer.y + offset.y, racer.z + offset.z);
  // This is the position just set, so height and depth already match and only x changes. With
  // offset.x 0, racer x 4 and s 0.25, x goes from 4 to 3; s 1 would keep the camera on the centre
  // line.
  const glm::vec3 from = transform().position();
  transform().SetPosition(from + (towards - from) * s);
}

void MainCamera::OnAnimateCamera() {
  // Replaced first, because the move's end point below is computed from it.
  offset = kFinishOffset;
  engine::Tween::RotateAxes(gameObject(), engine::Space::World, engine::Axes::XY, glm::vec3(0.0f, -180.0f, 0.0f),
                            kFinishSwingSeconds);
  const LevelFinishManager* finish = LevelFinishManager::Instance();
  if (!finish) {
    engine::Log::Warning("MainCamera: no finish-line counter in the scene; the camera turns where it stands");
    return;
  }
  engine::Tween::Move(gameObject(), finish->transform().position() + offset, kFinishSwingSeconds);
}
