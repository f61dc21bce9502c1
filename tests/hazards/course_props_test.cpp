/*
 * Builds obstacle slots, a one-shot effect and an animated turtle in a small engine world, and
 * checks what they leave behind after a few frames or button presses. The tests share a fixture
 * that owns the world and a log capture: they create objects, advance the world in fixed steps,
 * then read active flags, animator values or the number of logged errors. A slot makes its choice
 * during a frame, so a frame has to run between building it and looking at it. The turtle tests
 * call the control's button methods directly and compare its own fields with the animator's
 * booleans.
 */
#include <gtest/gtest.h>
#include <functional>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "hazards/ClearParticle.h"
#include "hazards/ElephantObstacles.h"
#include "hazards/TurtleAnimControll.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::GameObject;

constexpr double kFrame = 1.0 / 60.0;

// Stderr logging is off for the life of a test, because several tests provoke errors on purpose;
// they count them through the log capture. The destructor turns it back on for whatever runs next
// in the same process.
class Props : public ::testing::Test {
 protected:
  Props() { engine::Log::SetStderrEnabled(false); }
  ~Props() override { engine::Log::SetStderrEnabled(true); }
  // Rounds to the nearest whole frame: 0.95 s gives 57 frames and 0.1 s gives 6. Without the added
  // 0.5, a product landing just under a whole number would lose a frame in the cast.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) world.Frame(kFrame);
  }

  // A slot with `count` variants, all shown, so the slot's own choice is what remains.
  ElephantObstacles& Slot(int count, bool isHunter) {
    GameObject& go = world.CreateObject("ObstacleSlot");
    auto& slot = go.AddComponent<ElephantObstacles>();
    // The variants are added after the component, so the list is still empty when the slot is
    // attached and complete by the first frame.
    for (int i = 0; i < count; ++i)
      slot.obstacles.emplace_back(world.CreateObject("Variant " + std::to_string(i), &go.transform()));
    slot.isHunter = isHunter;
    return slot;
  }
  // Indices come back in ascending order. The check uses the variant's own active flag, so the
  // state of the parent slot plays no part.
  static std::vector<int> Shown(const ElephantObstacles& slot) {
    std::vector<int> shown;
    for (size_t i = 0; i < slot.obstacles.size(); ++i)
      if (slot.obstacles[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    return shown;
  }

  engine::World world{11};
  support::LogCapture log;
};

// --- Obstacle slots ---

struct SlotCase {
  // Used as the suffix of the generated test name, so it must be unique in the list and hold only
  // characters googletest accepts in a name.
  const char* label;
  int variants;
  bool isHunter;
  std::set<int> possible;  // the variants the slot may show
  // Errors expected from one slot; the test multiplies this by its 40 slots.
  int errors;
};

class ObstacleSlot : public Props, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(ObstacleSlot, ShowsOneVariantNeverTheLastUnlessItIsTheHunters) {
  const SlotCase& c = GetParam();
  std::vector<ElephantObstacles*> slots;
  // Many equal slots in one world stand in for repeated draws, so a single frame yields 40
  // choices.
  for (int i = 0; i < 40; ++i) slots.push_back(&Slot(c.variants, c.isHunter));
  world.Frame(kFrame);
  std::set<int> seen;
  for (ElephantObstacles* slot : slots) {
    const std::vector<int> shown = Shown(*slot);
    // Has to be an ASSERT: the lines below read shown[0], which does not exist when nothing is
    // shown.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(c.possible.count(shown[0])) << shown[0];
    seen.insert(shown[0]);
  }
  // The loop proves that no forbidden variant appears; this equality adds that no permitted one is
  // missing.
  EXPECT_EQ(seen, c.possible) << "every drawable variant turns up in 40 slots";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors * 40);
}

