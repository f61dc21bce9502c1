// Javelin and sword hunters in a small scene: the player's racer (floating, gravity off) runs
// along +z into a hunter that faces it.
#include <gtest/gtest.h>

#include <string>

#include "care/UpgradeManager.h"
#include "content/models/HunterModels.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "hazards/ActiveRD.h"
#include "hazards/Hunter.h"
#include "hazards/SwordHunter.h"
#include "racers/Enemy.h"
#include "tests/racers/RacerScene.h"

namespace {

using racer_test::RacerScene;
using C = engine::RigidbodyConstraints;

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

class HunterTest : public RacerScene {
 protected:
  // Ground under the racer's capsule (its feet are 1 m below its origin): forms that walk fall
  // onto it instead of away from the hunters.
  HunterTest() {
    // The box is 1 m high and centred at y = -1.5, so its top lies at y = -1, level with the
    // racer's feet. Centred at z = 50 and 200 m long, it reaches from z = -50 to z = 150.
    engine::GameObject& ground = world.CreateObject("Ground floor");
    ground.transform().SetPosition({0.0f, -1.5f, 50.0f});
    ground.AddComponent<engine::BoxCollider>().SetSize({20.0f, 1.0f, 200.0f});
  }

  // A hunter of either kind at (0, 0, z), turned to face the oncoming racer.
  template <class H>
  H& Place(float z, int hunting = 0) {
    // An H other than Hunter takes the sword branch, so a third kind of hunter would need its own
    // case here.
    engine::GameObject& go = std::is_same_v<H, Hunter> ? content::HunterModels::JavelinHunter(world, nullptr, hunting)
                                                       : content::HunterModels::SwordHunter(world, nullptr, hunting);
    go.transform().SetPosition({0.0f, 0.0f, z});
    go.transform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    // The frame runs after the pose is set, so set-up sees the hunter already in place and turned.
    // It also moves the rest of the scene on by one frame.
    world.Frame(racer_test::kFrame);  // its first-frame set-up
    return *go.GetComponent<H>();
  }

  void Become(Animals form) {
    player->OnChangeCreatrue(std::string(AnimalName(form)));
    Seconds(0.3);
  }
  // The racer runs at `speed` until `done` holds or `seconds` pass; true when it held.
  template <class F>
  bool RunUntil(float speed, double seconds, F done) {
    // The start flag and the speed are set once and left in place when the call ends. `done` is
    // asked after each frame, not before the first, and 3.0 seconds allow 180 frames.
    game->isGameStart = true;
    player->speed = speed;
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      world.Frame(racer_test::kFrame);
      if (done()) return true;
    }
    return false;
  }
  // Javelins are told apart by their parent: one still held hangs below another object, while a
  // thrown one stands at the root of the scene.
  int JavelinsFlying() {
    int n = 0;
    for (engine::GameObject* go : world.FindGameObjectsWithTag("Javelin"))
      if (go->transform().parent() == nullptr) ++n;
    return n;
  }
};

// --- The javelin hunter knocked over ---

struct KnockCase {
  Animals form;
  bool spared;  // a giant: its own dead flag, speed and hints are left alone
};

class JavelinKnockTest : public HunterTest, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(JavelinKnockTest, RunningIntoTheHunterKnocksItOverOnceAndHoldsTheRacer) {
  const KnockCase c = GetParam();
  Become(c.form);
  // Near enough to be reached before the first javelin leaves the hand.
  Hunter& hunter = Place<Hunter>(3.0f);
  // The time limit is the release time itself, so a racer that arrives too late fails here. At 8
  // m/s the 3 m between the two origins take at most 0.375 s.
  ASSERT_TRUE(RunUntil(8.0f, content::HunterModels::kReleaseTime, [&] { return hunter.isDead; }));
  EXPECT_EQ(JavelinsFlying(), 0);
  EXPECT_EQ(hunter._ActiveRD->State, ActiveState::IsActivated);
  EXPECT_EQ(hunter.sm->sharedMaterial(), hunter.deadMaterial);
  EXPECT_EQ(player->rb->constraints(), C::FreezePositionX | C::FreezePositionY | C::FreezeRotation);
  EXPECT_FLOAT_EQ(player->rb->mass(), 10.0f);

  // Set up the racer's state now, then touch again: a dead hunter ignores every contact.
  player->isDead = true;
  player->speed = 1.5f;
  player->handImage->gameObject().SetActive(true);
  hunter.OnTriggerEnter(*player->GetComponent<engine::CapsuleCollider>());
  EXPECT_TRUE(player->isDead);
  EXPECT_FLOAT_EQ(player->speed, 1.5f);

