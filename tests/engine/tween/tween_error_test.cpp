/*
 * Makes one callback of a tween throw and checks that the damage stays contained. The exception
 * must not leave World::Frame, one error must be logged, and the tween must still reach its end.
 * With an owner named, that component is disabled; without one, only the callback is dropped. The
 * table picks which callback throws and whether it has an owner.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// A fixed step, so a one-second tween takes 60 frames.
constexpr double kFrame = 1.0 / 60.0;

// The component a callback belongs to; it counts its frames while it is enabled.
class Owner : public Component {
 public:
  void Update() override { ++frames; }
  int frames = 0;
};

// The callback that throws in a given case.
enum class Slot { Start, Update, Complete };

struct CallbackCase {
  const char* name;
  Slot throws;
  bool owned;  // the callback names a component as its owner
};

class TweenCallbackThrows : public ::testing::TestWithParam<CallbackCase> {
 protected:
  // The manager has to be in the world before a tween is started, and stderr is silenced because
  // errors are expected.
  TweenCallbackThrows() {
    Log::SetStderrEnabled(false);
    world.AddSystem<TweenManager>();
  }
  ~TweenCallbackThrows() override { Log::SetStderrEnabled(true); }

  // Declared before the world and so destroyed after it, which keeps the capture in place while
  // the world is torn down.
  support::LogCapture log;
  World world{1};
};

// A one-second move with all three callbacks; the one the case names throws every time it runs.
TEST_P(TweenCallbackThrows, IsReportedTheOwnerIsDisabledAndTheTweenGoesOnWithoutIt) {
  const CallbackCase& c = GetParam();
  GameObject& box = world.CreateObject("box");
  Owner& owner = world.CreateObject("owner").AddComponent<Owner>();
  // A control: a component of the same type that has nothing to do with the tween and must not
  // miss a frame.
  Owner& neighbour = world.CreateObject("neighbour").AddComponent<Owner>();
  // Null means the callbacks have no owner.
  const Lifetime* by = c.owned ? &owner : nullptr;
  int starts = 0;
  int updates = 0;
  int completes = 0;
  auto count = [&c](int& calls, Slot slot) {
    // Counted before the throw, so the call that throws is included in the totals.
    ++calls;
    if (slot == c.throws) throw std::runtime_error("tween callback broke");
  };
  Tween::MoveLocalX(box, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .OnStart([&] { count(starts, Slot::Start); }, by)
      .OnUpdate([&](float) { count(updates, Slot::Update); }, by)
      .OnComplete([&] { count(completes, Slot::Complete); }, by);
  // Drops what the set-up may have logged, leaving just the lines written during the frames.
  log.Clear();
  // One and a half times the tween's length, so a repeated call after the end would show up too.
  constexpr int kFrames = 90;
  ASSERT_NO_THROW({
    for (int i = 0; i < kFrames; ++i) world.Frame(kFrame);
  });

  // Stops unless there is one line, as the next statement takes the last one.
  ASSERT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
  const std::string& line = log.lines().back().text;
  EXPECT_NE(line.find("A tween callback"), std::string::npos) << line;
  EXPECT_NE(line.find("tween callback broke"), std::string::npos) << line;
  if (c.owned) {
    EXPECT_NE(line.find("Owner on 'owner' threw"), std::string::npos) << line;
    EXPECT_FALSE(owner.enabled());
    // Not an exact number, because the frame that disables the owner depends on the slot: near the
    // beginning for OnStart, at the tween's end for OnComplete.
    EXPECT_LT(owner.frames, kFrames);
  } else {
    EXPECT_NE(line.find("it is not called again"), std::string::npos) << line;
    EXPECT_TRUE(owner.enabled());
    EXPECT_EQ(owner.frames, kFrames);
  }
  EXPECT_EQ(neighbour.frames, kFrames);
  // The tween ran to its end; the thrower was called once, the other callbacks all along.
  EXPECT_EQ(box.transform().localPosition().x, 1.0f);
  EXPECT_FALSE(Tween::IsTweening(box));
  EXPECT_EQ(starts, 1);
  // One update per frame for 60 frames, unless the update itself throws and is dropped after its
  // first call. In OwnedStart the count is still 60: disabling the owner does not silence its
  // other callbacks.
  EXPECT_EQ(updates, c.throws == Slot::Update ? 1 : 60);
  EXPECT_EQ(completes, 1);
}

INSTANTIATE_TEST_SUITE_P(Tweens, TweenCallbackThrows,
                         ::testing::Values(CallbackCase{"OwnedStart", Slot::Start, true},
                                           CallbackCase{"OwnedUpdate", Slot::Update, true},
                                           CallbackCase{"OwnedComplete", Slot::Complete, true},
                                           CallbackCase{"UnownedUpdate", Slot::Update, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
