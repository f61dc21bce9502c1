/*
 * Checks the racers and the course the scene lays out, then runs them. The first tests read the
 * wiring straight after the load; the later ones tap to play and step frames, up to a win on the
 * first level and a win on a bonus course. Both fixtures load in their constructors, and the bonus
 * one stores its progress first because the load decides which course is used. The finish tests
 * read the attempt record as well as the HUD, so both views of one result are compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "care/UpgradeManager.h"
#include "content/GameSceneRecorder.h"
#include "content/RacerBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Slider.h"
#include "racers/AnimalNames.h"
#include "racers/Enemy.h"
#include "racers/FormTuningTable.h"
#include "racers/Player.h"
#include "scene_fixture.h"
#include "screens/LevelFinishManager.h"

namespace scenetest {
namespace {

using engine::GameObject;

class SceneRace : public SceneFixture {
 protected:
  SceneRace() { Load(); }
  Player& player() { return *Player::Instance(); }
};

TEST_F(SceneRace, ThePlayersRacerIsWiredLikeTheSceneWouldHaveIt) {
  Player& p = player();
  EXPECT_EQ(CountOf<Player>(), 1u);
  EXPECT_EQ(p.gameObject().tag(), "Player");
  EXPECT_EQ(p._CharacterType, CharacterType::player);
  EXPECT_EQ(p.transform().position().x, 0.0f);
  const std::optional<FormTuningTable> forms = FormTuningTable::Load();
  ASSERT_TRUE(forms);
  ASSERT_EQ(p._Creatures.size(), static_cast<size_t>(kAnimalCount));
  ASSERT_EQ(p.pos.size(), static_cast<size_t>(kAnimalCount));
  // The first child holds the fifteen models in Animals order; only the Leopard is shown.
  engine::Transform& holder = p.transform().GetChild(0);
  // The order of the children matters: one index i picks the model under the holder, the entry of
  // _Creatures, the entry of pos and the row of the form table. Moving a model without the others
  // would show one animal with another's scale and height.
  ASSERT_EQ(holder.childCount(), kAnimalCount);
  for (int i = 0; i < kAnimalCount; ++i) {
    SCOPED_TRACE(i);
    const auto animal = static_cast<Animals>(i);
    const Creatures& c = p._Creatures[static_cast<size_t>(i)];
    EXPECT_EQ(c.index, i);
    EXPECT_EQ(c.name, AnimalName(animal));
    EXPECT_EQ(c.animalGameObject.get(), &holder.GetChild(i).gameObject());
    EXPECT_EQ(c.animalGameObject->activeSelf(), animal == Animals::Leopard);
    EXPECT_FLOAT_EQ(c.scale, (*forms)[animal].scale);
    EXPECT_FLOAT_EQ(p.pos[static_cast<size_t>(i)], (*forms)[animal].pos);
  }
  // The list holds addresses, so the fields are looked at in place; all five must have the same
  // type for the loop to compile.
  for (auto* field : {&p.transformParticle, &p.transformInWaterParticles, &p.penguinIceEffect, &p.penguinWaterEffect,
                      &p.mudParticles})
    EXPECT_TRUE(*field);
  EXPECT_TRUE(p._Animator);
  EXPECT_TRUE(p._Animator->GetBool("Idle"));
  EXPECT_TRUE(p.monkeyAnimator);
  EXPECT_TRUE(p.rb);
  EXPECT_TRUE(p.playerTag);
  EXPECT_GE(p.playerTag->transform().childCount(), 1);
  EXPECT_TRUE(p.trunkMaterial);
  EXPECT_TRUE(p.trunkPrefab.valid());
  EXPECT_TRUE(p.handImage);
  EXPECT_TRUE(p.huntingText);
  EXPECT_TRUE(p.joystick);
  EXPECT_GT(p.speed, 0.0f);
  // Racers do not push each other.
  auto* capsule = p.GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->layer(), physics.LayerNamed(content::RacerBuilder::kRacerLayer));
  // The racer layer is cut off from itself but still meets layer 0. Both halves matter: the first
  // keeps racers from blocking each other, the second keeps them in contact with what lies on that
  // layer.
  EXPECT_FALSE(physics.LayersCollide(capsule->layer(), capsule->layer()));
  EXPECT_TRUE(physics.LayersCollide(capsule->layer(), 0));
}

TEST_F(SceneRace, TheRivalsWaitBesideThePlayerWithTheirSkinLevels) {
  GameManager& g = game();
  ASSERT_TRUE(g._Enemy1UpgradeManager);
  ASSERT_TRUE(g._Enemy2UpgradeManager);
  // The rivals are reached through the controller's upgrade managers and not by name, so the test
  // fails if the two managers are swapped: the first must sit on Enemy1 with index 1 at x -2.5,
  // the second on Enemy2 with index 2 at x 2.5.
  GameObject& one = g._Enemy1UpgradeManager->gameObject();
  GameObject& two = g._Enemy2UpgradeManager->gameObject();
  EXPECT_EQ(one.name(), "Enemy1");
  EXPECT_EQ(two.name(), "Enemy2");
  EXPECT_TRUE(one.activeSelf());
  EXPECT_TRUE(two.activeSelf());
  ASSERT_NE(one.GetComponent<Enemy>(), nullptr);
  ASSERT_NE(two.GetComponent<Enemy>(), nullptr);
  EXPECT_EQ(one.GetComponent<Enemy>()->enemyIndex, 1);
  EXPECT_EQ(two.GetComponent<Enemy>()->enemyIndex, 2);
  EXPECT_FLOAT_EQ(one.transform().position().x, -2.5f);
  EXPECT_FLOAT_EQ(two.transform().position().x, 2.5f);
  // Compared exactly, since a level start is what makes the dead heat of the first level possible.
  EXPECT_EQ(one.transform().position().z, player().transform().position().z);
}

TEST_F(SceneRace, TheCourseIsLaidWithTheFinishLineAtItsEnd) {
  GameManager& g = game();
  ASSERT_EQ(g._TrackManager.size(), static_cast<size_t>(kAnimalCount));
  for (const TrackManager& t : g._TrackManager) {
    EXPECT_TRUE(t.animalTrack.valid()) << t.name;
    EXPECT_GT(t.zPos, 0.0f) << t.name;
  }
  for (const PELLORA::Environments& e : g._Environments) EXPECT_TRUE(e.sideEnvironment) << e.name;
  // Level 1: five Leopard stretches, then the line.
  ASSERT_EQ(g.levels->transform().childCount(), 5);
  ASSERT_TRUE(g.finishLine);
  // zPos is the length of one stretch, so the line stands at the end of the fifth: 5 × 40 m puts
  // it at z 200.
  EXPECT_FLOAT_EQ(g.finishLine->transform().position().z, 5.0f * g._TrackManager[0].zPos);
  EXPECT_NE(g.finishLine->GetComponentInChildren<LevelFinishManager>(true), nullptr);
  ASSERT_TRUE(g.bonusLevels);
  EXPECT_EQ(g.bonusLevels->transform().childCount(), 3);
  EXPECT_EQ(CountOf<LevelFinishManager>(), 1u);
}

TEST_F(SceneRace, TheProgressBarSpansTheCourseFromTheStartToTheFinishLine) {
  Frames(1);
  Tap(*hud().tapToPlayButton);
  const engine::Slider& bar = *hud()._Slider;
  // The bar's limits are world positions, so its value is simply the player's z and no conversion
  // is needed. The normalized value is then the share of the way from start to finish.
  EXPECT_FLOAT_EQ(bar.minValue(), content::RacerBuilder::kPlayerStart.z);
  EXPECT_FLOAT_EQ(bar.maxValue(), game().finishLine->transform().position().z);
  Frames(120);
  // The half metre allows for a bar set a frame or two behind the player, who covers 12 / 60 = 0.2
  // m in a frame.
  EXPECT_NEAR(bar.value(), player().transform().position().z, 0.5f);
  // After 120 frames, or 2 s, the player has run about 24 m of some 200, roughly 0.12 of the bar.
  EXPECT_GT(bar.normalizedValue(), 0.1f);
}

TEST_F(SceneRace, AnAnimalButtonTurnsThePlayerIntoItsAnimal) {
  Frames(1);
  Tap(*hud().tapToPlayButton);
  engine::Button& shark = *hud().animalButtons[static_cast<size_t>(AnimalIndex(Animals::Shark))];
  // The first level offers the Leopard alone, so the Shark's button is hidden and has to be shown
  // before it can be tapped.
  shark.gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(Tap(shark.gameObject()), &shark);
  EXPECT_EQ(player().activeCreatureIndex, AnimalIndex(Animals::Shark));
  // Entry 2 is the Shark and entry 0 the Leopard: the old model must be hidden when the new one is
  // shown, or both would run together.
  EXPECT_TRUE(player()._Creatures[2].animalGameObject->activeSelf());
  EXPECT_FALSE(player()._Creatures[0].animalGameObject->activeSelf());
}

TEST_F(SceneRace, TheFirstLevelIsWonByRunningToTheFinish) {
  Frames(1);
  Tap(*hud().tapToPlayButton);
  ASSERT_TRUE(game().isGameStart);
  // The 40 s is a limit, not an expected time; if it runs out, the player's z is printed to show
  // where the run got stuck.
  ASSERT_TRUE(RunUntil([&] { return player().isRaceComplete; }, 40.0)) << "z " << player().transform().position().z;
  Frames(1);
  // The rivals run the same Leopard on this plain course and cross in the player's step: a dead
  // heat, which the player is given.
  EXPECT_EQ(LevelFinishManager::Instance()->positionCounter, 3);
  // The counter has reached 3 with all three racers across, so the player's place is a value of
  // its own and must not be read from the counter.
  EXPECT_EQ(LevelFinishManager::Instance()->playerPlace, 1);
  EXPECT_TRUE(hud().levelComplete->activeSelf());
  const AttemptRecord r = content::GameScene::Describe(world);
  EXPECT_EQ(r.result, "win");
  EXPECT_EQ(r.place, 1);
  EXPECT_EQ(r.stars, 3);
  // The record still names the level that was run, index 0 and number 1, although the stored
  // counters below have already moved to 1 and 2.
  EXPECT_EQ(r.levelIndex, 0);
  EXPECT_EQ(r.levelNumber, 1);
  // Five 40 m stretches and a little more at the Leopard's 12 m/s.
  EXPECT_GT(r.raceSeconds, 15.0);
  // 200 m at 12 m/s take 16.7 s, so the two limits leave room for the start but would catch a
  // wrong speed or a course one stretch too long or short of its length by more than that room.
  EXPECT_LT(r.raceSeconds, 20.0);
  // The win moved the stored counters on.
  EXPECT_EQ(progress().LevelManager(), 1);
  EXPECT_EQ(progress().LevelCounter(), 2);
}

// A bonus level, stored as accepted at level index 4.
class SceneBonus : public SceneFixture {
 protected:
  // The three values must be stored before Load, since the scene chooses between the normal and
  // the bonus course while it is built.
  SceneBonus() {
    progress().SetLevelManager(4);
    progress().SetLevelCounter(5);
    progress().SetIsBonusLevel(true);
    Load();
  }
};

TEST_F(SceneBonus, RunsOnTheBonusCourseAloneAndIsWonAtItsLine) {
  GameManager& g = game();
  ASSERT_TRUE(g.isBonusLevel);
  Frames(1);
  // Only the bonus course is there: the normal level's start and finish are out of the way.
  EXPECT_FALSE(g.levels->activeSelf());
  EXPECT_FALSE(g.finishLine->activeSelf());
  EXPECT_EQ(world.Find("Start"), nullptr);
  // Of the three bonus courses under bonusLevels, the first is the one in use here.
  EXPECT_TRUE(g.bonusLevels->transform().GetChild(0).gameObject().activeSelf());
  Player& p = *Player::Instance();
  EXPECT_FLOAT_EQ(p.transform().position().x, -2.5f);
  // The tap-to-play button comes back after the title; the pad replaces the race view.
  Frames(150);
  // 150 frames are 2.5 s. The button must be visible again before the tap, as a tap on a hidden
  // button would start nothing and the loop below would run to its limit.
  ASSERT_TRUE(hud().tapToPlayButton->activeInHierarchy());
  Tap(*hud().tapToPlayButton);
  EXPECT_TRUE(hud().touchPad->activeSelf());
  EXPECT_FALSE(hud().inGame->activeSelf());
  bool done = false;
  // At most 60 × 40 = 2400 frames, or 40 s. The end of a bonus run is read from
  // isTriggerBonusLine, not from isRaceComplete as in a normal race.
  for (int i = 0; i < 60 * 40 && !done; ++i) {
    Frames(1);
    done = p.isTriggerBonusLine;
  }
  ASSERT_TRUE(done) << "z " << p.transform().position().z;
  Frames(1);
  EXPECT_TRUE(hud().bonusLevelPanel->activeSelf());
  const AttemptRecord r = content::GameScene::Describe(world);
  EXPECT_EQ(r.result, "win");
  EXPECT_TRUE(r.bonus);
  EXPECT_EQ(r.levelNumber, 5);
}

}  // namespace
}  // namespace scenetest
