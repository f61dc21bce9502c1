#include "content/GameScene.h"

namespace content {

void GameScene::Register(engine::World& world) { world.RegisterScene(kIndex, &GameScene::Build); }

void GameScene::Build(engine::World& world) {
  // The scene is filled by the race; until then it holds only its root.
  world.CreateObject("GameScene");
}

AttemptRecord GameScene::Describe(engine::World& /*world*/) { return AttemptRecord{}; }

}  // namespace content