  // The hold ends in two steps. After 0.55 s the freeze along Y is gone but the mass is still 10;
  // after 1.05 s in all the mass is back to 1.
  Seconds(0.55);
  EXPECT_EQ(player->rb->constraints(), C::FreezePositionX | C::FreezeRotation);
  EXPECT_FLOAT_EQ(player->rb->mass(), 10.0f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(player->rb->mass(), 1.0f);
}

TEST_P(JavelinKnockTest, ARacerOtherThanAGiantIsRevivedAtItsDefaultSpeedAndItsHintsHidden) {
  const KnockCase c = GetParam();
  Hunter& hunter = Place<Hunter>(kAway.z);
  Become(c.form);
  // The racer starts in the reverse of the revived state: dead, stopped and with both hints
  // showing. Each expectation below can then tell a reset from a value that was left alone.
  player->isDead = true;
  player->speed = 0.0f;
  player->handImage->gameObject().SetActive(true);
  player->huntingText->gameObject().SetActive(true);
  engine::GameObject& elephantButton = ui->animalButtons[AnimalIndex(Animals::Elephant)]->gameObject();
  // No frame passes between starting this 5 s tween and the check, so it can't have run out by
  // itself. If it has stopped, the contact stopped it.
  engine::Tween::PunchScale(elephantButton, glm::vec3(1.2f), 5.0f);
  // The contact is delivered by a direct call, so the outcome doesn't depend on the distance or on
  // the physics step.
  hunter.OnTriggerEnter(*player->GetComponent<engine::CapsuleCollider>());
  EXPECT_TRUE(hunter.isDead);
  EXPECT_EQ(player->isDead, c.spared);
  EXPECT_FLOAT_EQ(player->speed, c.spared ? 0.0f : racer_test::DefaultSpeedOf(AnimalIndex(c.form)));
  EXPECT_EQ(player->handImage->gameObject().activeSelf(), c.spared);
  EXPECT_EQ(player->huntingText->gameObject().activeSelf(), c.spared);
  EXPECT_EQ(engine::Tween::IsTweening(elephantButton), c.spared);
}

INSTANTIATE_TEST_SUITE_P(Forms, JavelinKnockTest,
                         ::testing::Values(KnockCase{Animals::Leopard, false}, KnockCase{Animals::Turtle, false},
                                           KnockCase{Animals::Elephant, true}, KnockCase{Animals::Bull, true}),
                         [](const ::testing::TestParamInfo<KnockCase>& info) {
                           // gtest builds the test's name from this text, so it must be made of
                           // letters, digits or underscores, and a form may appear just once in
                           // the list.
                           return std::string(AnimalName(info.param.form));
                         });

TEST_F(HunterTest, ContactsWithOtherTagsChangeNothing) {
  Hunter& hunter = Place<Hunter>(kAway.z);
  hunter.OnTriggerEnter(Zone("Ground", true));
  hunter.OnTriggerEnter(Zone("Hunter", true));
  EXPECT_FALSE(hunter.isDead);
  EXPECT_EQ(hunter._ActiveRD->State, ActiveState::IsAnimated);
}

// --- Throwing ---

TEST_F(HunterTest, ThrowsOnlyOnceTheRacerIsNearAndTheJavelinFliesToWhereTheRacerWas) {
  Hunter& hunter = Place<Hunter>(20.0f);
  // From 20 m nothing starts in two seconds, yet from 15 m the hunt begins within one frame, so
  // the limit lies between the two.
  Seconds(2.0);
  EXPECT_FALSE(hunter.isHunting);
  EXPECT_EQ(JavelinsFlying(), 0);

  hunter.transform().SetPosition({0.0f, 0.0f, 15.0f});
  Frames(1);
  EXPECT_TRUE(hunter.isHunting);
  EXPECT_TRUE(hunter._Animator->GetBool("Hunting"));
  Seconds(content::HunterModels::kReleaseTime + 0.05);
  ASSERT_EQ(JavelinsFlying(), 1);
  EXPECT_FALSE(hunter.initPos->activeSelf());
  // Together with the wait above this makes the reload time plus 0.05 s. `initPos` is inactive
  // from the release until the reload, and both ends are checked just after they are due.
  Seconds(content::HunterModels::kReloadTime - content::HunterModels::kReleaseTime);
  EXPECT_TRUE(hunter.initPos->activeSelf());
  EXPECT_NEAR(hunter.targetDistance, 15.0f, 0.5f);
}

// A racer standing 10 m from the hunter: the first javelin reaches it.
struct JavelinCase {
  Animals form;
  bool dies;
};

class JavelinHitTest : public HunterTest, public ::testing::WithParamInterface<JavelinCase> {};

TEST_P(JavelinHitTest, TheJavelinDropsOnTheRacerAndKillsAllButAGiant) {
  Become(GetParam().form);
  Place<Hunter>(10.0f);
  engine::GameObject* javelin = nullptr;
  // Up to 180 frames are allowed. A racer that dies ends the loop through its flag, while a
  // giant's run ends when the javelin's collider is switched off.
  for (int i = 0; i < 60 * 3 && !player->isDead; ++i) {
    Frames(1);
    // The first javelin found in the air is kept, so a later throw can't take its place in the
    // checks.
    if (!javelin)
      for (engine::GameObject* go : world.FindGameObjectsWithTag("Javelin"))
        if (go->transform().parent() == nullptr) javelin = go;
    if (javelin && !javelin->GetComponent<engine::BoxCollider>()->enabled()) break;
  }
  ASSERT_NE(javelin, nullptr);
  EXPECT_FALSE(javelin->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_FALSE(javelin->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(player->isDead, GetParam().dies);
}

INSTANTIATE_TEST_SUITE_P(Forms, JavelinHitTest,
                         ::testing::Values(JavelinCase{Animals::Leopard, true}, JavelinCase{Animals::Elephant, false},
                                           JavelinCase{Animals::Bull, false}),
                         [](const ::testing::TestParamInfo<JavelinCase>& info) {
                           return std::string(AnimalName(info.param.form));
                         });

// --- The rival's giant decision ---

TEST_F(HunterTest, ARivalDecidesOnceWhenNearerThan25AndAboutOneInFiveBecomesTheGiant) {
  Enemy& rival = BuildRacer<Enemy>("Rival1", CharacterType::enemy);
  rival.transform().SetPosition({3.0f, 0.0f, 0.0f});
  game->_Enemy1UpgradeManager = &rival.gameObject().AddComponent<UpgradeManager>();
  Hunter& hunter = Place<Hunter>(30.0f, 1);
  ASSERT_EQ(hunter.target.get(), &rival);
  // The rival is 3 m to the side and 30 m back, about 30.1 m away, which is beyond the limit of
  // 25.
  Seconds(0.5);
  EXPECT_FALSE(hunter.isTransform);

  // Measured from the rival's own position, the gap is now exactly 24 m with no sideways part.
  hunter.transform().SetPosition(rival.transform().position() + glm::vec3(0, 0, 24.0f));
  int giants = 0;
  constexpr int kTries = 200;
  for (int i = 0; i < kTries; ++i) {
    // Each try goes back to a Leopard and clears the flag, so the hunter has to decide afresh
    // within three frames.
    rival.OnChangeCreatrue("Leopard");
    hunter.isTransform = false;
    Frames(3);
    EXPECT_TRUE(hunter.isTransform);
    const auto shown = static_cast<Animals>(rival.activeCreatureIndex);
    if (shown == Animals::Elephant || shown == Animals::Bull) ++giants;
  }
  // With a chance of one in five, 200 tries have a standard deviation of about 5.7, so these
  // bounds lie some 3.5 deviations either side of 40.
  EXPECT_GT(giants, 20);  // expected 40
  EXPECT_LT(giants, 60);
  // Decided: nothing more happens while it stays near.
  rival.OnChangeCreatrue("Leopard");
  Seconds(1.0);
  EXPECT_EQ(rival.currentAnimal, Animals::Leopard);
}

// --- The sword hunter ---

TEST_F(HunterTest, TheSwordHunterNeverSwingsAtATurtleWhichKnocksItOverAndDisarmsIt) {
  SwordHunter& hunter = Place<SwordHunter>(5.0f);
  Become(Animals::Turtle);
  // Covering 5 m at 3 m/s takes at most 1.7 s, well inside the limit of 3 s.
  ASSERT_TRUE(RunUntil(3.0f, 3.0, [&] { return hunter.isDead; }));
  EXPECT_FALSE(hunter._Animator->GetBool("Attack"));
  EXPECT_FALSE(player->isDead);
  EXPECT_EQ(hunter._ActiveRD->State, ActiveState::IsActivated);
  EXPECT_EQ(player->rb->constraints(), C::FreezePositionX | C::FreezePositionY | C::FreezeRotation);
  engine::Transform* t = &hunter.transform();
  // The path is a list of child indexes followed down from the hunter's root, so reordering the
  // model's children would lead elsewhere. The tag check confirms that the walk ended at the axe.
  for (int index : SwordHunter::kWeaponPath) t = &t->GetChild(index);
  EXPECT_TRUE(t->gameObject().CompareTag("Axe"));
  EXPECT_FALSE(t->gameObject().GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(HunterTest, TheSwordHunterSwingsAtAnyOtherFormWhichItKillsAndWhichCannotKnockItOver) {
  SwordHunter& hunter = Place<SwordHunter>(5.0f);
  ASSERT_TRUE(RunUntil(3.0f, 3.0, [&] { return hunter.isHunting; }));
  EXPECT_LT(hunter.targetDistance, SwordHunter::kAttackDistance);
  EXPECT_TRUE(hunter._Animator->GetBool("Attack"));
  Seconds(SwordHunter::kSwingSeconds + 0.05);
  EXPECT_TRUE(player->isDead);  // the axe struck
  EXPECT_FALSE(hunter.isDead);
  // The same kind of contact that knocks the hunter over for a Turtle is delivered by hand here,
  // and must leave it standing and animated.
  hunter.OnTriggerEnter(*player->GetComponent<engine::CapsuleCollider>());
  EXPECT_FALSE(hunter.isDead);
  EXPECT_EQ(hunter._ActiveRD->State, ActiveState::IsAnimated);
}

}  // namespace
