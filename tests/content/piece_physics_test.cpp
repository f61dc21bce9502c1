// The pieces under real physics: a racer's capsule driven by move requests the way the racers
// move, in each lane, at the speed of the form that suits the piece, must get through it; the
// wrong form must be stopped or fall where the rules expect.
#include <algorithm>
#include <map>
#include <string>

#include "content/course/CourseKit.h"
#include "content/course/GapPieces.h"
#include "content/course/TrackPieces.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "racers/AnimalNames.h"
#include "racers/FormTuningTable.h"
#include "tests/content/ContentFixture.h"

namespace content::test {
namespace {

using engine::GameObject;
using glm::vec3;

// A stand-in racer: moves forward by move requests every physics step, climbs a "Climb" wall
// while `climber`, breaks branches while `breaker` (as the giant animals do), and records the
// tagged contacts it meets.
class Driver : public engine::Component {
 public:
  float speed = 10.0f;
  bool climber = false;
  bool breaker = false;
  bool climbing = false;
  bool stopClimbingAt = false;  // drop off the wall once `dropHeight` is reached
  float dropHeight = 0.0f;
  float lowest = 1e9f;
  float highest = -1e9f;
  std::map<std::string, int> entered, left, touched;
  engine::Ref<engine::Rigidbody> body;

  void FixedUpdate() override {
    const float dt = 0.02f;
    const vec3 p = body->position();
    // A climber only rises: the wall is what this checks, not how the engine settles a move
    // request that a wall cuts short.
    if (climbing)
      body->MovePosition(p + vec3(0.0f, speed * dt, 0.0f));
    else
      body->MovePosition(p + vec3(0.0f, 0.0f, speed * dt));
    if (climbing && stopClimbingAt && p.y > dropHeight) {
      climbing = false;
      climber = false;
      body->SetUseGravity(true);
    }
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
  }
  void OnTriggerEnter(engine::Collider& other) override {
    ++entered[other.gameObject().tag()];
    if (other.CompareTag("Climb") && climbing) {
      climbing = false;
      body->SetUseGravity(true);
    }
  }
  void OnTriggerExit(engine::Collider& other) override { ++left[other.gameObject().tag()]; }
  void OnCollisionEnter(const engine::Collision& c) override {
    GameObject& other = c.gameObject();
    ++touched[other.tag()];
    if (other.CompareTag("Branch") && breaker) Break(other);
  }
  void OnCollisionStay(const engine::Collision& c) override {
    if (c.gameObject().CompareTag("Climb") && climber && !climbing) {
      climbing = true;
      body->SetUseGravity(false);
    }
  }

 private:
  // What a giant animal does to a branch it strikes.
  static void Break(GameObject& branch) {
    branch.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    for (engine::Transform* piece : branch.transform().children()) {
      piece->gameObject().GetComponent<engine::MeshCollider>()->SetEnabled(true);
      auto* rb = piece->gameObject().GetComponent<engine::Rigidbody>();
      rb->SetConstraints(engine::RigidbodyConstraints::None);
      rb->AddForce(vec3(0.0f, 250.0f, 0.0f));
      rb->AddForce(vec3(0.0f, 0.0f, 420.0f));
    }
  }
};

// One course in a world of its own: a Leopard piece, the piece under test and another
// Leopard piece, laid end to end as the level build lays them.
struct Course {
  Course(const TrackPieces& pieces, Animals animal) {
    world.AddSystem<engine::PhysicsWorld>();
    vec3 at(0.0f);
    for (Animals a : {Animals::Leopard, animal, Animals::Leopard}) {
      if (a == Animals::Monkey) at.y += GapPieces::kRise;
      if (a == animal && start.z == 0.0f) start = at;
      pieces.For(a).Instantiate(world).transform().SetPosition(at);
      at.z += pieces.Length(a);
    }
    CourseKit::JoinFloors(world);
    length = pieces.Length(animal);
  }

  Driver& Racer(float x, float z, float speed, float y = 0.0f) {
    GameObject& racer = world.CreateObject("Racer");
    racer.SetTag("Player");
    racer.transform().SetPosition({x, y, z});
    auto& capsule = racer.AddComponent<engine::CapsuleCollider>();
    capsule.SetCenter({0.0f, 1.0f, 0.0f});
    auto& body = racer.AddComponent<engine::Rigidbody>();
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto& driver = racer.AddComponent<Driver>();
    driver.body = body;
    driver.speed = speed;
    return driver;
  }

  // Frames until every racer passes z, or `seconds` of game time are over.
  void RunUntil(const std::vector<Driver*>& racers, float z, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      if (std::all_of(racers.begin(), racers.end(), [&](Driver* d) { return d->body->position().z > z; })) return;
      world.Frame(1.0 / 60.0);
    }
  }

