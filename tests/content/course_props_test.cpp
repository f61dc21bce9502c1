// The finish line, the start ground, the bonus courses and the side decoration.
#include <array>
#include <cmath>
#include <string>

#include "content/course/CourseKit.h"
#include "content/course/CourseProps.h"
#include "content/course/EnvironmentDecor.h"
#include "content/course/TrackPieces.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "flow/EnvironmentTuningTable.h"
#include "screens/LevelFinishManager.h"
#include "tests/content/ContentFixture.h"

namespace content::test {
namespace {

using engine::BoxCollider;
using engine::GameObject;
using glm::vec3;

// Drives forward by move requests and counts the triggers it enters and leaves by tag.
class Runner : public engine::Component {
 public:
  // One fixed step asks for speed * 0.02 units, so the default of 12 advances the racer 0.24 per
  // call.
  float speed = 12.0f;
  // They start at opposite extremes, so the first FixedUpdate sets both to a real height.
  float lowest = 1e9f, highest = -1e9f;
  // Reading a tag that was never met inserts it with 0, so a missed trigger shows up as a failed
  // count and not as an exception.
  std::map<std::string, int> entered, left;
  // Racer() sets this after adding the component. FixedUpdate uses it without a check, so it has
  // to be set before the first frame runs.
  engine::Ref<engine::Rigidbody> body;
  // The target keeps the body's present y, so a rise or fall recorded here comes from the physics
  // and not from the runner.
  void FixedUpdate() override {
    const vec3 p = body->position();
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
    body->MovePosition(p + vec3(0.0f, 0.0f, speed * 0.02f));
  }
  void OnTriggerEnter(engine::Collider& other) override { ++entered[other.gameObject().tag()]; }
  void OnTriggerExit(engine::Collider& other) override { ++left[other.gameObject().tag()]; }
};

class CoursePropsTest : public ContentTest {
 protected:
  // Puts a capsule racer into the world, which owns it; the returned reference is for reading its
  // counts afterwards. The capsule's centre is lifted 1 above the origin, so `at` gives the point
  // below the body's middle.
  Runner& Racer(const vec3& at, float speed) {
    GameObject& racer = world.CreateObject("Racer");
    racer.SetTag("Player");
    racer.transform().SetPosition(at);
    racer.AddComponent<engine::CapsuleCollider>().SetCenter({0.0f, 1.0f, 0.0f});
    auto& body = racer.AddComponent<engine::Rigidbody>();
    // Contacts could otherwise tip the capsule over, and its height and z would no longer describe
    // a straight run.
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto& runner = racer.AddComponent<Runner>();
    runner.body = body;
    runner.speed = speed;
    return runner;
  }
  // Counts 60 frames to the second and drops a part frame: 0.99 s gives 59.4, so 59 frames run.
  void RunFor(float seconds) { Frames(static_cast<int>(seconds * 60.0f)); }
};

TEST_F(CoursePropsTest, ARacerRunsFromTheStartOverAPieceAcrossTheFinishLineAndStopsAtItsEnd) {
  TrackPieces pieces(track, sideTracks);
  CourseProps::BuildStart(world, nullptr, track, sideTracks);
  pieces.For(Animals::Leopard).Instantiate(world);
  const float end = pieces.Length(Animals::Leopard);
  GameObject& finish = CourseProps::BuildFinishLine(world, nullptr, track, sideTracks);
  // The piece fills z from 0 to `end` and the start ground lies at negative z, so the finish
  // ground has to begin exactly where the piece stops.
  finish.transform().SetPosition({0.0f, 0.0f, end});
  CourseKit::JoinFloors(world);  // as the game scene does once the level is laid
  EXPECT_TRUE(finish.CompareTag("FinishLine"));
  auto* line = finish.GetComponent<BoxCollider>();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isTrigger());
  EXPECT_LE(line->size().z, 0.5f);
  // The line must span both halves of the track, or a racer in an outer lane could pass beside it.
  EXPECT_GE(line->size().x, 2.0f * CourseKit::kTrackHalfWidth);
  EXPECT_NE(finish.GetComponent<LevelFinishManager>(), nullptr);
  EXPECT_EQ(LevelFinishManager::Instance(), finish.GetComponent<LevelFinishManager>());

