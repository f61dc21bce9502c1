/*
 * Checks how an Animator moves between states, fires clip events and poses its object, down to the
 * exact frame. The fixture puts a Recorder and an Animator with the hunter controller on one
 * object; parameters set by a test are acted on in the next world frame, the clip's events reach
 * the Recorder, and its sampler writes to pose. Some tests bypass the world with Play and Advance
 * to take steps of any size. Others build a small controller of their own on a second object,
 * while the hunter runs along in the same world.
 */
#include "engine/anim/Animator.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// n frames are n/60 s; the frame numbers expected below all rest on this step.
constexpr double kFrame = 1.0 / 60.0;

struct Heard {
  std::string name;
  std::string argument;
  int64_t frame;
};

class Recorder : public Component, public AnimationEventReceiver {
 public:
  void OnAnimationEvent(const std::string& name, const std::string& argument) override {
    heard.push_back({name, argument, world().time().frameCount});
    // The event is logged before the hook runs, because the hook may change the animator, even
    // from inside the animator's own step.
    if (onEvent) onEvent(name);
  }
  std::vector<Heard> heard;
  std::function<void(const std::string&)> onEvent;
};

// A hunter-like controller: idle, a looping throw cycle with its two events, a one-shot swing
// from any state on a trigger, a run on a float, and a "Mode" integer.
std::shared_ptr<AnimatorController> MakeHunter(float* pose = nullptr) {
  // The samplers keep the raw pose pointer, so the float must outlive every step that is played;
  // with null no sampler is set and the clips only keep time.
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Hunting");
  c->AddTrigger("Attack");
  // Starts below the 0.5 that leads from Idle to Run, so an untouched animator stays in Idle.
  c->AddFloat("Speed", 0.25f);
  c->AddInteger("Mode", 3);
  AnimationClip idle("Idle", 1.0f, true);
  if (pose) idle.SetSampler([pose](Transform&, float t) { *pose = t; });
  c->AddState("Idle", idle);
  // The later event is added first, yet Javelin at 0.5 s must be heard before SetInitPosActive at
  // 1.0 s: time decides, not the order of adding.
  c->AddState("Throw",
              AnimationClip("Throw", 1.2f, true).AddEvent(1.0f, "SetInitPosActive").AddEvent(0.5f, "Javelin", "spear"));
  AnimationClip swing("Swing", 0.5f, false);
  swing.AddEvent(0.25f, "Hit", "sword");
  if (pose)
    swing.SetSampler([pose](Transform& root, float t) {
      *pose = t;
      root.SetLocalPosition({0.0f, t, 0.0f});
    });
  c->AddState("Swing", swing);
  c->AddState("Run", AnimationClip("Run", 0.8f, true));
  c->AddTransition("Idle", "Throw").If("Hunting");
  c->AddTransition("Throw", "Idle").IfNot("Hunting");
  c->AddAnyStateTransition("Swing").If("Attack");
  // Exit time is a fraction of the clip, not seconds: 1.0 is the swing's whole length, 0.5 s.
  c->AddTransition("Swing", "Idle").SetExitTime(1.0f);
  c->AddTransition("Idle", "Run").Greater("Speed", 0.5f);
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    Log::SetStderrEnabled(false);
    world.AddSystem<AnimatorSystem>();
    recorder = &hunter.AddComponent<Recorder>();
    animator = &hunter.AddComponent<Animator>(MakeHunter(&pose));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const Heard& h : recorder->heard) n += h.name == name;
    return n;
  }

  // Must stay declared before hunter, whose initializer creates its object in this world.
  World world;
  GameObject& hunter = world.CreateObject("hunter");
  Recorder* recorder = nullptr;
  Animator* animator = nullptr;
  // Samplers write 0 to 1, so -1 means that the object has never been posed.
  float pose = -1.0f;
};

