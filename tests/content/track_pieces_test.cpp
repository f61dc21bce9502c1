// The track-piece templates: what every piece is made of, and the structures the racers' rules
// look for (gates, the trunk bridge, the climbing wall, branches, the obstacle slot).
#include <cmath>
#include <string>

#include "content/course/CourseKit.h"
#include "content/course/GapPieces.h"
#include "content/course/TrackPieces.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "flow/TrackTuningTable.h"
#include "hazards/ElephantObstacles.h"
#include "racers/AnimalNames.h"
#include "tests/content/ContentFixture.h"

namespace content::test {
namespace {

using engine::BoxCollider;
using engine::GameObject;

// Pairs an animal with the tag its piece's gate must carry. The table also serves other tests as
// the list of pieces to go through.
struct GateCase {
  Animals animal;
  const char* tag;
};
// The surface gate each piece opens with.
constexpr GateCase kGates[] = {
    {Animals::Leopard, "Ground"}, {Animals::Elephant, "Ground"}, {Animals::Shark, "Water"},  {Animals::Bird, "Air"},
    {Animals::Monkey, "Ground"},  {Animals::Snake, "Air"},       {Animals::Spider, "Air"},   {Animals::Bull, "Ground"},
    {Animals::Penguin, "Ice"},    {Animals::Gorilla, "Tree"},    {Animals::Camel, "Desert"}, {Animals::Pig, "Mud"},
    {Animals::Squirrel, "Trunk"}, {Animals::Turtle, "Turtle"},   {Animals::Duck, "Water"},
};

// The world z range a trigger box covers.
std::pair<float, float> ZRange(const BoxCollider& box) {
  // Adds centre and size as they stand, so it holds for boxes that are neither rotated nor scaled.
  // A box at z 10 with centre 1 and length 4 covers 9 to 13.
  const float z = box.transform().position().z + box.center().z;
  return {z - 0.5f * box.size().z, z + 0.5f * box.size().z};
}

// Keeps one set of templates per test and makes copies of them on demand. The tests compare world
// positions with constants measured from the start of a piece, which works as long as a copy
// stands at the world's origin.
class TrackPiecesTest : public ContentTest {
 protected:
  TrackPiecesTest() : pieces(track, sideTracks) {}
  // Each call adds another copy to the world, so lookups have to stay inside the returned piece; a
  // search of the whole world would mix copies.
  GameObject& Piece(Animals animal) { return pieces.For(animal).Instantiate(world); }
  TrackPieces pieces;
};

TEST_F(TrackPiecesTest, EveryPieceOpensWithItsInactiveHintThenItsSurfaceGate) {
  for (const GateCase& c : kGates) {
    SCOPED_TRACE(std::string(AnimalName(c.animal)));
    GameObject& piece = Piece(c.animal);
    EXPECT_EQ(piece.name(), std::string(AnimalName(c.animal)) + " Track");
    GameObject& hint = Child(piece, 0);
    EXPECT_EQ(hint.name(), "TutorialHint");
    EXPECT_FALSE(hint.activeSelf());
    auto* hintBox = hint.GetComponent<BoxCollider>();
    ASSERT_NE(hintBox, nullptr);
    EXPECT_TRUE(hintBox->isTrigger());
    // The hint stands before the piece on the level the racers come in at.
    EXPECT_LT(hint.transform().localPosition().z, 0.0f);
    EXPECT_NEAR(hint.transform().localPosition().y, c.animal == Animals::Monkey ? -GapPieces::kRise : 0.0f, 1e-4f);

    // The first trigger carrying a surface tag is the piece's own, thin, across every lane,
    // at the start of the piece.
    GameObject* gate = nullptr;
    Walk(piece, [&](GameObject& o) {
      auto* box = o.GetComponent<BoxCollider>();
      if (gate || !box || !box->isTrigger() || &o == &hint || o.transform().IsChildOf(hint.transform())) return;
      for (const char* tag : {"Ground", "Water", "Ice", "Tree", "Desert", "Mud", "Trunk", "Turtle", "Air"})
        if (o.CompareTag(tag)) gate = &o;
    });
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->tag(), c.tag);
    auto* box = gate->GetComponent<BoxCollider>();
    EXPECT_LE(box->size().z, 1.0f);
    // The trunk bridges are one per lane; together they are across every lane.
    float across = 0.0f;
    if (c.animal == Animals::Squirrel) {
      for (GameObject* trunk : Tagged(piece, "Trunk")) across += trunk->GetComponent<BoxCollider>()->size().x;
    } else {
      across = box->size().x;
    }
    EXPECT_GE(across, 2.0f * CourseKit::kTrackHalfWidth + 1.0f);
    const auto [z0, z1] = ZRange(*box);
    EXPECT_GE(z0, 0.0f);
    EXPECT_LT(z1, 2.0f);
  }
  EXPECT_EQ(Errors(), 0) << LogText();
}

TEST_F(TrackPiecesTest, PieceLengthsAreTheTuningTables) {
  const auto table = TrackTuningTable::Load();
  ASSERT_TRUE(table);
  for (const TrackTuning& t : table->tracks()) {
    EXPECT_FLOAT_EQ(pieces.Length(t.animal), t.zPos);
    // The last floor reaches exactly under the next piece's leading slope.
    GameObject& piece = Piece(t.animal);
    // Collects the farthest end of the objects named "Floor", whatever order they are visited in.
    float reach = 0.0f;
    Walk(piece, [&](GameObject& o) {
      if (o.name() != "Floor") return;
      // Starts from the floor's own position, then takes whichever collider reaches farther. Only
      // the local position is added, so this counts on floors that lie unrotated and directly in
      // the piece's frame.
      float end = o.transform().localPosition().z;
      if (auto* hull = o.GetComponent<engine::MeshCollider>())
        for (const auto& p : hull->points()) end = std::max(end, o.transform().localPosition().z + p.z);
      if (auto* b = o.GetComponent<BoxCollider>())
        end = std::max(end, o.transform().localPosition().z + b->center().z + 0.5f * b->size().z);
      reach = std::max(reach, end);
    });
    // For a zPos of 40 the floor must end at 40 + kOverlap. Ending short would open a seam before
    // the next piece, and ending long would run too far under it.
    EXPECT_NEAR(reach, t.zPos + CourseKit::kOverlap, 1e-3f) << AnimalName(t.animal);
  }
}

TEST_F(TrackPiecesTest, TrunkBridgeHasTheStructureTheRacersWalk) {
  GameObject& piece = Piece(Animals::Squirrel);
  auto trunks = Tagged(piece, "Trunk");
  ASSERT_EQ(trunks.size(), 3u) << "one bridge per lane";
  GameObject& trunk = *trunks[0];
  auto* volume = trunk.GetComponent<BoxCollider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->isTrigger());
  // The path the racers stand on is the box collider of the first child of the trunk's parent.
  GameObject& path = Child(trunk.transform().parent()->gameObject(), 0);
  auto* walk = path.GetComponent<BoxCollider>();
  ASSERT_NE(walk, nullptr);
  EXPECT_FALSE(walk->isTrigger());
  EXPECT_TRUE(walk->enabled());
  // Child 0 is the respawn point, before the trunk volume, on the floor.
  GameObject& respawn = Child(trunk, 0);
  const auto [t0, t1] = ZRange(*volume);
  EXPECT_LT(respawn.transform().position().z + 0.5f, t0);
  EXPECT_NEAR(respawn.transform().position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(t1, trunk.transform().position().z, 1e-4f);  // the volume ends at the gap's lip
  ASSERT_EQ(trunk.transform().childCount(), 4 + GapPieces::kLogsPerLane);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(Child(trunk, i).GetComponent<engine::Rigidbody>(), nullptr);
  for (int i = 4; i < trunk.transform().childCount(); ++i) {
    GameObject& log = Child(trunk, i);
    auto* body = log.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << log.name();
    EXPECT_TRUE(body->isKinematic());
    auto* box = log.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger());
    auto* renderer = log.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), pieces.trunkMaterial());
  }
  // The gap under the bridge ends in floors tagged "Air".
  EXPECT_EQ(Tagged(piece, "Air").size(), 3u);

  // The rebuild template makes the same trunk, at its own origin.
  GameObject& rebuilt = pieces.TrunkBridge().Instantiate(world);
  EXPECT_TRUE(rebuilt.CompareTag("Trunk"));
  ASSERT_EQ(rebuilt.transform().childCount(), trunk.transform().childCount());
  EXPECT_EQ(Child(rebuilt, 0).transform().localPosition(), respawn.transform().localPosition());
  for (int i = 4; i < rebuilt.transform().childCount(); ++i)
    EXPECT_TRUE(Child(rebuilt, i).GetComponent<engine::Rigidbody>()->isKinematic());
}

