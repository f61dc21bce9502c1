#include "content/GameScene.h"

#include "engine/platform/PrefsStore.h"
#include "flow/Progress.h"

namespace content {

void GameScene::Register(engine::World& world) { world.RegisterScene(kIndex, &GameScene::Build); }

void GameScene::Build(engine::World& world) {
  // The scene is filled by the race; until then it holds only its root.
  world.CreateObject("GameScene");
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