TEST_F(AnimatorTest, UnknownOrMistypedParameterWarnsAndChangesNothing) {
  support::LogCapture capture;
  const struct {
    std::function<void()> call;
    const char* warning;
  } kCases[] = {
      {[&] { animator->SetBool("Climbing", true); }, "Animator.SetBool: parameter 'Climbing' does not exist."},
      {[&] { animator->SetFloat("Climbing", 1.0f); }, "Animator.SetFloat: parameter 'Climbing' does not exist."},
      {[&] { animator->SetInteger("Climbing", 1); }, "Animator.SetInteger: parameter 'Climbing' does not exist."},
      {[&] { animator->SetTrigger("Climbing"); }, "Animator.SetTrigger: parameter 'Climbing' does not exist."},
      {[&] { EXPECT_FALSE(animator->GetBool("Climbing")); }, "Animator.GetBool: parameter 'Climbing' does not exist."},
      {[&] { animator->SetBool("Speed", true); }, "Animator.SetBool: parameter 'Speed' is a float, not a bool."},
      {[&] { animator->SetFloat("Hunting", 9.0f); }, "Animator.SetFloat: parameter 'Hunting' is a bool, not a float."},
      {[&] { animator->SetTrigger("Hunting"); }, "Animator.SetTrigger: parameter 'Hunting' is a bool, not a trigger."},
      {[&] { animator->SetBool("Attack", true); }, "Animator.SetBool: parameter 'Attack' is a trigger, not a bool."},
  };
  for (const auto& c : kCases) {
    capture.Clear();
    c.call();
    EXPECT_EQ(capture.Count(LogLevel::Warning, c.warning), 1) << c.warning;
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << c.warning;
  }
  capture.Clear();
  EXPECT_FALSE(animator->GetBool("Hunting"));
  EXPECT_EQ(animator->GetFloat("Speed"), 0.25f);
  EXPECT_EQ(animator->GetInteger("Mode"), 3);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
  Frames(30);
  EXPECT_TRUE(animator->IsInState("Idle"));  // no trigger was set, no bool flipped
}

TEST_F(AnimatorTest, BoolAndFloatConditionsDriveTransitions) {
  Frames(3);
  animator->SetBool("Hunting", true);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Throw");
  // The throw has no exit time, so it is cut short in the next frame instead of running out its
  // 1.2 s.
  animator->SetBool("Hunting", false);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetFloat("Speed", 0.5f);  // not greater
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->SetFloat("Speed", 0.6f);
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Run"));
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatTakesIt) {
  Frames(2);
  animator->SetTrigger("Attack");
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Swing");
  // The swing plays once and goes back to idle at its exit time; the spent trigger does not
  // start it again.
  Frames(30);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // One more second in idle: a trigger still set would start another swing, and its Hit at 0.25 s
  // would raise the count to 2.
  Frames(60);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(Count("Hit"), 1);

  // Set again, then reset before the animator looks: nothing happens.
  animator->SetTrigger("Attack");
  animator->ResetTrigger("Attack");
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTime) {
  animator->SetBool("Hunting", true);
  Frames(180);  // three seconds in the 1.2 s throw cycle, entered on frame 1
  std::vector<int64_t> javelins;
  std::vector<std::string> order;
  for (const Heard& h : recorder->heard) {
    order.push_back(h.name);
    if (h.name == "Javelin") {
      javelins.push_back(h.frame);
      EXPECT_EQ(h.argument, "spear");
    }
  }
  // Play head at frame f is f/60 s: 0.5, 1.7 and 2.9 s are frames 30, 102 and 174.
  EXPECT_EQ(javelins, (std::vector<int64_t>{30, 102, 174}));
  // SetInitPosActive comes at 1.0 and 2.2 s; its third time, 3.4 s, lies beyond the 180 frames.
  EXPECT_EQ(order, (std::vector<std::string>{"Javelin", "SetInitPosActive", "Javelin", "SetInitPosActive", "Javelin"}));
}

TEST_F(AnimatorTest, BigStepsFireEveryPassedEventInOrder) {
  animator->SetBool("Hunting", true);  // else the throw hands straight back to idle
  animator->Play("Throw");
  animator->Advance(5.0f);  // passes at 0, 1.2, 2.4, 3.6, 4.8
  std::vector<std::string> order;
  for (const Heard& h : recorder->heard) order.push_back(h.name);
  const std::vector<std::string> fourCycles{"Javelin", "SetInitPosActive", "Javelin", "SetInitPosActive",
                                            "Javelin", "SetInitPosActive", "Javelin", "SetInitPosActive"};
  EXPECT_EQ(order, fourCycles);
  animator->Advance(0.4f);  // 5.4 s: the fifth javelin at 5.3 s
  EXPECT_EQ(Count("Javelin"), 5);
  // The fifth SetInitPosActive is due at 5.8 s, still ahead of the play head at 5.4 s.
  EXPECT_EQ(Count("SetInitPosActive"), 4);

  // A clip that does not loop fires its event once however far it is played.
  recorder->heard.clear();
  animator->Play("Swing");
  // This step ends exactly at Hit's time, on the seam with the next step; the event belongs to one
  // of them, not both.
  animator->Advance(0.25f);
  animator->Advance(3.0f);
  animator->Advance(3.0f);
  EXPECT_EQ(Count("Hit"), 1);
}

