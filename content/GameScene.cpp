#include "content/GameScene.h"

#include <memory>
#include <string>

#include "content/GameSceneRig.h"
#include "content/HudBuilder.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "screens/AudioManager.h"
#include "screens/UIManager.h"

namespace content {

namespace {

// The player's racer starts on the course's centre line, a little into the first piece.
constexpr glm::vec3 kRacerStart{0.0f, 0.0f, 3.0f};
// Colours before the level's environment paints them.
constexpr glm::vec4 kTrackColor{0.95f, 0.85f, 0.6f, 1.0f};
constexpr glm::vec4 kSideTrackColor{0.55f, 0.8f, 0.35f, 1.0f};

}  // namespace

void GameScene::Register(engine::World& world) { world.RegisterScene(kIndex, &GameScene::Build); }

void GameScene::Build(engine::World& world) {
  // Creation hooks wait until the whole scene is wired, as when a scene file is loaded.
  engine::World::BuildBatch batch(world);

  HudHandles hud = HudBuilder::Build(world);
  GameSceneRig::Parts rig = GameSceneRig::Build(world, kRacerStart);
  hud.ui->unlockEffect = rig.unlockEffect;
  hud.ui->claimAnimalBackEffect = rig.claimBackEffect;
  hud.ui->claimAnimalFrontEffect = rig.claimFrontEffect;

  world.CreateObject("AudioManager").AddComponent<AudioManager>();

  GameManager& game = world.CreateObject("GameManager").AddComponent<GameManager>();
  game.track = engine::Material::Create("Track", kTrackColor);
  game.sideTracks = engine::Material::Create("SideTracks", kSideTrackColor);
  game._Camera = rig.camera;
  game.levels = world.CreateObject("Levels");
  game.cloud = rig.cloud;
  game.balloon = rig.balloon;
  game.sun = rig.sun;
  game.tapToPlay = hud.tapToPlay;
  game._notificationPrefab = hud.notification;
  game.PopupOkButton = hud.popupOkButton;
}

AttemptRecord GameScene::Describe(engine::World& world) {
  AttemptRecord record;
  if (world.GetSystem<engine::PrefsStore>()) {
    const Progress progress = Progress::Of(world);
    record.sequence = progress.SequenceNumber();
    record.levelIndex = progress.LevelManager();
    record.levelNumber = progress.LevelCounter();
    record.gold = progress.Gold();
  }
  return record;
}

}  // namespace content
