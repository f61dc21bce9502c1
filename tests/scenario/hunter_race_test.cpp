// The real game scene with the perfect bot: a Leopard → Elephant level whose obstacle slot shows
// its javelin hunters, and a Turtle level with its sword hunters.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/AutoplayBot.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "hazards/ActiveRD.h"
#include "hazards/ElephantObstacles.h"
#include "hazards/Hunter.h"
#include "hazards/SwordHunter.h"
#include "racers/Player.h"
#include "tests/content/scene_fixture.h"

namespace {

class HunterRace : public scenetest::SceneFixture {
 protected:
  HunterRace() {
    world.AddSystem<engine::Input>();  // the bot taps through it
    world.AddSystem<app::AutoplayBot>(app::AutoplayMode::Perfect, app::AdsMode::Decline);
  }

  // Loads level `index` with the random draws of `seed`; with `hunters`, every obstacle slot is
  // told to show its hunters before its first frame, as the level build does on a lucky roll.
  void LoadLevel(int index, uint64_t seed, bool hunters = false) {
    progress().SetLevelManager(index);
    world.random().Seed(seed);
    Load();
    if (hunters)
      for (ElephantObstacles* slot : world.FindObjectsOfType<ElephantObstacles>()) slot->isHunter = true;
    Frames(1);
  }
  template <class H>
  H* PlayersHunter() {
    for (H* h : world.FindObjectsOfType<H>())
      if (h->_Hunting == H::Hunting::Player) return h;
    return nullptr;
  }
  // Runs until the player's racer crosses the finish, or at most `seconds`; true when it did.
  bool RaceToTheEnd(double seconds, const std::function<void()>& each = {}) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      Frames(1);
      if (each) each();
      if (Player* p = Player::Instance(); p && p->isRaceComplete) return true;
    }
    if (Player* p = Player::Instance())
      ADD_FAILURE() << "the race did not end: racer at z " << p->transform().position().z << ", started "
                    << game().isGameStart << ", bot taps " << world.GetSystem<app::AutoplayBot>()->taps();
    return false;
  }
};

TEST_F(HunterRace, TheLevelBuildShowsTheHuntersOfALeopardThenElephantLevelInAboutOneLoadOfFour) {
  // Level index 2 is Leopard, Elephant, Leopard: the Elephant piece may show its hunter variant.
  constexpr int kLoads = 60;
  int withHunters = 0;
  for (int seed = 1; seed <= kLoads; ++seed) {
    LoadLevel(2, static_cast<uint64_t>(seed));
    bool told = false;
    for (ElephantObstacles* slot : world.FindObjectsOfType<ElephantObstacles>()) told |= slot->isHunter;
    const bool shown = !world.FindObjectsOfType<Hunter>().empty();
    EXPECT_EQ(shown, told) << "seed " << seed << ": hunters stand exactly where the build asked for them";
    withHunters += told;
  }
  EXPECT_GT(withHunters, kLoads * 10 / 100);
  EXPECT_LT(withHunters, kLoads * 45 / 100);
}

TEST_F(HunterRace, ThePerfectBotsElephantTakesTheJavelinsAndKnocksItsHunterOver) {
  LoadLevel(2, 5, true);  // Leopard, Elephant, Leopard
  engine::Ref<Hunter> watched = PlayersHunter<Hunter>();
  ASSERT_TRUE(watched);
  int javelins = 0;
  bool playerDied = false;
  ASSERT_TRUE(RaceToTheEnd(90.0, [&] {
    javelins = std::max(javelins, static_cast<int>(world.FindGameObjectsWithTag("Javelin").size()));
    if (Player* p = Player::Instance()) playerDied |= p->isDead;
  }));
  EXPECT_GT(javelins, 0);
  EXPECT_FALSE(playerDied);
  ASSERT_TRUE(watched);
  EXPECT_TRUE(watched->isDead);
  EXPECT_EQ(watched->_ActiveRD->State, ActiveState::IsActivated);
}

TEST_F(HunterRace, TheGiantRunsThroughTheBodyOfTheHunterItFelledInsteadOfShovingItAhead) {
  // A body shoved ahead of its racer can end wedged against the next branch, between the branch
  // and the giant that must touch it to break it: the racer then stands for good.
  LoadLevel(2, 5, true);  // Leopard, Elephant, Leopard
  engine::Ref<Hunter> watched = PlayersHunter<Hunter>();
  ASSERT_TRUE(watched);
  double felledAt = -1.0;
  float passedBy = -1000.0f;  // metres the racer is past the body's foremost limb 2 s after its fall
  ASSERT_TRUE(RaceToTheEnd(90.0, [&] {
    const Player* p = Player::Instance();
    if (!watched || !p) return;
    if (watched->isDead && felledAt < 0.0) felledAt = world.time().time;
    if (felledAt < 0.0 || passedBy > -999.0f || world.time().time - felledAt < 2.0) return;
    float front = -std::numeric_limits<float>::infinity();
    for (const RigidComponent& limb : watched->_ActiveRD->_rigidbodys)
      if (const engine::Rigidbody* body = limb.RigidBody.get()) front = std::max(front, body->transform().position().z);
    passedBy = p->transform().position().z - front;
  }));
  ASSERT_GE(felledAt, 0.0) << "the racer never knocked its hunter over";
  // Thrown ahead at 10 m/s, the body falls behind a giant running 11.
  EXPECT_GT(passedBy, 1.0f) << "the felled body was kept ahead of the racer that knocked it over";
}

TEST_F(HunterRace, ThePerfectBotsTurtleIsNeverSwungAtAndKnocksItsSwordHunterOver) {
  LoadLevel(26, 1);  // Leopard, Turtle, Monkey, Turtle, Camel
  std::vector<engine::Ref<SwordHunter>> hunters;
  for (SwordHunter* h : world.FindObjectsOfType<SwordHunter>())
    if (h->_Hunting == SwordHunter::Hunting::Player) hunters.emplace_back(h);
  ASSERT_EQ(hunters.size(), 2u);  // one per Turtle stretch
  bool swung = false;
  ASSERT_TRUE(RaceToTheEnd(120.0, [&] {
    for (auto& h : hunters)
      if (h) swung |= h->_Animator->GetBool("Attack");
  }));
  EXPECT_FALSE(swung);
  for (auto& h : hunters) {
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->isDead);
  }
}

}  // namespace