TEST_F(AnimatorTest, EventsAtTheStartAndTheEndOfAClip) {
  // A feeding animation: a sound as it starts, the meal at its very end, which also ends it.
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Feed");
  c->AddState("Idle", AnimationClip("Idle", 1.0f, true).AddEvent(0.0f, "Step"));
  // The state is called Eat and its clip Feed: transitions go by the state's name. One event sits
  // at 0 and one at the full length, 1.5 s, where a step could easily miss or repeat it.
  c->AddState("Eat", AnimationClip("Feed", 1.5f).AddEvent(1.5f, "OnEatFood").AddEvent(0.0f, "PlaySound"));
  c->AddTransition("Idle", "Eat").If("Feed");
  c->AddTransition("Eat", "Idle").IfNot("Feed");
  GameObject& food = world.CreateObject("food");
  Recorder& heard = food.AddComponent<Recorder>();
  Animator& a = food.AddComponent<Animator>(c);
  // Clearing Feed from within the event is what opens the way back to Idle; otherwise Eat would be
  // held at its end.
  heard.onEvent = [&](const std::string& name) {
    if (name == "OnEatFood") a.SetBool("Feed", false);
  };
  Frames(210);  // 3.5 s of idle: its step at 0, 1, 2 and 3 s
  auto count = [&](const std::string& name) {
    std::vector<int64_t> frames;
    for (const Heard& h : heard.heard)
      if (h.name == name) frames.push_back(h.frame);
    return frames;
  };
  // The event at 0 is heard in the first frame played. Later passes begin at whole seconds, so
  // frames 60, 120 and 180 hear it again.
  EXPECT_EQ(count("Step"), (std::vector<int64_t>{1, 60, 120, 180}));
  a.SetBool("Feed", true);
  Frames(200);
  EXPECT_EQ(count("PlaySound"), (std::vector<int64_t>{211}));
  EXPECT_EQ(count("OnEatFood"), (std::vector<int64_t>{300}));  // 1.5 s after frame 210
  EXPECT_TRUE(a.IsInState("Idle"));
  // The run ends at frame 410, before the next step, due at frame 420.
  EXPECT_EQ(count("Step").size(), 4u + 2u);  // back in idle from frame 301: steps at 301 and 360
}

TEST_F(AnimatorTest, AReceiverThatMovesTheAnimatorStopsTheRestOfThatStep) {
  // Calling Play from the hook moves the animator while its 5 s step is under way. The step must
  // end there, or the other seven events of the four passes would be heard too.
  recorder->onEvent = [&](const std::string& name) {
    if (name == "Javelin") animator->Play("Idle");
  };
  Recorder& second = hunter.AddComponent<Recorder>();
  animator->SetBool("Hunting", true);
  animator->Play("Throw");
  animator->Advance(5.0f);
  EXPECT_EQ(recorder->heard.size(), 1u);
  EXPECT_EQ(second.heard.size(), 1u);  // every receiver hears the event that was fired
  // Hunting is still true, so going on with transitions would have led straight back to Throw.
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, EventWithoutAReceiverWarns) {
  support::LogCapture capture;
  GameObject& bare = world.CreateObject("bare");
  Animator& a = bare.AddComponent<Animator>(MakeHunter());
  a.Play("Swing");
  a.Advance(0.3f);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "Animator on 'bare': event 'Hit' of clip 'Swing' has no receiver."), 1);
}

TEST_F(AnimatorTest, SamplerPosesTheObjectWithNormalizedTime) {
  Frames(75);  // 1.25 s into the looping idle
  EXPECT_NEAR(pose, 0.25f, 1e-4f);
  animator->SetTrigger("Attack");
  Frames(15);  // 0.25 s into the 0.5 s swing
  EXPECT_NEAR(pose, 0.5f, 1e-4f);
  EXPECT_NEAR(hunter.transform().localPosition().y, 0.5f, 1e-4f);
  animator->Play("Swing");
  animator->Advance(2.0f);  // past the end of a clip that does not loop: held at its end
  EXPECT_EQ(pose, 1.0f);
}