TEST_F(TrackPiecesTest, MonkeyWallRisesToThePlateauWithItsTopTriggerAboveTheEdge) {
  GameObject& piece = Piece(Animals::Monkey);
  GameObject* wall = nullptr;
  GameObject* top = nullptr;
  // Wall and top share the "Climb" tag and are told apart by their box: the solid one is the wall,
  // the trigger is the top. With two of a kind the later one would win.
  for (GameObject* o : Tagged(piece, "Climb")) (o->GetComponent<BoxCollider>()->isTrigger() ? top : wall) = o;
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(top, nullptr);
  auto* face = wall->GetComponent<BoxCollider>();
  // World height of the box's underside: a wall at y -3 with its centre at 1.5 and a height of 3
  // starts at -3.
  const float wallBottom = wall->transform().position().y + face->center().y - 0.5f * face->size().y;
  const float wallTop = wallBottom + face->size().y;
  EXPECT_NEAR(wallBottom, -GapPieces::kRise, 1e-4f);
  EXPECT_NEAR(wallTop, -CourseKit::kFloorDepth, 1e-4f);  // meets the plateau's underside
  EXPECT_NEAR(ZRange(*face).first, GapPieces::kWallZ, 1e-4f);
  auto* reach = top->GetComponent<BoxCollider>();
  const float reachBottom = top->transform().position().y + reach->center().y - 0.5f * reach->size().y;
  EXPECT_GE(reachBottom, 2.05f);  // a 2 m climber's feet have cleared the edge when its head gets there
  const auto [r0, r1] = ZRange(*reach);
  EXPECT_LT(r0, GapPieces::kWallZ - 0.5f);  // covers a climber pressed against the face
  EXPECT_GT(r1, GapPieces::kWallZ);
}