  engine::World world;
  vec3 start{0.0f};
  float length = 0.0f;
};

class PiecePhysicsTest : public ContentTest {
 protected:
  PiecePhysicsTest() : pieces(track, sideTracks), forms(FormTuningTable::Load()) {}

  float SuitedSpeed(Animals animal) const {
    const FormTuning& f = (*forms)[animal];
    return animal == Animals::Monkey ? f.decreaseSpeed : f.defaultSpeed;  // the Monkey climbs at its only speed
  }
  // The three racers, one per lane, 2 m into the first piece.
  std::vector<Driver*> Field(Course& course, float speed, float y = 0.0f) {
    std::vector<Driver*> racers;
    for (float x : CourseKit::kLaneX) racers.push_back(&course.Racer(x, 2.0f, speed, y));
    return racers;
  }

  TrackPieces pieces;
  std::optional<FormTuningTable> forms;
};

struct CrossCase {
  Animals animal;
  const char* gate;
};
constexpr CrossCase kGround[] = {
    {Animals::Leopard, "Ground"}, {Animals::Elephant, "Ground"}, {Animals::Shark, "Water"},
    {Animals::Bull, "Ground"},    {Animals::Penguin, "Ice"},     {Animals::Gorilla, "Tree"},
    {Animals::Camel, "Desert"},   {Animals::Pig, "Mud"},         {Animals::Turtle, "Turtle"},
    {Animals::Duck, "Water"},     {Animals::Squirrel, "Trunk"},
};

TEST_F(PiecePhysicsTest, TheSuitedFormCrossesEveryGroundPieceInEveryLaneWithoutSnagging) {
  ASSERT_TRUE(forms);
  for (const CrossCase& c : kGround) {
    for (float speed : {SuitedSpeed(c.animal), 14.0f}) {
      SCOPED_TRACE(std::string(AnimalName(c.animal)) + " at " + std::to_string(speed) + " m/s");
      Course course(pieces, c.animal);
      std::vector<Driver*> racers = Field(course, speed);
      for (Driver* d : racers) d->breaker = c.animal == Animals::Elephant || c.animal == Animals::Bull;
      const float goal = course.start.z + course.length + 3.0f;
      course.RunUntil(racers, goal, 3.0f * (goal / speed) + 2.0f);
      for (size_t lane = 0; lane < 3; ++lane) {
        Driver& d = *racers[lane];
        SCOPED_TRACE("lane " + std::to_string(lane));
        EXPECT_GT(d.body->position().z, goal);
        EXPECT_EQ(d.touched.count("Air"), 0u);
        // Seams, bevels and the bridge's ends never lift or drop a racer by more than a few cm.
        EXPECT_GT(d.lowest, -0.06f);
        EXPECT_LT(d.highest, 0.06f);
        EXPECT_GE(d.left[c.gate], 1);
        EXPECT_EQ(d.left[c.gate], d.entered[c.gate]);
        if (d.breaker) {
          EXPECT_GE(d.touched["Branch"], 1);
        }
      }
    }
  }
}

TEST_F(PiecePhysicsTest, AFlyingRacerCrossesEveryAirGapAtTheSnakesHeight) {
  ASSERT_TRUE(forms);
  for (Animals animal : {Animals::Bird, Animals::Snake, Animals::Spider}) {
    SCOPED_TRACE(std::string(AnimalName(animal)));
    Course course(pieces, animal);
    std::vector<Driver*> racers = Field(course, SuitedSpeed(animal), 0.125f);
    for (Driver* d : racers) d->body->SetUseGravity(false);
    const float goal = course.start.z + course.length + 3.0f;
    course.RunUntil(racers, goal, 3.0f * goal / SuitedSpeed(animal));
    for (Driver* d : racers) {
      EXPECT_GT(d->body->position().z, goal);
      EXPECT_EQ(d->touched.count("Air"), 0u);
      for (const char* tag : {"Respawn", "Air"}) {
        EXPECT_EQ(d->entered[tag], 1) << tag;
        EXPECT_EQ(d->left[tag], 1) << tag;
      }
      EXPECT_GE(d->left["Ground"], 2);  // the gate after the gap and the last Leopard piece's
    }
  }
}

TEST_F(PiecePhysicsTest, AGroundFormRunsOffTheEdgeOfAnAirPieceOntoItsGapFloor) {
  ASSERT_TRUE(forms);
  for (Animals animal : {Animals::Bird, Animals::Snake, Animals::Spider}) {
    SCOPED_TRACE(std::string(AnimalName(animal)));
    Course course(pieces, animal);
    std::vector<Driver*> racers = Field(course, (*forms)[Animals::Leopard].decreaseSpeed);
    course.RunUntil(racers, course.start.z + course.length, 12.0f);
    for (Driver* d : racers) {
      EXPECT_GE(d->touched["Air"], 1);
      EXPECT_NEAR(d->lowest, -CourseKit::kGapDepth, 0.3f);  // it lands, with some give, on the floor
      EXPECT_LT(d->body->position().z, course.start.z + course.length - GapPieces::kAirGapEndFromEnd);
    }
  }
}

TEST_F(PiecePhysicsTest, TheTrunkBridgeDropsARacerOntoTheGapFloorOnceItIsBlownApart) {
  Course course(pieces, Animals::Squirrel);
  Driver& d = course.Racer(0.0f, 2.0f, 5.0f);
  // Run to the trunk volume, then blow the bridge apart as it breaks under a wrong form.
  course.RunUntil({&d}, course.start.z + 0.5f, 10.0f);
  for (int i = 0; i < 60 && d.left["Trunk"] == 0; ++i) course.world.Frame(1.0 / 60.0);
  ASSERT_EQ(d.left["Trunk"], 1);
  GameObject* trunk = course.world.FindWithTag("Trunk");
  ASSERT_NE(trunk, nullptr);
  for (int i = 4; i < trunk->transform().childCount(); ++i) {
    auto* log = trunk->transform().GetChild(i).gameObject().GetComponent<engine::Rigidbody>();
    log->SetKinematic(false);
    log->AddExplosionForce(250.0f, d.body->position(), 150.0f);
  }
  trunk->transform().parent()->GetChild(0).gameObject().GetComponent<engine::BoxCollider>()->SetEnabled(false);
  course.RunUntil({&d}, 1e9f, 4.0f);
  EXPECT_GE(d.touched["Air"], 1);
  EXPECT_NEAR(d.lowest, -CourseKit::kGapDepth, 0.3f);
}

TEST_F(PiecePhysicsTest, ABranchStopsAnyFormThatCannotBreakIt) {
  for (Animals animal : {Animals::Elephant, Animals::Bull}) {
    SCOPED_TRACE(std::string(AnimalName(animal)));
    Course course(pieces, animal);
    std::vector<Driver*> racers = Field(course, 12.0f);
    course.RunUntil(racers, 1e9f, 8.0f);
    for (Driver* d : racers) {
      EXPECT_GE(d->touched["Branch"], 1);
      EXPECT_LT(d->body->position().z, course.start.z + 0.3f * course.length);
      EXPECT_GT(d->body->position().z, course.start.z + 0.3f * course.length - 1.0f);
    }
  }
}

TEST_F(PiecePhysicsTest, TheMonkeyClimbsTheWallAndRunsOnOverThePlateau) {
  ASSERT_TRUE(forms);
  Course course(pieces, Animals::Monkey);
  std::vector<Driver*> racers = Field(course, SuitedSpeed(Animals::Monkey));
  for (Driver* d : racers) d->climber = true;
  const float goal = course.start.z + course.length + 3.0f;
  course.RunUntil(racers, goal, 20.0f);
  for (Driver* d : racers) {
    EXPECT_GT(d->body->position().z, goal);
    EXPECT_NEAR(d->body->position().y, GapPieces::kRise, 0.06f);
    EXPECT_LT(d->highest, GapPieces::kRise + 1.0f);  // it stepped onto the plateau, no leap
    EXPECT_EQ(d->entered["Climb"], 1);
    EXPECT_GE(d->touched["Climb"], 1);
  }
}

TEST_F(PiecePhysicsTest, TheWallStopsOtherFormsAndAClimberThatLetsGoFallsBackToTheGround) {
  Course course(pieces, Animals::Monkey);
  Driver& runner = course.Racer(CourseKit::kLaneX[1], 2.0f, 12.0f);
  Driver& dropper = course.Racer(CourseKit::kLaneX[2], 2.0f, 6.0f);
  dropper.climber = true;
  dropper.stopClimbingAt = true;
  dropper.dropHeight = 4.0f;
  course.RunUntil({&runner, &dropper}, 1e9f, 12.0f);
  for (Driver* d : {&runner, &dropper}) {
    EXPECT_LT(d->body->position().z, course.start.z + GapPieces::kWallZ);
    EXPECT_NEAR(d->body->position().y, 0.0f, 0.06f);  // back on the ground at the wall's foot
  }
  EXPECT_GT(dropper.highest, 4.0f);
  EXPECT_EQ(runner.entered["Climb"], 0);
}

}  // namespace
}  // namespace content::test