TEST_F(AnimatorTest, DisabledOrInactiveAnimatorDoesNotAdvance) {
  animator->SetBool("Hunting", true);
  Frames(10);
  const float before = animator->normalizedTime();
  animator->SetEnabled(false);
  Frames(60);
  EXPECT_EQ(animator->normalizedTime(), before);
  EXPECT_EQ(Count("Javelin"), 0);
  // Deactivated before the animator is enabled again, so there is no frame in which it could run
  // between the two kinds of stop.
  hunter.SetActive(false);
  animator->SetEnabled(true);
  Frames(60);
  EXPECT_EQ(animator->normalizedTime(), before);
  hunter.SetActive(true);  // keeps its state and parameters, and plays on
  // 10 frames before the stops and 20 now make 30, or 0.5 s, just enough for the first Javelin.
  Frames(20);
  EXPECT_EQ(animator->currentStateName(), "Throw");
  EXPECT_EQ(Count("Javelin"), 1);
}

TEST_F(AnimatorTest, CulledAnimatorStopsOutOfSightAndOthersPlayOn) {
  GameObject& coin = world.CreateObject("coin");
  Animator& culled = coin.AddComponent<Animator>(MakeHunter(nullptr));
  culled.SetCullingMode(AnimatorCullingMode::CullCompletely);
  bool seen = false;
  // The test reads the local through a reference, so setting seen takes effect from the next frame
  // on.
  world.GetSystem<AnimatorSystem>()->SetSeenTest([&seen](const GameObject&) { return seen; });
  Frames(10);
  EXPECT_EQ(culled.normalizedTime(), 0.0f);
  EXPECT_GT(animator->normalizedTime(), 0.0f) << "an animator that may not be culled plays unseen";
  seen = true;
  Frames(10);
  EXPECT_GT(culled.normalizedTime(), 0.0f);
  world.GetSystem<AnimatorSystem>()->SetSeenTest(nullptr);  // no drawing wired: everything plays
  // False again, so further progress shows that the former test is no longer asked.
  seen = false;
  const float before = culled.normalizedTime();
  Frames(10);
  EXPECT_GT(culled.normalizedTime(), before);
}

TEST_F(AnimatorTest, UnposedWhileUnseenItStillTakesTransitionsAndFiresEvents) {
  animator->SetCullingMode(AnimatorCullingMode::CullUpdateTransforms);
  bool seen = false;
  world.GetSystem<AnimatorSystem>()->SetSeenTest([&seen](const GameObject&) { return seen; });
  Frames(10);
  EXPECT_GT(animator->normalizedTime(), 0.0f);
  EXPECT_EQ(pose, -1.0f) << "no pose while unseen";
  animator->SetTrigger("Attack");
  Frames(20);  // 1/3 s: the swing's 0.25 s event is passed
  EXPECT_TRUE(animator->IsInState("Swing"));
  EXPECT_EQ(Count("Hit"), 1);
  EXPECT_EQ(pose, -1.0f);
  EXPECT_EQ(hunter.transform().localPosition().y, 0.0f);
  seen = true;
  Frames(1);  // seen again: posed where the clip has got to
  // 21 frames into the swing are 0.35 s of 0.5 s, so pose and height stand near 0.7.
  EXPECT_NEAR(pose, animator->normalizedTime(), 1e-6f);
  EXPECT_GT(hunter.transform().localPosition().y, 0.6f);
}

TEST_F(AnimatorTest, UnscaledAnimatorPlaysWhileTimeStandsStill) {
  GameObject& other = world.CreateObject("other");
  Animator& unscaled = other.AddComponent<Animator>(MakeHunter());
  unscaled.SetUpdateMode(AnimatorUpdateMode::Unscaled);
  world.SetTimeScale(0.0f);
  Frames(30);
  EXPECT_NEAR(unscaled.normalizedTime(), 0.5f, 1e-4f);
  EXPECT_EQ(animator->normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, RebindResetsStateAndParameters) {
  animator->SetBool("Hunting", true);
  // Differs from the default 0.25 without reaching the 0.5 that would open the way to Run.
  animator->SetFloat("Speed", 0.3f);
  animator->SetInteger("Mode", 7);
  Frames(20);
  ASSERT_TRUE(animator->IsInState("Throw"));
  // Set after the last frame, so it is still pending when Rebind comes.
  animator->SetTrigger("Attack");
  animator->Rebind();
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(animator->normalizedTime(), 0.0f);
  EXPECT_FALSE(animator->GetBool("Hunting"));
  // Parameters return to the defaults declared in the controller, not to zero.
  EXPECT_EQ(animator->GetFloat("Speed"), 0.25f);
  EXPECT_EQ(animator->GetInteger("Mode"), 3);
  Frames(5);
  EXPECT_TRUE(animator->IsInState("Idle"));  // the trigger was cleared too
}

TEST_F(AnimatorTest, ClipLengthByName) {
  support::LogCapture capture;
  EXPECT_FLOAT_EQ(animator->GetClipLength("Throw"), 1.2f);
  EXPECT_FLOAT_EQ(animator->GetClipLength("Swing"), 0.5f);
  EXPECT_EQ(animator->GetClipLength("Notification"), 0.0f);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "Animator.GetClipLength: clip 'Notification' does not exist."), 1);
}