// The branches are checked in two passes. The first asks whether the lanes are blocked as the
// piece is handed out, so it looks at active branches only; the second checks the build of hidden
// variants' branches as well.
TEST_F(TrackPiecesTest, ElephantAndBullPiecesBlockEveryLaneWithBreakableBranchesAndAnObstacleSlot) {
  for (Animals animal : {Animals::Elephant, Animals::Bull}) {
    SCOPED_TRACE(std::string(AnimalName(animal)));
    GameObject& piece = Piece(animal);
    int activeBranches = 0;
    for (float laneX : CourseKit::kLaneX) {
      bool covered = false;
      for (GameObject* branch : Tagged(piece, "Branch")) {
        // A branch in a switched-off variant blocks nobody, so a lane covered only by such a
        // branch counts as open.
        if (!branch->activeInHierarchy()) continue;
        covered |= std::abs(branch->transform().position().x - laneX) < 1e-3f;
      }
      EXPECT_TRUE(covered) << "lane " << laneX;
    }
    for (GameObject* branch : Tagged(piece, "Branch")) {
      auto* box = branch->GetComponent<BoxCollider>();
      ASSERT_NE(box, nullptr);
      EXPECT_FALSE(box->isTrigger());
      // A capsule of radius 0.5 standing on the floor has its lower cap's centre at 0.5. A box
      // that starts at 0.45 or lower is met by the upright side, not just by the rounded end.
      EXPECT_LE(box->center().y - 0.5f * box->size().y, 0.45f);  // below a capsule's lower cap centre
      ASSERT_GT(branch->transform().childCount(), 0);
      for (engine::Transform* p : branch->transform().children()) {
        auto* hull = p->gameObject().GetComponent<engine::MeshCollider>();
        auto* body = p->gameObject().GetComponent<engine::Rigidbody>();
        ASSERT_NE(hull, nullptr);
        ASSERT_NE(body, nullptr);
        // While the branch is whole its own box does the blocking, so the hulls of its pieces stay
        // off.
        EXPECT_FALSE(hull->enabled());
        // Four points are the fewest that can enclose a volume.
        EXPECT_GE(hull->points().size(), 4u);
        EXPECT_FALSE(body->isKinematic());  // breaking it gives the pieces forces
        // The bodies are not kinematic, so these constraints are what keeps the pieces in place
        // until the branch breaks.
        EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeAll);
      }
      // Adds 1 for an active branch and 0 for a hidden one, so the other variants are checked
      // above without being counted.
      activeBranches += branch->activeInHierarchy();
    }
    EXPECT_EQ(activeBranches, 6);  // the fixed row and the slot's variant 0

    auto slots = Named(piece, "ObstacleSlot");
    ASSERT_EQ(slots.size(), 1u);
    auto* obstacles = slots[0]->GetComponent<ElephantObstacles>();
    ASSERT_NE(obstacles, nullptr);
    EXPECT_FALSE(obstacles->isHunter);
    ASSERT_EQ(obstacles->obstacles.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      // Entry i of the list must be child i of the slot, and only variant 0 starts switched on.
      // Two active variants would stand in the same place.
      EXPECT_EQ(obstacles->obstacles[static_cast<size_t>(i)].get(), &Child(*slots[0], i));
      EXPECT_EQ(obstacles->obstacles[static_cast<size_t>(i)]->activeSelf(), i == 0);
    }
    GameObject& hunters = *obstacles->obstacles[3];
    // Racer order is also lane order: kLaneX is indexed by racer, with the player at 0 and the
    // rivals at 1 and 2.
    const char* names[3] = {"HunterPlace Player", "HunterPlace Enemy1", "HunterPlace Enemy2"};
    for (int racer = 0; racer < 3; ++racer) {
      auto found = Named(hunters, names[racer]);
      ASSERT_EQ(found.size(), 1u) << names[racer];
      EXPECT_NEAR(found[0]->transform().position().x, CourseKit::kLaneX[static_cast<size_t>(racer)], 1e-4f);
    }
  }
  // No other piece has branches.
  for (const GateCase& c : kGates) {
    if (c.animal != Animals::Elephant && c.animal != Animals::Bull) {
      EXPECT_TRUE(Tagged(Piece(c.animal), "Branch").empty()) << AnimalName(c.animal);
    }
  }
}

