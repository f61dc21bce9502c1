// The animal models: one per form, told apart by shape and colour, feet on the ground, facing
// +z, with the animators and colliders the racers' rules reach for.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/models/AnimalModels.h"
#include "content/models/AnimalRigs.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "racers/AnimalNames.h"
#include "racers/Character.h"
#include "racers/FormTuningTable.h"
#include "tests/content/ContentFixture.h"

namespace content::test {
namespace {

using engine::GameObject;

// The box of every part of every renderer under `root`, in world space.
engine::Bounds WorldBounds(GameObject& root) {
  engine::Bounds box;
  Walk(root, [&](GameObject& o) {
    // Objects without a renderer are skipped, but the walk still goes on to their children.
    if (auto* r = o.GetComponent<engine::MeshRenderer>()) box.Encapsulate(r->worldBounds());
  });
  return box;
}

// The colour of the model's biggest part: what the form looks like from afar.
glm::vec4 MainColour(GameObject& root) {
  glm::vec4 colour(0.0f);
  // Starts below zero so that even a flat part, whose volume is 0, is taken over nothing. On a tie
  // the earlier part wins, and a model without parts yields the zero colour.
  float biggest = -1.0f;
  Walk(root, [&](GameObject& o) {
    auto* r = o.GetComponent<engine::MeshRenderer>();
    if (!r || !r->model()) return;
    for (const auto& part : r->model()->parts()) {
      // The determinant of the 3x3 part is the product of the scales along the chain: 2 by 1 by
      // 0.5 gives 1. Rotation does not change it, and the absolute value keeps mirrored parts,
      // whose determinant is negative, in the running. It ranks parts by scale alone and does not
      // look at the mesh.
      const float volume = std::abs(glm::determinant(glm::mat3(o.transform().localToWorldMatrix() * part.local)));
      if (volume > biggest) biggest = volume, colour = part.color;
    }
  });
  return colour;
}

// The animator whose "Dead" shows the death pose: the first child's for the Spider and the
// Snake, the model's own otherwise.
engine::Animator* DeathAnimator(GameObject& model, Animals animal) {
  if (animal == Animals::Spider || animal == Animals::Snake) return Child(model, 0).GetComponent<engine::Animator>();
  return model.GetComponent<engine::Animator>();
}

class AnimalModelsTest : public ContentTest {};

// Each model is measured straight after Build, before a frame lets the animators pose it. Earlier
// models stay in the world at no cost to the measurement, because WorldBounds walks this model's
// tree alone.
TEST_F(AnimalModelsTest, EveryFormStandsOnTheGroundAtASizeOfItsOwnWithAnAnimatorOfEveryParameter) {
  for (int i = 0; i < kAnimalCount; ++i) {
    const auto animal = static_cast<Animals>(i);
    SCOPED_TRACE(std::string(AnimalName(animal)));
    GameObject& model = AnimalModels::Build(world, animal);
    EXPECT_EQ(model.name(), AnimalName(animal));
    const engine::Bounds box = WorldBounds(model);
    EXPECT_NEAR(box.min.y, 0.0f, 0.03f);
    EXPECT_GE(box.size().y, 0.4f);
    EXPECT_LE(box.size().y, 2.3f);
    EXPECT_LE(std::max(box.size().x, box.size().z), 3.5f);
    auto* animator = model.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    for (std::string_view p : AnimalModels::kParameters) EXPECT_TRUE(animator->HasParameter(p)) << p;
    ASSERT_NE(DeathAnimator(model, animal), nullptr);
    EXPECT_TRUE(DeathAnimator(model, animal)->HasParameter("Dead"));
  }
  EXPECT_EQ(Errors(), 0) << LogText();
}

TEST_F(AnimalModelsTest, EveryFormFacesForwardAndWearsItsOwnColour) {
  const auto forms = FormTuningTable::Load();
  ASSERT_TRUE(forms);
  std::vector<glm::vec4> colours;
  for (int i = 0; i < kAnimalCount; ++i) {
    const auto animal = static_cast<Animals>(i);
    SCOPED_TRACE(std::string(AnimalName(animal)));
    const Rig& rig = AnimalRigs::Of(animal);
    glm::vec3 head(0.0f);
    int n = 0;
    // Averages the z of the head's pieces, so one piece set far back does not decide: pieces at
    // 0.6 and 1.0 give 0.8, which must lie ahead of the body's pivot.
    for (const RigPiece& p : rig.pieces)
      if (p.bone == Bone::Head) head += p.at, ++n;
    // Also guards the division by n below.
    ASSERT_GT(n, 0);
    EXPECT_GT(head.z / static_cast<float>(n), rig.pivot[static_cast<size_t>(Bone::Body)].z);  // the head leads
    GameObject& model = AnimalModels::Build(world, animal);
    const glm::vec4 colour = MainColour(model);
    // Holds only while the model's biggest part wears the body colour, so enlarging a part of
    // another colour breaks it.
    EXPECT_EQ(colour, (*forms)[animal].bodyColor);
    // Compares with the forms built so far, which covers each pair once by the end of the loop.
    // Alpha is left out of the distance.
    for (size_t k = 0; k < colours.size(); ++k)
      EXPECT_GT(glm::length(glm::vec3(colour - colours[k])), 0.05f)
          << "too close to " << AnimalName(static_cast<Animals>(k));
    colours.push_back(colour);
  }
}

TEST_F(AnimalModelsTest, TheRulesFindTheSnakesColliderTheSpidersFirstChildAndTheSixDucks) {
  GameObject& snake = AnimalModels::Build(world, Animals::Snake);
  // Looked up on the model's root object, so a collider moved to a child would not be found.
  auto* capsule = snake.GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_FALSE(capsule->isTrigger());
  EXPECT_TRUE(capsule->enabled());
  // Inside a racer's capsule (radius 0.5 from the feet to 2 m), so it adds no edge of its own.
  EXPECT_LE(capsule->radius(), 0.5f);
  // Half the height is compared, so the capsule may be up to 1 m long.
  EXPECT_LE(0.5f * capsule->height(), 0.5f);

  GameObject& spider = AnimalModels::Build(world, Animals::Spider);
  ASSERT_GT(spider.transform().childCount(), 0);
  EXPECT_NE(Child(spider, 0).GetComponent<engine::Animator>(), nullptr);
  // The two must be separate animators: DeathAnimator takes the child's for the Spider, while the
  // parameter checks above read the model's own.
  EXPECT_NE(Child(spider, 0).GetComponent<engine::Animator>(), spider.GetComponent<engine::Animator>());

  GameObject& ducks = AnimalModels::Build(world, Animals::Duck);
  // At least, not exactly: further children are allowed, but the ducks must come first because
  // they are reached by index.
  ASSERT_GE(ducks.transform().childCount(), AnimalModels::kDuckCount);
  // Larger than any real position, so the first duck passes; after that z must fall strictly, as
  // in 0, -0.5, -1.
  float lastZ = 1e9f;
  for (int i = 0; i < AnimalModels::kDuckCount; ++i) {
    GameObject& duck = Child(ducks, i);
    auto* animator = duck.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << i;
    EXPECT_TRUE(animator->HasParameter("Swimming"));
    EXPECT_FLOAT_EQ(duck.transform().localPosition().x, 0.0f);  // paddling moves them to x 0.7 and back
    EXPECT_LT(duck.transform().localPosition().z, lastZ);       // in a row, the mother first
    lastZ = duck.transform().localPosition().z;
  }
}

TEST_F(AnimalModelsTest, AnimatorsPoseTheJointsForRunningAndFallOverWhenDead) {
  GameObject& leopard = AnimalModels::Build(world, Animals::Leopard);
  std::vector<glm::quat> rest;
  // Walk visits an unchanged tree in the same order each time, so the n-th rotation stored here
  // belongs to the n-th object of the second walk below. Adding or removing objects in between
  // would break that pairing.
  Walk(leopard, [&](GameObject& o) { rest.push_back(o.transform().localRotation()); });
  Frames(10);
  int moved = 0, k = 0;
  // Each comparison adds 1 for a joint whose rotation is no longer exactly the stored one.
  Walk(leopard, [&](GameObject& o) { moved += o.transform().localRotation() != rest[static_cast<size_t>(k++)]; });
  EXPECT_GE(moved, 4);  // the legs swing
  EXPECT_EQ(leopard.GetComponent<engine::Animator>()->currentStateName(), "Run");

  const float standing = WorldBounds(leopard).size().y;
  leopard.GetComponent<engine::Animator>()->SetBool("Dead", true);
  // A full second, so the fall is measured once it has played out and not halfway. A model 1.5 m
  // tall must then measure less than 1.2 m.
  Frames(60);
  EXPECT_EQ(leopard.GetComponent<engine::Animator>()->currentStateName(), "Dead");
  const engine::Bounds lying = WorldBounds(leopard);
  EXPECT_LT(lying.size().y, 0.8f * standing);  // on its side
  EXPECT_NEAR(lying.min.y, 0.0f, 0.25f);       // still on the ground

  // "Dead" on the flock's own animator reaches every duck.
  GameObject& ducks = AnimalModels::Build(world, Animals::Duck);
  ducks.GetComponent<engine::Animator>()->SetBool("Dead", true);
  // The flag is set on the parent alone; a few frames must pass before it is read from the ducks.
  Frames(3);
  for (int i = 0; i < AnimalModels::kDuckCount; ++i)
    EXPECT_TRUE(Child(ducks, i).GetComponent<engine::Animator>()->GetBool("Dead")) << i;

  // The turtle hides in its shell: head and legs shrink away.
  GameObject& turtle = AnimalModels::Build(world, Animals::Turtle);
  // Measured along z, the way the model faces, since that is where the head sticks out.
  const float width = WorldBounds(turtle).size().z;
  turtle.GetComponent<engine::Animator>()->SetBool("Hide", true);
  Frames(30);
  EXPECT_EQ(turtle.GetComponent<engine::Animator>()->currentStateName(), "Hide");
  EXPECT_LT(WorldBounds(turtle).size().z, width - 0.2f);
  EXPECT_EQ(Errors(), 0) << LogText();
}

// The flags are never reset between steps, so each row is judged together with all that the rows
// before it left on.
TEST_F(AnimalModelsTest, StatesFollowTheirPriority) {
  GameObject& gorilla = AnimalModels::Build(world, Animals::Gorilla);
  auto* a = gorilla.GetComponent<engine::Animator>();
  struct Step {
    const char* set;
    bool value;
    const char* state;
  };
  // Once Swing and Swimming are both on, Swing wins; clearing it uncovers Swim, and Dead covers
  // Swim in turn until it is cleared. Run appears in the sixth row without any row setting
  // Running, so that flag must be on from the start. Idle hides it, and with Running and Idle both
  // off Slide is left. Reordering the rows changes the expected states.
  const Step steps[] = {{"Swing", true, "Swing"}, {"Swimming", true, "Swing"}, {"Swing", false, "Swim"},
                        {"Dead", true, "Dead"},   {"Dead", false, "Swim"},     {"Swimming", false, "Run"},
                        {"Idle", true, "Idle"},   {"Running", false, "Idle"},  {"Idle", false, "Slide"}};
  for (const Step& s : steps) {
    a->SetBool(s.set, s.value);
    Frames(2);
    EXPECT_EQ(a->currentStateName(), s.state) << s.set << " = " << s.value;
  }
}

// A racer that stands still: only its forms matter here.
class StandingRacer final : public Character {
  void Move() override {}
};

// Idle is set on the racer's own animator and must arrive at the animators of the form that
// activeCreatureIndex selects in _Creatures. The test follows it to the shown flock, checks that
// the hidden leopard is passed over, then switches forms.
TEST_F(AnimalModelsTest, TheRacersAnimatorHandsItsIdleToTheShownForm) {
  GameObject& racer = world.CreateObject("Racer");
  auto& main = racer.AddComponent<engine::Animator>(AnimalModels::RacerController(world));
  GameObject& leopard = AnimalModels::Build(world, Animals::Leopard, &racer.transform());
  GameObject& ducks = AnimalModels::Build(world, Animals::Duck, &racer.transform());
  auto& character = racer.AddComponent<StandingRacer>();
  // Sized for every animal because the entries are indexed by AnimalIndex; the two filled in below
  // are the ones the test uses.
  character._Creatures.resize(kAnimalCount);
  character._Creatures[static_cast<size_t>(AnimalIndex(Animals::Leopard))].animalGameObject = leopard;
  character._Creatures[static_cast<size_t>(AnimalIndex(Animals::Duck))].animalGameObject = ducks;
  character.activeCreatureIndex = AnimalIndex(Animals::Duck);
  auto idleOf = [](GameObject& model) { return model.GetComponent<engine::Animator>()->GetBool("Idle"); };

  Frames(2);
  // Nothing has set Idle yet, so this is the starting state. The duck at index 3 stands for the
  // flock: the flag must get past the flock's own animator to the single birds.
  EXPECT_TRUE(idleOf(Child(ducks, 3)));
  const bool hiddenAtStart = idleOf(leopard);
  main.SetBool("Idle", false);
  Frames(2);
  EXPECT_FALSE(idleOf(Child(ducks, 3))) << "every duck of the shown form runs";
  Frames(2);
  // Set to the opposite of what the leopard holds, so a wrong hand-over would show. If the leopard
  // started with false, the racer now says true and the leopard must still say false.
  main.SetBool("Idle", !hiddenAtStart);
  Frames(2);
  EXPECT_EQ(idleOf(leopard), hiddenAtStart) << "a hidden form is left alone";
  main.SetBool("Idle", false);

  // No frame runs between clearing Idle and this switch, so the leopard was still hidden when the
  // flag changed. It must pick up the racer's current value once it is shown, not just later
  // changes.
  character.activeCreatureIndex = AnimalIndex(Animals::Leopard);  // switched in
  Frames(2);
  EXPECT_FALSE(idleOf(leopard));
  EXPECT_EQ(leopard.GetComponent<engine::Animator>()->currentStateName(), "Run");
  main.SetBool("Idle", true);
  Frames(2);
  EXPECT_TRUE(idleOf(leopard));
}

}  // namespace
}  // namespace content::test