TEST_F(AnimatorTest, ControllerMistakesWarnAndNeverFire) {
  support::LogCapture capture;
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Dead");
  c->AddBool("Dead", true);
  c->AddState("Idle", AnimationClip("Idle", 1.0f, true));
  c->AddState("Dead", AnimationClip("Dead", 1.0f));
  c->AddAnyStateTransition("Dead").If("Deadd");
  c->AddTransition("Idel", "Dead");
  c->AddTransition("Idle", "Dead").Greater("Dead", 0.5f);
  EXPECT_EQ(capture.Count(LogLevel::Warning,
                          "AnimatorController: parameter 'Dead' is declared twice; the second is ignored."),
            1);
  EXPECT_EQ(
      capture.Count(LogLevel::Warning, "AnimatorController: condition If on parameter 'Deadd', which does not exist."),
      1);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "AnimatorController: transition from state 'Idel', which does not exist."),
            1);
  EXPECT_EQ(
      capture.Count(LogLevel::Warning, "AnimatorController: condition Greater cannot test the bool parameter 'Dead'."),
      1);
  GameObject& go = world.CreateObject("careless");
  Animator& a = go.AddComponent<Animator>(c);
  // All three transitions lead to Dead, and one has no condition at all. If a rejected condition
  // were merely dropped, its transition would be taken in the first frame.
  a.SetBool("Dead", true);
  Frames(10);
  EXPECT_TRUE(a.IsInState("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnState) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Dead");
  c->AddState("Run", AnimationClip("Run", 1.0f, true));
  c->AddState("Dead", AnimationClip("Dead", 1.0f));
  c->AddAnyStateTransition("Dead").If("Dead");
  GameObject& go = world.CreateObject("racer");
  Animator& a = go.AddComponent<Animator>(c);
  a.SetBool("Dead", true);
  // A bool is not spent like a trigger, so the condition holds in all 30 frames. Restarting Dead
  // each time would keep the play head near 0 instead of reaching 0.5.
  Frames(30);
  EXPECT_TRUE(a.IsInState("Dead"));
  EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, AnAnimatorThatFoundNoWayOutSeesEveryLaterChange) {
  // Each case lets an animator sit in "A" with nothing to take, then changes one thing.
  const struct {
    const char* name;
    std::function<void(AnimatorController&, Animator&)> change;
    const char* expected;
  } kCases[] = {
      {"an integer", [](AnimatorController&, Animator& a) { a.SetInteger("Mode", 2); }, "B"},
      {"a float", [](AnimatorController&, Animator& a) { a.SetFloat("Speed", 2.0f); }, "C"},
      {"a new transition", [](AnimatorController& c, Animator&) { c.AddTransition("A", "C").If("Ready"); }, "C"},
      {"a jump to a state with a way out", [](AnimatorController&, Animator& a) { a.Play("B"); }, "C"},
  };
  for (const auto& k : kCases) {
    auto c = std::make_shared<AnimatorController>();
    // Ready is true from the start, so B has a way out at once, and a new transition on Ready is
    // open the moment it is added.
    c->AddBool("Ready", true);
    c->AddInteger("Mode", 1);
    c->AddFloat("Speed", 0.0f);
    for (const char* state : {"A", "B", "C"}) c->AddState(state, AnimationClip(state, 1.0f, true));
    c->AddTransition("A", "B").Equals("Mode", 2);
    c->AddTransition("A", "C").Greater("Speed", 1.0f);
    c->AddTransition("B", "C").If("Ready");
    Animator& a = world.CreateObject(k.name).AddComponent<Animator>(c);
    // Five frames without an open transition, enough for the animator to have looked and found
    // nothing.
    Frames(5);
    ASSERT_TRUE(a.IsInState("A")) << k.name;
    // The controller passed in is the one the animator already uses, so a transition added to it
    // must still be noticed.
    k.change(*c, a);
    Frames(1);
    // The integer case expects B though B's own way to C is open: one transition is taken per
    // frame. The jump starts in B, so the same frame brings it to C.
    EXPECT_EQ(a.currentStateName(), k.expected) << k.name;
  }
}

}  // namespace
}  // namespace engine