TEST_F(TrackPiecesTest, AirPiecesHaveRespawnPathsGapFloorsAndGroundAfterTheGap) {
  // Gate and gap floors both carry the "Air" tag, so the loop below sorts them by their box: a
  // trigger is the gate, a solid box is a floor.
  for (Animals animal : {Animals::Bird, Animals::Snake, Animals::Spider}) {
    SCOPED_TRACE(std::string(AnimalName(animal)));
    GameObject& piece = Piece(animal);
    const float length = pieces.Length(animal);
    auto airTagged = Tagged(piece, "Air");
    GameObject* gate = nullptr;
    int floors = 0;
    for (GameObject* o : airTagged) {
      auto* box = o->GetComponent<BoxCollider>();
      ASSERT_NE(box, nullptr);
      if (box->isTrigger()) {
        gate = o;
        continue;
      }
      ++floors;
      // The top face, not the object's position, has to lie kGapDepth below the running level, as
      // that is the face a fallen racer lands on.
      const float top = o->transform().position().y + box->center().y + 0.5f * box->size().y;
      EXPECT_NEAR(top, -CourseKit::kGapDepth, 1e-4f);
      const auto [z0, z1] = ZRange(*box);
      // The floor starts before the gap and ends after it, so a racer that drops right at either
      // edge still lands on it.
      EXPECT_LT(z0, GapPieces::kAirGapStart);
      EXPECT_GT(z1, length - GapPieces::kAirGapEndFromEnd);
    }
    EXPECT_EQ(floors, 3);
    ASSERT_NE(gate, nullptr);
    // The snake paths: child k of the gate is in the lane of racer k, all at one height.
    ASSERT_EQ(gate->transform().childCount(), 3);
    for (int k = 0; k < 3; ++k) {
      const glm::vec3 p = Child(*gate, k).transform().position();
      EXPECT_NEAR(p.x, CourseKit::kLaneX[static_cast<size_t>(k)], 1e-4f);
      EXPECT_NEAR(p.y, GapPieces::kSnakePathHeight, 1e-4f);
    }
    auto respawns = Tagged(piece, "Respawn");
    ASSERT_EQ(respawns.size(), 1u);
    EXPECT_LT(respawns[0]->transform().position().z + 0.5f,
              ZRange(*gate->GetComponent<BoxCollider>()).first);  // a racer put there crosses the air gate again
    EXPECT_EQ(respawns[0]->transform().childCount(), 0);
    bool groundAfterGap = false;
    for (GameObject* g : Tagged(piece, "Ground")) {
      auto* box = g->GetComponent<BoxCollider>();
      // Solid floors may carry the "Ground" tag as well; only triggers can be the gate that ends
      // the flight.
      if (!box || !box->isTrigger()) continue;
      const float z = ZRange(*box).first;
      // The gap ends kAirGapEndFromEnd before the end of the piece, and the gate must begin within
      // 1.5 m after that. For a length of 40 and a distance of 10, that is between 30 and 31.5.
      groundAfterGap |= z > length - GapPieces::kAirGapEndFromEnd && z < length - GapPieces::kAirGapEndFromEnd + 1.5f;
      EXPECT_EQ(g->transform().childCount(), 0);
    }
    EXPECT_TRUE(groundAfterGap);
  }
}

