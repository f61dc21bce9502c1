#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "racers/Character.h"
#include "racers/Enemy.h"
#include "racers/Player.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

// Level index 24 of sequence 1: Leopard, Squirrel, … — the second piece carries the trunk bridges.
constexpr int kSquirrelLevel = 24;

class TrunkBridge : public SceneFixture {
 protected:
  TrunkBridge() {
    progress().SetLevelManager(kSquirrelLevel);
    progress().SetLevelCounter(kSquirrelLevel + 1);
    Load();
    Frames(2);
  }
  Player& player() { return *Player::Instance(); }
  // The trunk volumes of the laid level, in lane order as built.
  std::vector<engine::GameObject*> Trunks() { return world.FindGameObjectsWithTag("Trunk"); }
  // The trunk whose lane holds world x.
  engine::GameObject* TrunkAt(float x) {
    for (engine::GameObject* trunk : Trunks()) {
      auto* volume = trunk->GetComponent<engine::BoxCollider>();
      const float centre = trunk->transform().position().x;
      if (std::abs(x - centre) < 0.5f * volume->size().x) return trunk;
    }
    return nullptr;
  }
  static void Put(Character& racer, const glm::vec3& at) {
    racer.transform().SetPosition(at);
    if (racer.rb) {
      racer.rb->SetPosition(at);
      racer.rb->SetVelocity(glm::vec3(0.0f));
    }
  }
};

TEST_F(TrunkBridge, EachLaneHasItsOwnBridgeWithItsOwnPath) {
  ASSERT_EQ(Trunks().size(), 3u);
  for (Character* racer : world.FindObjectsOfType<Character>()) {
    SCOPED_TRACE(racer->name());
    engine::GameObject* trunk = TrunkAt(racer->transform().position().x);
    ASSERT_NE(trunk, nullptr) << "no bridge in this racer's lane";
    for (engine::GameObject* other : Trunks()) {
      if (other == trunk) continue;
      EXPECT_NE(other->transform().parent(), trunk->transform().parent());
    }
  }
}

// The player runs onto its bridge as a Squirrel with both rivals on theirs, and turns into a
// Leopard there: its bridge breaks under it and only the player drops.
TEST_F(TrunkBridge, BreakingTheBridgeDropsOnlyTheRacerOnIt) {
  Player& p = player();
  engine::GameObject* own = TrunkAt(p.transform().position().x);
  ASSERT_NE(own, nullptr);
  const glm::vec3 lip = own->transform().position();
  game().OnTapToStart();
  hud().OnQuillrun("Squirrel");
  Put(p, {p.transform().position().x, lip.y + 0.05f, lip.z - 2.0f});
  std::vector<Character*> rivals;
  for (Enemy* rival : world.FindObjectsOfType<Enemy>()) rivals.push_back(rival);
  ASSERT_EQ(rivals.size(), 2u);
  for (Character* rival : rivals) Put(*rival, {rival->transform().position().x, lip.y + 0.05f, lip.z + 4.0f});
  ASSERT_TRUE(RunUntil([&] { return p.currentSurface == SurfaceType::trunk; }, 3.0));
  ASSERT_TRUE(p.trunkPath);
  EXPECT_EQ(&p.trunkPath->transform(), &own->transform().parent()->GetChild(0)) << "the path of the player's lane";
  ASSERT_TRUE(RunUntil([&] { return p.transform().position().z > lip.z + 3.0f; }, 3.0));
  hud().OnQuillrun("Leopard");
  ASSERT_TRUE(p.isTrunkFall);
  float lowestRival = lip.y;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    for (Character* rival : rivals) lowestRival = std::min(lowestRival, rival->transform().position().y);
  }
  EXPECT_GT(lowestRival, lip.y - 1.0f) << "a rival fell through its own bridge";
  EXPECT_LT(p.transform().position().y, lip.y - 2.0f) << "the player's own bridge still held it";
  // The game over that follows is revived: the new bridge stands under the broken one's parent,
  // so entering it arms that lane's path, not the one of a bridge that is gone.
  engine::Transform* lane = own->transform().parent();
  ASSERT_TRUE(RunUntil([&] { return p.isFall && hud().rewardButton && hud().rewardButton->activeInHierarchy(); }, 6.0));
  p.OnRewardContinueGame();
  Frames(1);
  engine::GameObject* rebuilt = p.currentTrunk.get();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->transform().parent(), lane);
  EXPECT_EQ(Trunks().size(), 3u);
  p.trunkPath = {};
  p.OnTriggerEnter(*rebuilt->GetComponent<engine::BoxCollider>());
  ASSERT_TRUE(p.trunkPath);
  EXPECT_EQ(&p.trunkPath->transform(), &lane->GetChild(0));
}

}  // namespace
}  // namespace scenetest