// With four variants a plain slot draws from 0 to 2 and the hunter's slot shows 3. A single
// variant is shown even though it is also the last. A hunter's slot with three variants logs one
// error, 40 over the whole test, and then draws from 0 and 1 like a plain slot.
INSTANTIATE_TEST_SUITE_P(ElephantObstacles, ObstacleSlot,
                         ::testing::Values(SlotCase{"FourPlain", 4, false, {0, 1, 2}, 0},
                                           SlotCase{"FourHunter", 4, true, {3}, 0},
                                           SlotCase{"ThreePlain", 3, false, {0, 1}, 0},
                                           SlotCase{"OneVariant", 1, false, {0}, 0},
                                           SlotCase{"TooFewForTheHunter", 3, true, {0, 1}, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Props, ASlotWithoutVariantsIsReported) {
  Slot(0, false);
  world.Frame(kFrame);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// --- One-shot effects ---

TEST_F(Props, AOneShotEffectRemovesItselfAfterASecondOfGameTime) {
  // A Ref tests false once its object is destroyed, so the removal can be observed without
  // touching a dead object.
  engine::Ref<GameObject> effect = world.CreateObject("Burst");
  effect->AddComponent<ClearParticle>();
  Seconds(0.95);
  EXPECT_TRUE(effect);
  // Game time stands at 57 frames here. The 60 paused frames add nothing, and the 6 after them
  // bring it to 63 frames, or 1.05 s, just past the limit.
  world.SetTimeScale(0.0f);
  Seconds(1.0);
  EXPECT_TRUE(effect) << "paused time does not count";
  world.SetTimeScale(1.0f);
  Seconds(0.1);
  EXPECT_FALSE(effect);
}

// --- Turtle animation control ---

class TurtleControl : public Props {
 protected:
  TurtleControl() {
    world.AddSystem<engine::AnimatorSystem>();
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* b : {"Hide", "Walk", "Rest", "Dead", "Run"}) c->AddBool(b);
    // Each trigger leads to a state of its own name, so a fired trigger shows as that state.
    c->AddState("Idle", engine::AnimationClip("Idle", 1.0f, true));
    for (const char* t : {"Eat", "Attack1", "GetHitR", "GetHitD", "GetHitL", "GetHitU", "GetHitB", "DeadT"}) {
      c->AddTrigger(t);
      c->AddState(t, engine::AnimationClip(t, 1.0f, true));
      c->AddAnyStateTransition(t).If(t);
    }
    GameObject& go = world.CreateObject("Turtle");
    anim = &go.AddComponent<engine::Animator>(std::move(c));
    control = &go.AddComponent<TurtleAnimControll>();
    // The control reaches the animator through this field, so it must be set before a button is
    // pressed.
    control->myAnim = anim;
  }
  // Every state boolean on at once, in the fields and the animator.
  void AllOn() {
    // Run is not part of this set; the test that needs it switches it on separately.
    control->hide = control->walk = control->rest = control->dead = true;
    for (const char* b : {"Hide", "Walk", "Rest", "Dead"}) anim->SetBool(b, true);
  }
  bool On(const char* b) const { return anim->GetBool(b); }
  // The trigger fired since the last call, if any (its state was entered); back to idle after.
  std::string Fired() {
    // The transition is taken during a frame, so the state can be read only afterwards. Playing
    // Idle then keeps this trigger's state from being reported again by the next call.
    world.Frame(kFrame);
    std::string state = anim->currentStateName();
    anim->Play("Idle");
    return state == "Idle" ? "" : state;
  }

  engine::Animator* anim = nullptr;
  TurtleAnimControll* control = nullptr;
};

TEST_F(TurtleControl, StateButtonsClearTheOthersAndToggleTheirOwn) {
  struct Case {
    std::function<void(TurtleAnimControll&)> press;
    const char* own;
    // A pointer to member lets one loop read hide, walk or rest, whichever belongs to the button.
    bool TurtleAnimControll::*field;
  };
  const Case cases[] = {{std::mem_fn(&TurtleAnimControll::ButtonHide), "Hide", &TurtleAnimControll::hide},
                        {std::mem_fn(&TurtleAnimControll::ButtonWalk), "Walk", &TurtleAnimControll::walk},
                        {std::mem_fn(&TurtleAnimControll::ButtonRest), "Rest", &TurtleAnimControll::rest}};
  for (const Case& c : cases) {
    // Starting with everything on makes the clearing visible. The first press also flips the
    // button's own state from on to off, so all four end up off; the second press turns that one
    // on alone.
    AllOn();
    c.press(*control);
    for (const char* b : {"Hide", "Walk", "Rest", "Dead"})
      EXPECT_FALSE(On(b)) << c.own << " leaves " << b << " off (its own toggled from on)";
    EXPECT_FALSE(control->*c.field) << c.own;
    EXPECT_FALSE(control->dead) << c.own;
    c.press(*control);
    EXPECT_TRUE(On(c.own)) << c.own;
    EXPECT_TRUE(control->*c.field) << c.own;
  }
}

TEST_F(TurtleControl, ActionButtonsClearEveryStateAndFireTheirTrigger) {
  struct Case {
    std::function<void(TurtleAnimControll&)> press;
    const char* trigger;
  };
  const Case cases[] = {{std::mem_fn(&TurtleAnimControll::ButtonEat), "Eat"},
                        {std::mem_fn(&TurtleAnimControll::ButtonAttack1), "Attack1"},
                        {std::mem_fn(&TurtleAnimControll::ButtonGetHitR), "GetHitR"},
                        {std::mem_fn(&TurtleAnimControll::ButtonGetHitD), "GetHitD"},
                        {std::mem_fn(&TurtleAnimControll::ButtonGetHitL), "GetHitL"},
                        {std::mem_fn(&TurtleAnimControll::ButtonGetHitU), "GetHitU"},
                        {std::mem_fn(&TurtleAnimControll::ButtonGetHitB), "GetHitB"}};
  for (const Case& c : cases) {
    AllOn();
    // Run is set in both places, like the other states, so that a button clearing it by mistake
    // would show up in the animator.
    control->run = true;
    anim->SetBool("Run", true);
    c.press(*control);
    for (const char* b : {"Hide", "Walk", "Rest", "Dead"}) EXPECT_FALSE(On(b)) << c.trigger << " " << b;
    EXPECT_FALSE(control->hide || control->walk || control->rest || control->dead) << c.trigger;
    EXPECT_TRUE(On("Run")) << c.trigger << " leaves the run alone";
    EXPECT_EQ(Fired(), c.trigger);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(TurtleControl, DeadTwiceFiresDeadTOnceAndEndsAlive) {
  control->ButtonDead();
  EXPECT_EQ(Fired(), "DeadT");
  EXPECT_TRUE(On("Dead"));
  // The second press takes the turtle out of the dead state without a trigger. Fired() has put the
  // animator back to Idle by now, so a repeated DeadT would be noticed.
  control->ButtonDead();
  EXPECT_EQ(Fired(), "");
  EXPECT_FALSE(On("Dead"));
  EXPECT_FALSE(control->dead);
}

TEST_F(TurtleControl, WalkRunTogglesRunOnly) {
  // Walk is on beforehand to show that switching Run on leaves it untouched.
  control->walk = true;
  anim->SetBool("Walk", true);
  control->ButtonWalkRun();
  EXPECT_TRUE(On("Run"));
  EXPECT_TRUE(On("Walk"));
  control->ButtonWalkRun();
  EXPECT_FALSE(On("Run"));
  EXPECT_FALSE(control->run);
}

}  // namespace