TEST_F(TrackPiecesTest, OnlyTheSharkPieceHasTheDiveRampInThePlayersLane) {
  for (const GateCase& c : kGates) {
    auto dives = Tagged(Piece(c.animal), "DiveShark");
    if (c.animal != Animals::Shark) {
      EXPECT_TRUE(dives.empty()) << AnimalName(c.animal);
      continue;
    }
    ASSERT_EQ(dives.size(), 1u);
    auto* box = dives[0]->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    // Lane 0 is the player's. If the next lane is 2.5 m away, the limit below leaves the trigger a
    // half width of just under 2 m.
    EXPECT_NEAR(dives[0]->transform().position().x, CourseKit::kLaneX[0], 1e-4f);
    // Out of reach of the rivals' capsules (radius 0.5) in the next lanes.
    EXPECT_LT(std::abs(dives[0]->transform().position().x) + 0.5f * box->size().x, CourseKit::kLaneX[2] - 0.5f);
  }
}

TEST_F(TrackPiecesTest, CoinsLieInThePlayersLaneAndNeverWhereLeavingATriggerUndoesASurfaceEffect) {
  int total = 0;
  for (const GateCase& c : kGates) {
    SCOPED_TRACE(std::string(AnimalName(c.animal)));
    GameObject& piece = Piece(c.animal);
    const float length = pieces.Length(c.animal);
    // For the animals ruled out below, a single coin found here is enough to fail.
    for (GameObject* gold : Named(piece, "Gold")) {
      ++total;
      const glm::vec3 p = gold->transform().position();
      EXPECT_NEAR(p.x, CourseKit::kLaneX[0], 1e-4f);
      auto* sphere = gold->GetComponent<engine::SphereCollider>();
      ASSERT_NE(sphere, nullptr);
      EXPECT_TRUE(sphere->isTrigger());
      ASSERT_GT(gold->transform().childCount(), 0);
      // The model and its animator sit on a child, so the animation can move the model while the
      // trigger sphere stays where it is.
      EXPECT_NE(Child(*gold, 0).GetComponent<engine::MeshRenderer>(), nullptr);
      EXPECT_NE(Child(*gold, 0).GetComponent<engine::Animator>(), nullptr);
      // Water (drowning clock), ice (penguin sway), turtle zones (the spin) have none; nor the
      // gaps a snake or spider winds across.
      EXPECT_FALSE(c.animal == Animals::Shark || c.animal == Animals::Duck || c.animal == Animals::Penguin ||
                   c.animal == Animals::Turtle);
      if (c.animal == Animals::Snake || c.animal == Animals::Spider) {
        EXPECT_FALSE(p.z > GapPieces::kAirGapStart && p.z < length - GapPieces::kAirGapEndFromEnd);
      }
      if (c.animal == Animals::Squirrel) {
        // The right-hand side is the far end of the bridge, so the Squirrel's coins start only
        // once it has been crossed.
        EXPECT_GT(p.z, GapPieces::kBridgeStart + GapPieces::BridgeSpan(length));
      }
    }
  }
  // The checks above run only for coins that were found, so without this total a kit that laid
  // none would pass.
  EXPECT_GT(total, 60);
}

}  // namespace
}  // namespace content::test
