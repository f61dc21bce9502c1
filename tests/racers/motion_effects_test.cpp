/*
 * Checks the movements laid over a racer's model: camera shake on a switch, the Penguin's sway,
 * the Turtle's spin, the Ducks' paddling and the pulsing Shark button. The Motion fixture extends
 * the racer scene with a shaker and ducks, and SharkHint adds a hand and button that can be
 * anchored. A test starts an effect through a switch, a gate or a direct call, runs frames for a
 * set time, then reads transforms, animator flags and shake instances. Since effects run over
 * time, the order of calls and the seconds between them are part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RacerScene.h"
#include "engine/platform/CameraShaker.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;
using racer_test::RacerScene;

// The racer scene with a camera shaker and a Duck model holding six ducks, as the game builds it.
class Motion : public RacerScene {
 protected:
  Motion() {
    shaker = &world.CreateObject("Camera").AddComponent<engine::CameraShaker>();
    AddDucks(*player);
  }

  // Children are added in order 0 to 5, and Duck() finds them by that index. A racer given no
  // ducks is used for the error case.
  void AddDucks(Character& racer) {
    GameObject& flock = ModelOf(racer, Animals::Duck);
    for (int i = 0; i < 6; ++i) Child("Duck " + std::to_string(i), flock).AddComponent<engine::Animator>(controller);
  }

  GameObject& Duck(Character& racer, int i) {
    return ModelOf(racer, Animals::Duck).transform().GetChild(i).gameObject();
  }

  // Counts the live shakes of one kind: true for the lasting rumble, false for a jolt that fades
  // by itself.
  int Shakes(bool sustained) const {
    const auto all = shaker->ShakeInstances();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [&](const auto& s) { return s->sustained() == sustained; }));
  }

  // The Turtle shown, as after a switch on open ground.
  void BecomeTurtle(Character& racer) {
    racer.OnChangeCreatrue("Turtle");
    // A failed ASSERT leaves only this helper, so the calling test would still go on.
    ASSERT_EQ(racer.currentAnimal, Animals::Turtle);
  }

  engine::CameraShaker* shaker = nullptr;
};

// --- Camera shake of a switch ---

struct ShakeCase {
  // For Elephant, Elephant, Bird, two rumbles are added and then both stopped, and the Bird adds a
  // jolt, which leaves 1 one-off, 0 rumbles and isShake false.
  const char* label;
  std::vector<const char*> switches;  // forms switched into, with no frame in between
  bool bonusLevel;
  int oneOffs;
  int rumbles;
  bool isShake;
};

class SwitchShake : public Motion, public ::testing::WithParamInterface<ShakeCase> {};

// No frame runs between the switches and the counts, so a jolt cannot fade before it is counted.
TEST_P(SwitchShake, GivesAJoltOrTheElephantsRumble) {
  const ShakeCase& c = GetParam();
  game->isBonusLevel = c.bonusLevel;
  for (const char* form : c.switches) player->OnChangeCreatrue(form);
  EXPECT_EQ(Shakes(false), c.oneOffs);
  EXPECT_EQ(Shakes(true), c.rumbles);
  EXPECT_EQ(player->isShake, c.isShake);
}

// In a bonus level the Elephant gives an ordinary jolt in place of the rumble, yet isShake is
// still set.
INSTANTIATE_TEST_SUITE_P(
    Player, SwitchShake,
    ::testing::Values(ShakeCase{"AnyForm", {"Bird"}, false, 1, 0, false},
                      ShakeCase{"Elephant", {"Elephant"}, false, 0, 1, true},
                      ShakeCase{"ElephantTwiceAddsASecondRumble", {"Elephant", "Elephant"}, false, 0, 2, true},
                      ShakeCase{
                          "LeavingTheElephantStopsBothRumbles", {"Elephant", "Elephant", "Bird"}, false, 1, 0, false},
                      ShakeCase{"ElephantInABonusLevel", {"Elephant"}, true, 1, 0, true},
                      ShakeCase{"TwoFormsTwoJolts", {"Bird", "Shark"}, false, 2, 0, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Motion, ARivalsSwitchShakesNothing) {
  Character& rival = AddRival("Enemy1");
  rival.OnChangeCreatrue("Elephant");
  rival.OnChangeCreatrue("Bird");
  EXPECT_TRUE(shaker->ShakeInstances().empty());
  EXPECT_FALSE(rival.isShake);
}

TEST_F(Motion, TheRumbleLastsAndTheJoltFades) {
  player->OnChangeCreatrue("Elephant");
  // Three seconds outlast a jolt, so a shake that remains has to be the sustained one. After the
  // switch to Bird, one second is enough for everything to end.
  Seconds(3.0);
  EXPECT_EQ(Shakes(true), 1);
  player->OnChangeCreatrue("Bird");
  Seconds(1.0);
  EXPECT_TRUE(shaker->ShakeInstances().empty());
}

// --- Penguin sway ---

TEST_F(Motion, PenguinSwaysFromSideToSideStartingRightAndStopsUpright) {
  GameObject& penguin = ModelOf(*player, Animals::Penguin);
  // The sign in multiply picks the side and is flipped at the start: from -1 to 1, which is to the
  // right. Another starting value would reverse the maxima and minima below.
  ASSERT_EQ(player->multiply, -1);
  player->AnimatePenguine();
  EXPECT_EQ(player->multiply, 1);

  // The z lean read as a signed angle.
  const auto lean = [&] {
    // Euler angles come back between 0 and 360, so a lean of -10 degrees reads as 350 and is
    // turned back into -10.
    const float z = penguin.transform().eulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  };
  // The peak is tracked frame by frame, because the swing's turning point need not fall on the
  // last frame.
  float maxX = 0.0f, maxLean = 0.0f;
  for (int i = 0; i < 45; ++i) {
    world.Frame(racer_test::kFrame);
    maxX = std::max(maxX, penguin.transform().localPosition().x);
    maxLean = std::max(maxLean, lean());
  }
  EXPECT_NEAR(maxX, 0.5f, 0.02f);
  EXPECT_NEAR(maxLean, 30.0f, 1.0f);

  // The sway repeats itself, now to the other side.
  float minX = 1.0f, minLean = 90.0f;
  for (int i = 0; i < 47; ++i) {
    world.Frame(racer_test::kFrame);
    minX = std::min(minX, penguin.transform().localPosition().x);
    minLean = std::min(minLean, lean());
  }
  EXPECT_NEAR(minX, -0.5f, 0.03f);
  EXPECT_NEAR(minLean, -30.0f, 1.5f);

  player->StopAnimatePenguine();
  Seconds(0.6);
  // The Penguin's rest position is x = -0.04 and not 0, so the stop has to bring it back there.
  EXPECT_NEAR(penguin.transform().localPosition().x, -0.04f, 1e-4f);
  EXPECT_NEAR(lean(), 0.0f, 1e-2f);
  Seconds(1.0);
  EXPECT_NEAR(penguin.transform().localPosition().x, -0.04f, 1e-4f) << "no sway after the stop";
}

TEST_F(Motion, LeavingAnIceGateStartsTheSwayAndGroundEndsIt) {
  GameObject& penguin = ModelOf(*player, Animals::Penguin);
  // Here the sway starts through the gate and not by a direct call. Ice begins it, and Ground both
  // changes the surface and stops the sway.
  LeaveGate(*player, racer_tags::kIce);
  Seconds(0.5);
  EXPECT_GT(penguin.transform().localPosition().x, 0.2f);
  LeaveGate(*player, racer_tags::kGround);
  Seconds(0.6);
  EXPECT_NEAR(penguin.transform().localPosition().x, -0.04f, 1e-4f);
}

// --- Turtle spin ---

TEST_F(Motion, SpinningTurtleCrawlsAtTwoThenRunsAtTen) {
  // The speed drops to 2 at once and rises to 10 about half a second later: still 2 after 0.4 s,
  // already 10 after 0.55 s.
  BecomeTurtle(*player);
  player->AnimateTurtle(true);
  EXPECT_FLOAT_EQ(player->speed, 2.0f);
  EXPECT_TRUE(ModelBool(*player, Animals::Turtle, racer_anim::kHide));
  GameObject& turtle = ModelOf(*player, Animals::Turtle);
  Seconds(0.1);
  const glm::quat early = turtle.transform().rotation();
  Seconds(0.3);
  EXPECT_FLOAT_EQ(player->speed, 2.0f);
  // The absolute dot product of two rotations is 1 when they are equal, also when their signs
  // differ. Below 0.999 means they are more than about 5 degrees apart.
  EXPECT_LT(std::abs(glm::dot(early, turtle.transform().rotation())), 0.999f) << "the shell spins";
  Seconds(0.15);
  EXPECT_FLOAT_EQ(player->speed, 10.0f);

  player->AnimateTurtle(false);
  EXPECT_FALSE(ModelBool(*player, Animals::Turtle, racer_anim::kHide));
  Seconds(0.3);
  // Compared with the identity rotation. This limit allows only a fraction of a degree, so the
  // stop must really straighten the shell.
  EXPECT_GT(std::abs(glm::dot(turtle.transform().rotation(), glm::quat(1, 0, 0, 0))), 0.999999f)
      << "the spin stopped and the shell faces forward";
}

TEST_F(Motion, ASecondSpinStartResetsTheCrawlButNotTheFirstTimer) {
  BecomeTurtle(*player);
  player->AnimateTurtle(true);
  Seconds(0.3);
  player->AnimateTurtle(true);
  EXPECT_FLOAT_EQ(player->speed, 2.0f);
  Seconds(0.15);  // 0.45 s after the first start
  EXPECT_FLOAT_EQ(player->speed, 2.0f);
  Seconds(0.1);  // 0.55 s
  EXPECT_FLOAT_EQ(player->speed, 10.0f);
  Seconds(0.35);  // past the second timer too
  EXPECT_FLOAT_EQ(player->speed, 10.0f);
}

// Covers starting and stopping for two other forms. The tilt, the hide flag and the speed are
// given values that a start or a stop would change, so an effect on the wrong form shows up.
TEST_F(Motion, TheSpinIgnoresEveryOtherForm) {
  GameObject& turtle = ModelOf(*player, Animals::Turtle);
  const glm::quat tilted = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0));
  for (const char* form : {"Leopard", "Penguin"}) {
    for (bool isRotate : {true, false}) {
      // The switch comes first because it sets a speed of its own, which would overwrite the 7.
      player->OnChangeCreatrue(form);
      turtle.transform().SetRotation(tilted);
      turtle.GetComponent<engine::Animator>()->SetBool(racer_anim::kHide, true);
      player->speed = 7.0f;
      player->AnimateTurtle(isRotate);
      // Longer than the half-second crawl, so a timer started by mistake would have changed the
      // speed.
      Seconds(0.6);
      EXPECT_FLOAT_EQ(player->speed, 7.0f) << form << " " << isRotate;
      EXPECT_GT(std::abs(glm::dot(turtle.transform().rotation(), tilted)), 0.999999f) << form << " " << isRotate;
      EXPECT_TRUE(ModelBool(*player, Animals::Turtle, racer_anim::kHide)) << form << " " << isRotate;
    }
  }
}

// --- Duck paddling ---

TEST_F(Motion, DucksPaddleAQuarterSecondApartAndLineUpWhenStopped) {
  // The coroutine runs up to its first wait as soon as it is started, so all six swimming flags
  // can be checked before a frame has passed.
  player->StartCoroutine(player->AnimateDucks(true));
  const auto x = [&](int i) { return Duck(*player, i).transform().localPosition().x; };
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(Duck(*player, i).GetComponent<engine::Animator>()->GetBool(racer_anim::kSwimming)) << i;
  // Duck i sets off at i × 0.25 s. At 0.1 s only duck 0 has moved, and at 0.35 s ducks 0 and 1
  // have. Duck 5 starts at 1.25 s, before the check at 1.55 s.
  Seconds(0.1);
  EXPECT_GT(x(0), 0.0f);
  EXPECT_EQ(x(1), 0.0f);
  Seconds(0.25);  // 0.35 s
  EXPECT_GT(x(1), 0.0f);
  EXPECT_EQ(x(2), 0.0f);
  Seconds(1.2);
  for (int i = 0; i < 6; ++i) {
    EXPECT_GT(x(i), 0.0f) << i;
    EXPECT_LE(x(i), 0.7f + 1e-4f) << i;
  }
  EXPECT_GT(std::abs(x(0) - x(5)), 0.1f) << "the ducks paddle out of step";

  player->StartCoroutine(player->AnimateDucks(false));
  for (int i = 0; i < 6; ++i)
    EXPECT_FALSE(Duck(*player, i).GetComponent<engine::Animator>()->GetBool(racer_anim::kSwimming)) << i;
}

TEST_F(Motion, ADuckModelWithoutItsDucksIsReported) {
  Character& rival = AddRival("Enemy1");  // its Duck model has no ducks
  // Clears what building the rival logged, so the count below covers the coroutine alone: one
  // error, not one per missing duck.
  log.Clear();
  rival.StartCoroutine(rival.AnimateDucks(true));
  Seconds(0.1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// --- Shark hint ---

class SharkHint : public Motion {
 protected:
  SharkHint() {
    // A hand that can be anchored, as the HUD builds it.
    GameObject& hand = Child("hand", ui->gameObject());
    hand.AddComponent<engine::RectTransform>();
    player->handImage = &hand.AddComponent<engine::Image>();
    // The hand and the text start hidden, so their being visible later is the work of the hint.
    hand.SetActive(false);
    player->huntingText->gameObject().SetActive(false);
    sharkButton().gameObject().AddComponent<engine::RectTransform>();
    // Gives the button a child of its own, so the check that the hand comes last among the
    // children has something to tell apart.
    Child("label", sharkButton().gameObject());
    // Starts below full size, which leaves the pulse room to grow towards 1.
    sharkButton().transform().SetLocalScale(glm::vec3(0.8f));
  }
  engine::Button& sharkButton() { return *ui->animalButtons[AnimalIndex(Animals::Shark)]; }
};

TEST_F(SharkHint, WaterAsALandFormPointsAtTheSharkButtonAndTheSharkRemovesIt) {
  LeaveGate(*player, racer_tags::kWater);
  GameObject& hand = player->handImage->gameObject();
  EXPECT_TRUE(hand.activeSelf());
  // An ASSERT, because the sibling index and the anchored position below only make sense under the
  // button.
  ASSERT_EQ(hand.transform().parent(), &sharkButton().transform());
  EXPECT_EQ(hand.transform().GetSiblingIndex(), sharkButton().transform().childCount() - 1);
  EXPECT_EQ(hand.GetComponent<engine::RectTransform>()->anchoredPosition(), glm::vec2(60.0f, -100.0f));
  // The text is Chinese for "become a shark to swim".
  EXPECT_EQ(player->huntingText->text, "变成鲨鱼游");
  EXPECT_TRUE(player->huntingText->gameObject().activeSelf());

  // The button pulses towards full size, also while the game is paused.
  world.SetTimeScale(0.0f);
  // With the time scale at 0, the pulse can only advance on unscaled time.
  Seconds(0.2);
  const float pulsed = sharkButton().transform().localScale().x;
  EXPECT_GT(pulsed, 0.85f);
  EXPECT_LE(pulsed, 1.0f + 1e-4f);
  world.SetTimeScale(1.0f);

  player->OnChangeCreatrue("Shark");
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_FALSE(player->huntingText->gameObject().activeSelf());
  // The scale at which the pulse stops is not fixed, so the test only requires that it no longer
  // changes.
  const float stopped = sharkButton().transform().localScale().x;
  Seconds(0.3);
  EXPECT_EQ(sharkButton().transform().localScale().x, stopped) << "the pulse ended";
}

TEST_F(SharkHint, NoHintForAShark) {
  player->OnChangeCreatrue("Shark");
  LeaveGate(*player, racer_tags::kWater);
  EXPECT_FALSE(player->handImage->gameObject().activeSelf());
  EXPECT_FALSE(player->huntingText->gameObject().activeSelf());
}

}  // namespace
