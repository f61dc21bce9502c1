#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "racers/Character.h"
#include "racers/Enemy.h"
#include "racers/Player.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

// Where the racers are put down on a laid course, and what must hold under them afterwards.
struct Spot {
  const char* name;
  int levelIndex;
  float beforeFinish;  // metres before the finish line along the course
};

void PrintTo(const Spot& spot, std::ostream* os) { *os << spot.name; }

class CourseGround : public SceneFixture, public ::testing::WithParamInterface<Spot> {
 protected:
  std::vector<Character*> Racers() {
    std::vector<Character*> racers;
    for (Character* c : world.FindObjectsOfType<Character>()) racers.push_back(c);
    return racers;
  }
};

// Every racer is put down in its lane on the course, runs across the finish line and on for
// 10 s: the ground must carry it at the course's height all that time.
TEST_P(CourseGround, EveryRacerRunsOnGroundPastTheFinishLine) {
  const Spot& spot = GetParam();
  progress().SetLevelManager(spot.levelIndex);
  progress().SetLevelCounter(spot.levelIndex + 1);
  Load();
  Frames(2);
  game().OnTapToStart();
  const glm::vec3 finish = game().finishLine->transform().position();
  const std::vector<Character*> racers = Racers();
  ASSERT_EQ(racers.size(), 3u);
  for (Character* racer : racers) {
    const glm::vec3 at{racer->transform().position().x, finish.y, finish.z - spot.beforeFinish};
    racer->transform().SetPosition(at);
    if (racer->rb) {
      racer->rb->SetPosition(at);
      racer->rb->SetVelocity(glm::vec3(0.0f));
    }
  }
  const double seconds = spot.beforeFinish / 5.0 + 10.0;
  float lowest = finish.y, highest = finish.y;
  std::string lowestRacer;
  for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
    Frames(1);
    for (Character* racer : racers) {
      const float y = racer->transform().position().y;
      if (y < lowest) lowestRacer = racer->name();
      lowest = std::min(lowest, y);
      highest = std::max(highest, y);
    }
  }
  EXPECT_GT(lowest, finish.y - 1.0f) << lowestRacer << " sank below the course";
  EXPECT_LT(highest, finish.y + 1.0f);
  for (Character* racer : racers)
    EXPECT_GT(racer->transform().position().z, finish.z) << racer->name() << " never crossed the line";
}

INSTANTIATE_TEST_SUITE_P(Spots, CourseGround,
                         ::testing::Values(Spot{"FlatLevel", 0, 4.0f},
                                           // A course that ends on a Monkey stretch: the finish is on the plateau
                                           Spot{"OnThePlateau", 28, 20.0f}),
                         [](const ::testing::TestParamInfo<Spot>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenetest
