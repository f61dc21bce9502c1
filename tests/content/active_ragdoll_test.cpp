// The active ragdoll of a hunter model: in, out, and the blend back to animation.
#include <gtest/gtest.h>

#include "content/models/HunterModels.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenManager.h"
#include "hazards/ActiveRD.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class ActiveRagdollTest : public ::testing::Test {
 protected:
  ActiveRagdollTest() {
    world.AddSystem<engine::PhysicsWorld>();
    world.AddSystem<engine::TweenManager>();
    world.AddSystem<engine::AnimatorSystem>();
    holder = &world.CreateObject("Place");
    holder->transform().SetPosition({0.0f, 0.0f, 5.0f});
    // A javelin hunter that hunts no one in the scene (no game controller).
    root = &content::HunterModels::JavelinHunter(world, &holder->transform(), 0);
    ragdoll = root->GetComponent<ActiveRD>();
    Frames(1);
  }

  void Floor(float top) {
    engine::GameObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition({0.0f, top - 0.5f, 0.0f});
    floor.AddComponent<engine::BoxCollider>().SetSize({40.0f, 1.0f, 80.0f});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  glm::vec3 Hips() const { return ragdoll->HipsTransfrom->transform().position(); }
  bool LimbsSimulated(bool simulated) const {
    for (const RigidComponent& limb : ragdoll->_rigidbodys) {
      const auto* collider = limb.RigidBody->gameObject().GetComponent<engine::Collider>();
      if (limb.RigidBody->isKinematic() == simulated || (collider && collider->enabled() != simulated)) return false;
    }
    return true;
  }

  engine::World world{3};
  engine::GameObject* holder = nullptr;
  engine::GameObject* root = nullptr;
  ActiveRD* ragdoll = nullptr;
};

TEST_F(ActiveRagdollTest, SetUpCollectsTheLimbsBelowTheRootAndEveryTransformAndStartsAnimated) {
  EXPECT_EQ(ragdoll->State, ActiveState::IsAnimated);
  EXPECT_EQ(ragdoll->_rigidbodys.size(), 6u);  // hips, head, two arms, two legs
  EXPECT_EQ(ragdoll->_transforms.front().Bone.get(), root);
  EXPECT_TRUE(LimbsSimulated(false));
  for (const RigidComponent& limb : ragdoll->_rigidbodys)
    EXPECT_EQ(static_cast<bool>(limb.Joint), limb.RigidBody->gameObject().name() != "Hips");
}

TEST_F(ActiveRagdollTest, RagdollOutDoesNothingUnlessTheRagdollIsIn) {
  for (ActiveState state :
       {ActiveState::IsAnimated, ActiveState::BlendToAnimation, ActiveState::WaitForStablePosition}) {
    ragdoll->State = state;
    ragdoll->RagdollOut();
    EXPECT_EQ(ragdoll->State, state);
  }
}

TEST_F(ActiveRagdollTest, RagdollInDetachesAndThrowsEveryLimbTheTurtleFlagSideways) {
  ragdoll->RagdollIn({0.0f, 0.0f, 1.0f}, 10.0f, false);
  EXPECT_EQ(ragdoll->State, ActiveState::IsActivated);
  EXPECT_EQ(root->transform().parent(), nullptr);
  EXPECT_FLOAT_EQ(root->transform().position().z, 5.0f);  // kept its world place
  EXPECT_FALSE(ragdoll->m_Animator->enabled());
  EXPECT_TRUE(LimbsSimulated(true));
  for (const RigidComponent& limb : ragdoll->_rigidbodys) {
    const glm::vec3 v = limb.RigidBody->velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.y, 10.0f, 1e-4f);
    EXPECT_NEAR(v.z, 10.0f, 1e-4f);
  }

  engine::GameObject& other = content::HunterModels::JavelinHunter(world, nullptr, 0);
  ActiveRD& turtleKnocked = *other.GetComponent<ActiveRD>();
  Frames(1);
  turtleKnocked.RagdollIn({0.0f, 0.0f, 1.0f}, 10.0f, true);
  int right = 0;
  for (const RigidComponent& limb : turtleKnocked._rigidbodys) {
    const glm::vec3 v = limb.RigidBody->velocity();
    EXPECT_NEAR(std::abs(v.x), 20.0f, 1e-4f);
    EXPECT_NEAR(v.y, 5.0f, 1e-4f);
    EXPECT_NEAR(v.z, 10.0f, 1e-4f);
    if (v.x > 0.0f) ++right;
  }
  EXPECT_GT(right, 0);  // with six limbs both sides come up for this seed
  EXPECT_LT(right, 6);
}

// Knocked over onto a floor 0.3 m up, the ragdoll settles; told to get up it stands on the floor
// under its hips and blends back over half a second.
TEST_F(ActiveRagdollTest, GetsUpOnTheFloorUnderItsHipsAndBlendsBackInHalfASecond) {
  Floor(0.3f);
  ragdoll->RagdollIn({0.0f, 0.0f, 1.0f}, 3.0f, false);
  for (int i = 0; i < 150; ++i) Frames(1);
  const glm::vec3 fallenHips = Hips();
  ASSERT_GT(fallenHips.z, 5.5f);  // thrown forward

  ragdoll->RagdollOut();
  EXPECT_EQ(ragdoll->State, ActiveState::WaitForStablePosition);
  Frames(1);
  ASSERT_EQ(ragdoll->State, ActiveState::BlendToAnimation);
  // The root stands on the floor (never on its own legs) right under where the hips lay; the
  // floor is found by a ray, and Bullet's ray test against a box is good to a few millimetres.
  EXPECT_NEAR(root->transform().position().y, 0.3f, 3e-3f);
  EXPECT_NEAR(root->transform().position().x, fallenHips.x, 1e-3f);
  EXPECT_NEAR(root->transform().position().z, fallenHips.z, 1e-3f);
  EXPECT_TRUE(ragdoll->m_Animator->enabled());
  EXPECT_TRUE(LimbsSimulated(false));

  // Game time stopped: the blend holds.
  world.SetTimeScale(0.0f);
  const float before = ragdoll->_ragdollingEndTime;
  Frames(60);
  EXPECT_EQ(ragdoll->State, ActiveState::BlendToAnimation);
  EXPECT_FLOAT_EQ(ragdoll->_ragdollingEndTime, before);
  world.SetTimeScale(1.0f);
  Frames(20);  // a third of a second
  EXPECT_EQ(ragdoll->State, ActiveState::BlendToAnimation);
  Frames(12);
  EXPECT_EQ(ragdoll->State, ActiveState::IsAnimated);
}

TEST_F(ActiveRagdollTest, OverEmptySpaceTheRootKeepsItsHeightOffsetToTheHips) {
  ragdoll->RagdollIn({0.0f, 0.0f, 1.0f}, 1.0f, false);
  Frames(20);
  const glm::vec3 hips = Hips();
  ragdoll->GetUp();
  EXPECT_NEAR(root->transform().position().y, hips.y, 1e-3f);
  EXPECT_NEAR(Hips().y, hips.y, 1e-3f);  // the hips stay where they were
}

}  // namespace