  std::vector<Runner*> racers;
  // One racer per lane, 2 units in from the rear end of the start ground.
  for (float x : CourseKit::kLaneX) racers.push_back(&Racer({x, 0.0f, -CourseProps::kStartLength + 2.0f}, 14.0f));
  // The time covers the whole ground at 14 units a second plus 2 s. With the 2 units of the
  // starting offset that leaves about 30 units to spare, so each racer is pressing against the
  // fence when the checks run.
  RunFor((end + CourseProps::kStartLength + CourseProps::kFinishLength) / 14.0f + 2.0f);
  for (Runner* r : racers) {
    // One enter and one exit mean that the racer went right through the line, without stopping
    // inside it or touching it twice.
    EXPECT_EQ(r->entered["FinishLine"], 1);
    EXPECT_EQ(r->left["FinishLine"], 1);
    // The band of 0.06 either way catches both a drop into a gap and a bump at a seam between the
    // start, the piece and the finish.
    EXPECT_GT(r->lowest, -0.06f);
    EXPECT_LT(r->highest, 0.06f);
    // The fence at the end holds it on the finish ground.
    EXPECT_GT(r->body->position().z, end + CourseProps::kFinishLength - 2.0f);
    EXPECT_LT(r->body->position().z, end + CourseProps::kFinishLength);
  }
}

TEST_F(CoursePropsTest, BonusCoursesAreHiddenAndEachLeadsAlongItsGoldToItsFinishLine) {
  GameObject& bonus = CourseProps::BuildBonusLevels(world, nullptr);
  // The loop below takes children by index, so a wrong count has to end the test here.
  ASSERT_EQ(bonus.transform().childCount(), CourseProps::kBonusCourseCount);
  for (int course = 0; course < CourseProps::kBonusCourseCount; ++course) {
    SCOPED_TRACE("course " + std::to_string(course));
    GameObject& root = Child(bonus, course);
    EXPECT_FALSE(root.activeSelf());
    // The root is still inactive at this point, so the searches by tag and by name have to reach
    // hidden objects.
    auto lines = Tagged(root, "BonusFinishLine");
    ASSERT_EQ(lines.size(), 1u);
    auto* box = lines[0]->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_NEAR(lines[0]->transform().position().z, CourseProps::kBonusLength, 1e-3f);
    auto coins = Named(root, "Gold");
    ASSERT_GE(coins.size(), 30u);
    EXPECT_NEAR(coins.front()->transform().position().x, -2.5f, 0.3f);  // where the player is put
    // `left` and `right` start on the centre line, so the spread includes x = 0: coins lying
    // between 1 and 5 would count as 5 wide, not 4.
    float biggestStep = 0.0f, left = 0.0f, right = 0.0f;
    for (size_t i = 0; i < coins.size(); ++i) {
      const vec3 p = coins[i]->transform().position();
      EXPECT_LT(std::abs(p.x), CourseProps::kBonusHalfWidth - 1.0f);
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      // Only the sideways distance between neighbours counts, which relies on the coins being
      // listed in the order they are laid.
      if (i > 0) biggestStep = std::max(biggestStep, std::abs(p.x - coins[i - 1]->transform().position().x));
    }
    EXPECT_GT(right - left, 6.0f);  // the line winds: the joystick has work to do
    EXPECT_LT(biggestStep, 8.0f);
  }
  // Shown, a course carries a racer from its start to the bonus finish line.
  Child(bonus, 1).SetActive(true);
  // Starts at the x of the first coin. The extra second gives 10 units beyond the line, and the
  // other courses stay hidden, so one entry is the exact count.
  Runner& r = Racer({-2.5f, 0.0f, 0.0f}, 10.0f);
  RunFor(CourseProps::kBonusLength / 10.0f + 1.0f);
  EXPECT_EQ(r.entered["BonusFinishLine"], 1);
  EXPECT_GT(r.lowest, -0.06f);
}

// Plain ground in a blue of water or ice reads as that zone at a glance.
TEST(EnvironmentGround, EveryEnvironmentsGroundIsClearOfTheWaterAndIceColours) {
  // The distance runs over the three components together and ignores alpha. A difference of 0.15
  // in each gives about 0.26 and passes; 0.14 in each gives about 0.24 and fails.
  constexpr float kClearDistance = 0.25f;  // RGB distance, 0..1 per component
  const std::array<glm::vec4, 5> zones{CourseKit::kWaterBlue, CourseKit::kWaterFoam, CourseKit::kWaterBedBlue,
                                       CourseKit::kIceBlue, CourseKit::kIceShine};
  const auto table = EnvironmentTuningTable::Load();
  ASSERT_TRUE(table);
  // With an empty table the loops would check nothing and the test would pass.
  ASSERT_FALSE(table->environments().empty());
  for (const EnvironmentTuning& env : table->environments())
    for (const glm::vec4& ground : {env.trackColor, env.sideTrackColors})
      for (const glm::vec4& zone : zones)
        EXPECT_GE(glm::distance(glm::vec3(ground), glm::vec3(zone)), kClearDistance)
            << env.name << " ground (" << ground.x << ", " << ground.y << ", " << ground.z << ")";
}

TEST_F(CoursePropsTest, EveryEnvironmentHasHiddenSceneryAlongTheWholeCourseAndClearOfTheTrack) {
  const auto table = EnvironmentTuningTable::Load();
  ASSERT_TRUE(table);
  for (const EnvironmentTuning& env : table->environments()) {
    SCOPED_TRACE(env.name);
    GameObject& decor = EnvironmentDecor::Build(world, env.type);
    EXPECT_EQ(decor.name(), env.name);
    EXPECT_FALSE(decor.activeSelf());
    engine::Bounds all;
    bool tinted = false;
    int near = 0;
    Walk(decor, [&](GameObject& o) {
      // This stands before the early return, so an object with no renderer is checked for a
      // collider as well.
      EXPECT_EQ(o.GetComponent<engine::Collider>(), nullptr) << o.name();
      auto* r = o.GetComponent<engine::MeshRenderer>();
      if (!r) return;
      all.Encapsulate(r->worldBounds());
      for (const auto& part : r->model()->parts()) {
        // One part in exactly the environment's decoration colour is enough for the whole decor.
        tinted |= part.color == env.decorationColor;
        // Measured part by part: a model with pieces on both sides of the track has one box that
        // spans it, although the track itself is free. The part's own matrix applies first, then
        // the object's.
        const engine::Bounds b = part.mesh->bounds().Transformed(o.transform().localToWorldMatrix() * part.local);
        // Adds 1 for a part that rises above y = 0 and reaches into x from -6 to 6. A box from x 5
        // to 9 with its top at 2 counts; one from 6 to 9, or one wholly below the ground, does
        // not.
        near += b.max.y > 0.0f && b.min.x < 6.0f && b.max.x > -6.0f;
      }
    });
    EXPECT_TRUE(tinted);
    EXPECT_EQ(near, 0);
    // The scenery has to reach back at least to the rear end of the start ground, where the racers
    // of the first test set off.
    EXPECT_LE(all.min.z, -CourseProps::kStartLength);
    EXPECT_GE(all.max.z, 435.0f + CourseProps::kFinishLength + 20.0f);  // the longest level, its finish and a view
  }
  EXPECT_EQ(Errors(), 0) << LogText();
}

}  // namespace
}  // namespace content::test
