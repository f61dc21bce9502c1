/*
 * Builds the two hunters from unit primitives as trees of objects with colliders, kinematic
 * bodies, joints and an animator. BuildBody makes what both share, then JavelinHunter or
 * SwordHunter adds the weapon, the hunter component and the links that component needs. Models,
 * materials and controllers come from the world's Shapes cache, so a second hunter of a kind
 * reuses those of the first. The animation samplers find the moving arm by child index and not by
 * name, so the order in which children are created ties the builders to MakeController.
 */
#include "content/models/HunterModels.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/models/Shapes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "hazards/ActiveRD.h"
#include "hazards/Hunter.h"
#include "hazards/HunterAnim.h"
#include "hazards/SwordHunter.h"
#include "racers/RacerTags.h"

namespace content {

namespace {

using glm::vec3;
using glm::vec4;

constexpr vec4 kSkin{0.78f, 0.55f, 0.38f, 1};
constexpr vec4 kDark{0.16f, 0.11f, 0.08f, 1};
constexpr vec4 kWood{0.55f, 0.36f, 0.18f, 1};
constexpr vec4 kSteel{0.78f, 0.8f, 0.84f, 1};
constexpr vec4 kHorn{0.95f, 0.9f, 0.76f, 1};
constexpr vec4 kFeather{0.95f, 0.3f, 0.15f, 1};

// The values index kOutfits, so both lists must keep the same order: Javelin is 0 and Sword is 1.
enum class Kind { Javelin, Sword };

// The look of each hunter kind.
struct Outfit {
  const char* key;
  vec4 tunic;
  vec4 trim;
};
constexpr Outfit kOutfits[] = {
    {"javelin", {0.28f, 0.55f, 0.2f, 1}, {0.85f, 0.7f, 0.2f, 1}},
    {"sword", {0.72f, 0.16f, 0.14f, 1}, {0.3f, 0.3f, 0.34f, 1}},
};

// Bone places at rest (metres, model space for the hips, else relative to the hips).
constexpr vec3 kHipsAt{0.0f, 0.95f, 0.0f};
constexpr vec3 kHeadAt{0.0f, 0.82f, 0.0f};
constexpr vec3 kShoulderL{-0.3f, 0.62f, 0.0f};
constexpr vec3 kShoulderR{0.3f, 0.62f, 0.0f};
constexpr vec3 kHipL{-0.13f, -0.05f, 0.0f};
constexpr vec3 kHipR{0.13f, -0.05f, 0.0f};
// Distance from shoulder to fist. SwordHunter puts the elbow 0.3 down and the wrist 0.32 further,
// which adds up to the same 0.62 and places the axe in the drawn hand.
constexpr float kArmLength = 0.62f;
// The hips are at 0.95 and a leg starts 0.05 below them, so a leg of 0.9 ends at height 0, on the
// ground.
constexpr float kLegLength = 0.9f;
// Child indexes under the hips, fixed so that the poses reach the arms without a search.
constexpr int kArmRIndex = 2;
constexpr float kJavelinBladeHeight = 1.2f;  // metres the thrown javelin's collider stands up

// A positive angle swings the end of a hanging limb backwards, a negative one forwards: at -70 the
// hand is 0.94 of the arm's length ahead of the shoulder and 0.34 below it.
glm::quat AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), vec3(1, 0, 0)); }

// Eased step from a to b. The slope is zero at both ends, so pieces joined end to end reverse
// without a jerk, and clamping t keeps the result between a and b. From 0 to 150 at t = 0.25 it
// gives 150 * 0.0625 * 2.5, about 23.
float Smooth(float a, float b, float t) {
  t = glm::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t * t * (3.0f - 2.0f * t);
}

// The throwing arm about x: 0 hangs down, 150 is raised behind the head, -70 points ahead.
float ThrowAngle(float u) {
  // 0.5 / 1.4 is about 0.357, so the arm rises for 0.42 s, whips forward in the 0.08 s before the
  // release and returns to 0 over the remaining 0.9 s, ready to loop. With the release at 0.3 of
  // the clip or earlier, the forward stroke would be skipped and the arm would jump.
  const float release = HunterModels::kReleaseTime / HunterModels::kThrowSeconds;
  if (u < 0.3f) return Smooth(0.0f, 150.0f, u / 0.3f);
  if (u < release) return Smooth(150.0f, -70.0f, (u - 0.3f) / (release - 0.3f));
  return Smooth(-70.0f, 0.0f, (u - release) / (1.0f - release));
}

// The axe arm: raised at rest, a fast chop down ahead, then up again.
constexpr float kAxeRaised = 160.0f;
// The chop takes 0.175 s of the 0.5 s clip and the lift 0.325 s. Both ends sit at kAxeRaised, the
// rest angle SwordHunter gives the shoulder, so the swing starts from rest and loops without a
// jump.
float SwingAngle(float u) {
  if (u < 0.35f) return Smooth(kAxeRaised, -60.0f, u / 0.35f);
  return Smooth(-60.0f, kAxeRaised, (u - 0.35f) / 0.65f);
}

// Builds the states of one kind. BuildBody caches the result under the outfit's key, so hunters of
// a kind share it and the samplers must work from the root they are handed, holding nothing of one
// hunter.
std::shared_ptr<const engine::AnimatorController> MakeController(Kind kind) {
  auto c = std::make_shared<engine::AnimatorController>();
  c->AddBool(std::string(hunter_anim::kHunting));
  if (kind == Kind::Sword) c->AddBool(std::string(hunter_anim::kAttack));
  c->AddTrigger(std::string(hunter_anim::kIsStanding));
  // Standing writes nothing: the bones keep the rest pose the builder gave them.
  c->AddState("Stand", engine::AnimationClip("Stand", 1.0f, true));
  // With no sampler, this clip is a wait of half a second; the exit time of 1 then leads on to
  // Stand once it has run through.
  c->AddState("GetUp", engine::AnimationClip("GetUp", 0.5f, false));
  if (kind == Kind::Javelin) {
    engine::AnimationClip clip("Throw", HunterModels::kThrowSeconds, true);
    // ThrowAngle reaches -70 at this same kReleaseTime, which keeps the event at the end of the
    // forward stroke.
    clip.AddEvent(HunterModels::kReleaseTime, std::string(hunter_anim::kReleaseEvent));
    clip.AddEvent(HunterModels::kReloadTime, std::string(hunter_anim::kReloadEvent));
    clip.SetSampler([](engine::Transform& root, float u) {
      // Needs Hips as child 0 of the root with at least three limbs on it; otherwise the pose is
      // left alone.
      if (root.childCount() == 0 || root.GetChild(0).childCount() <= kArmRIndex) return;
      root.GetChild(0).GetChild(kArmRIndex).SetLocalRotation(AboutX(ThrowAngle(u)));
    });
    c->AddState("Throw", std::move(clip));
    c->AddAnyStateTransition("Throw").If(hunter_anim::kHunting);
  } else {
    engine::AnimationClip clip("Swing", HunterModels::kSwingSeconds, true);
    clip.SetSampler([](engine::Transform& root, float u) {
      // Needs Armature as child 1 and ShoulderR as its third child. The sword hunter has no ArmR
      // on its Hips, where index 2 is a leg.
      if (root.childCount() < 2 || root.GetChild(1).childCount() < 3) return;
      root.GetChild(1).GetChild(2).SetLocalRotation(AboutX(SwingAngle(u)));
    });
    c->AddState("Swing", std::move(clip));
    c->AddAnyStateTransition("Swing").If(hunter_anim::kAttack);
  }
  c->AddAnyStateTransition("GetUp").If(hunter_anim::kIsStanding);
  c->AddTransition("GetUp", "Stand").SetExitTime(1.0f);
  return c;
}

// Places the object relative to `parent`. A null model gives a bare joint or marker without a
// renderer, and the material is then ignored.
engine::GameObject& Part(engine::World& world, engine::Transform& parent, const std::string& name, const vec3& at,
                         std::shared_ptr<engine::Model> model, const std::shared_ptr<engine::Material>& material) {
  engine::GameObject& go = world.CreateObject(name, &parent);
  go.transform().SetLocalPosition(at);
  if (model) {
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.SetModel(std::move(model));
    renderer.SetSharedMaterial(material);
    renderer.SetReceiveBlobShadows(false);
  }
  return go;
}

// A limb of the ragdoll: its body (kinematic until knocked over), its collider and its joint
// to `connected` at the limb's own origin.
void Limb(engine::GameObject& limb, engine::Rigidbody* connected, const vec3& twistAxis) {
  // The collider must be on the limb before this call, since the layer goes to the one found here.
  // Without a physics system or a collider this step is skipped and the body is still added.
  if (auto* physics = limb.world().GetSystem<engine::PhysicsWorld>())
    if (auto* collider = limb.GetComponent<engine::Collider>())
      collider->SetLayer(physics->LayerNamed(HunterModels::kRagdollLayer));
  auto& body = limb.AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  // The hips pass null: they are the root of the ragdoll and need no joint.
  if (!connected) return;
  auto& joint = limb.AddComponent<engine::CharacterJoint>();
  joint.SetConnectedBody(connected);
  // Callers pass the direction in which the limb points, up for the head and down for arms and
  // legs, so the twist limit acts around the limb's own length and the swing limit on its leaning
  // away.
  joint.SetAxis(twistAxis);
  joint.SetSwingLimit(50.0f);
  joint.SetTwistLimit(20.0f);
}

// A limb's origin is its upper joint, so the centre goes half a length down: -0.31 for an arm of
// 0.62.
engine::CapsuleCollider& Capsule(engine::GameObject& go, float length, float radius) {
  auto& capsule = go.AddComponent<engine::CapsuleCollider>();
  capsule.SetDirection(1);
  capsule.SetRadius(radius);
  capsule.SetHeight(length);
  capsule.SetCenter({0.0f, -0.5f * length, 0.0f});
  return capsule;
}

struct Models {
  std::shared_ptr<engine::Model> hips, head, arm, leg, javelin;
};

// Each model is built the first time its key is asked for and only looked up after that, so
// calling this again for one model is cheap. The lambdas can capture by reference because
// SharedModel runs them before it returns.
Models MakeModels(Shapes& shapes, Kind kind) {
  const Outfit& o = kOutfits[static_cast<int>(kind)];
  const std::string key = std::string("hunter/") + o.key;
  Models m;
  m.hips = shapes.SharedModel(key + "/hips", [&] {
    auto model = std::make_shared<engine::Model>("Hunter hips");
    model->AddPart(shapes.Box(), {0, 0.32f, 0}, o.tunic, vec3(0), {0.52f, 0.68f, 0.3f});        // tunic
    model->AddPart(shapes.Box(), {0, -0.02f, 0}, o.tunic, vec3(0), {0.5f, 0.26f, 0.32f});       // skirt
    model->AddPart(shapes.Box(), {0, 0.08f, 0}, o.trim, vec3(0), {0.54f, 0.07f, 0.33f});        // belt
    model->AddPart(shapes.Box(), {0, 0.52f, 0.16f}, o.trim, {0, 0, 45}, {0.08f, 0.5f, 0.02f});  // sash
    return model;
  });
  m.head = shapes.SharedModel(key + "/head", [&] {
    auto model = std::make_shared<engine::Model>("Hunter head");
    model->AddPart(shapes.Box(), {0, 0.04f, 0}, kSkin, vec3(0), {0.12f, 0.1f, 0.12f});  // neck
    model->AddPart(shapes.Sphere(), {0, 0.22f, 0}, kSkin, vec3(0), {0.3f, 0.32f, 0.3f});
    model->AddPart(shapes.Box(), {-0.06f, 0.25f, 0.14f}, kDark, vec3(0), {0.04f, 0.05f, 0.03f});  // eyes
    model->AddPart(shapes.Box(), {0.06f, 0.25f, 0.14f}, kDark, vec3(0), {0.04f, 0.05f, 0.03f});
    if (kind == Kind::Javelin) {
      model->AddPart(shapes.Cylinder(), {0, 0.3f, 0}, o.trim, vec3(0), {0.32f, 0.06f, 0.32f});  // head band
      model->AddPart(shapes.Cone(), {0.02f, 0.52f, -0.1f}, kFeather, {-20, 0, 10}, {0.07f, 0.3f, 0.04f});
      model->AddPart(shapes.Cone(), {-0.08f, 0.48f, -0.1f}, kFeather, {-20, 0, 35}, {0.06f, 0.24f, 0.04f});
    } else {
      model->AddPart(shapes.Sphere(), {0, 0.3f, 0}, kSteel, vec3(0), {0.34f, 0.24f, 0.34f});  // helmet
      model->AddPart(shapes.Cone(), {-0.2f, 0.42f, 0}, kHorn, {0, 0, 40}, {0.07f, 0.24f, 0.07f});
      model->AddPart(shapes.Cone(), {0.2f, 0.42f, 0}, kHorn, {0, 0, -40}, {0.07f, 0.24f, 0.07f});
    }
    return model;
  });
  m.arm = shapes.SharedModel(key + "/arm", [&] {
    auto model = std::make_shared<engine::Model>("Hunter arm");
    model->AddPart(shapes.Cylinder(), {0, -0.16f, 0}, o.tunic, vec3(0), {0.13f, 0.32f, 0.13f});  // sleeve
    model->AddPart(shapes.Cylinder(), {0, -0.45f, 0}, kSkin, vec3(0), {0.1f, 0.28f, 0.1f});
    model->AddPart(shapes.Sphere(), {0, -kArmLength, 0}, kSkin, vec3(0), {0.12f, 0.12f, 0.12f});  // hand
    return model;
  });
  m.leg = shapes.SharedModel(key + "/leg", [&] {
    auto model = std::make_shared<engine::Model>("Hunter leg");
    model->AddPart(shapes.Cylinder(), {0, -0.4f, 0}, kSkin, vec3(0), {0.14f, 0.8f, 0.14f});
    model->AddPart(shapes.Box(), {0, -0.86f, 0.05f}, kDark, vec3(0), {0.15f, 0.09f, 0.26f});  // sandal
    return model;
  });
  // One key serves both kinds, as the outfit doesn't change the javelin. It equals the javelin
  // hunter's controller key without a clash, since Shapes keeps models and controllers in separate
  // maps.
  m.javelin = shapes.SharedModel("hunter/javelin", [&] {
    auto model = std::make_shared<engine::Model>("Javelin");
    model->AddPart(shapes.Cylinder(), {0, 0, 0}, kWood, vec3(0), {0.05f, 1.6f, 0.05f});
    model->AddPart(shapes.Cone(), {0, 0.88f, 0}, kSteel, vec3(0), {0.09f, 0.18f, 0.09f});
    model->AddPart(shapes.Cone(), {0, -0.78f, 0}, kFeather, {180, 0, 0}, {0.1f, 0.14f, 0.02f});
    return model;
  });
  return m;
}

std::shared_ptr<engine::Material> BodyMaterial(Shapes& shapes) { return shapes.Plain(); }

std::shared_ptr<engine::Material> DeadMaterial(Shapes& shapes) {
  return shapes.SharedMaterial("hunter/dead", [] {
    return engine::Material::Create("Hunter dead", {0.45f, 0.45f, 0.5f, 1});
  });
}

// Root, trigger, hips and the limbs on them; the sword hunter's right arm hangs under its
// "Armature" instead.
struct Body {
  engine::GameObject* root;
  engine::GameObject* hips;
  // Null for the sword hunter.
  engine::GameObject* armR;
  ActiveRD* ragdoll;
};

// The order of steps counts: the animator must exist before ActiveRD is given it, each collider
// before its Limb call, and the hips' body before the limbs that are jointed to it.
Body BuildBody(engine::World& world, engine::Transform* parent, Kind kind, const char* name) {
  Shapes& shapes = Shapes::Of(world);
  const Models m = MakeModels(shapes, kind);
  const auto material = BodyMaterial(shapes);
  engine::GameObject& root = world.CreateObject(name, parent);
  root.SetTag(std::string(racer_tags::kHunter));
  auto& trigger = root.AddComponent<engine::BoxCollider>();
  trigger.SetTrigger(true);
  trigger.SetSize({1.4f, 2.0f, 0.8f});
  trigger.SetCenter({0.0f, 1.0f, 0.0f});
  root.AddComponent<engine::Animator>(shapes.Controller(std::string("hunter/") + kOutfits[static_cast<int>(kind)].key,
                                                        [kind] { return MakeController(kind); }));

  engine::GameObject& hips = Part(world, root.transform(), "Hips", kHipsAt, m.hips, material);
  auto& hipsBox = hips.AddComponent<engine::BoxCollider>();
  hipsBox.SetSize({0.5f, 0.9f, 0.3f});
  hipsBox.SetCenter({0.0f, 0.25f, 0.0f});
  Limb(hips, nullptr, vec3(0, 1, 0));
  engine::Rigidbody* hipsBody = hips.GetComponent<engine::Rigidbody>();
  hips.GetComponent<engine::MeshRenderer>()->SetCastBlobShadow(true);

  // Head, ArmL and ArmR must stay children 0, 1 and 2 of the hips; a limb created between them
  // would make the throw turn the wrong part.
  engine::GameObject& head = Part(world, hips.transform(), "Head", kHeadAt, m.head, material);
  auto& skull = head.AddComponent<engine::SphereCollider>();
  skull.SetRadius(0.17f);
  skull.SetCenter({0.0f, 0.22f, 0.0f});
  Limb(head, hipsBody, vec3(0, 1, 0));

  engine::GameObject& armL = Part(world, hips.transform(), "ArmL", kShoulderL, m.arm, material);
  Capsule(armL, kArmLength, 0.07f);
  Limb(armL, hipsBody, vec3(0, -1, 0));
  engine::GameObject* armR = nullptr;
  if (kind == Kind::Javelin) {
    armR = &Part(world, hips.transform(), "ArmR", kShoulderR, m.arm, material);
    Capsule(*armR, kArmLength, 0.07f);
    Limb(*armR, hipsBody, vec3(0, -1, 0));
  }
  for (const auto& [legName, at] : {std::pair{"LegL", kHipL}, std::pair{"LegR", kHipR}}) {
    engine::GameObject& leg = Part(world, hips.transform(), legName, at, m.leg, material);
    Capsule(leg, kLegLength, 0.08f);
    Limb(leg, hipsBody, vec3(0, -1, 0));
  }
  auto& ragdoll = root.AddComponent<ActiveRD>();
  ragdoll.m_Animator = root.GetComponent<engine::Animator>();
  ragdoll.HipsTransfrom = hips;
  return {&root, &hips, armR, &ragdoll};
}

}  // namespace

// `hunting` is cast without a range check, so it must be a value of Hunter::Hunting.
engine::GameObject& HunterModels::JavelinHunter(engine::World& world, engine::Transform* parent, int hunting) {
  Shapes& shapes = Shapes::Of(world);
  const Body body = BuildBody(world, parent, Kind::Javelin, "JavelinHunter");
  // The javelin rests in the right hand, pointing ahead and a little up.
  engine::GameObject& held = Part(world, body.armR->transform(), "Javelin", {0.0f, -kArmLength, 0.0f},
                                  MakeModels(shapes, Kind::Javelin).javelin, BodyMaterial(shapes));
  // With the arm hanging, the tip at +y points 0.98 ahead and 0.17 up. As a child of the arm, the
  // javelin turns with it during the throw.
  held.transform().SetLocalRotation(AboutX(80.0f));
  auto& hunter = body.root->AddComponent<Hunter>();
  hunter._Hunting = static_cast<Hunter::Hunting>(hunting);
  hunter.javelinPrefab = JavelinTemplate();
  hunter.initPos = held;
  hunter.deadMaterial = DeadMaterial(shapes);
  hunter._ActiveRD = body.ragdoll;
  return *body.root;
}

engine::GameObject& HunterModels::SwordHunter(engine::World& world, engine::Transform* parent, int hunting) {
  Shapes& shapes = Shapes::Of(world);
  const Body body = BuildBody(world, parent, Kind::Sword, "SwordHunter");
  const Models m = MakeModels(shapes, Kind::Sword);
  const auto material = BodyMaterial(shapes);
  const Outfit& o = kOutfits[static_cast<int>(Kind::Sword)];
  engine::Transform& root = body.root->transform();
  // The axe arm hangs under a chain of its own, reached by a fixed child path.
  engine::GameObject& armature = Part(world, root, "Armature", vec3(0), nullptr, material);
  // `add` runs only when the key is new, so it must not depend on anything that differs between
  // sword hunters.
  const auto piece = [&](const std::string& key, auto add) {
    return shapes.SharedModel("hunter/sword/" + key, [&] {
      auto model = std::make_shared<engine::Model>(key);
      add(*model);
      return model;
    });
  };
  // Children 0 and 1 are fixed points of the chain (the belt's and the quiver's), not drawn.
  Part(world, armature.transform(), "Belt", kHipsAt, nullptr, material);
  Part(world, armature.transform(), "Quiver", kHipsAt, nullptr, material);
  // Armature sits at the root's origin and not at the hips, so their height is added: 0.95 + 0.62
  // puts this shoulder at 1.57, level with the left one. It must come third, after Belt and
  // Quiver, for the swing to find it.
  engine::GameObject& shoulder = Part(world, armature.transform(), "ShoulderR", kHipsAt + kShoulderR, m.arm, material);
  shoulder.transform().SetLocalRotation(AboutX(kAxeRaised));
  Capsule(shoulder, kArmLength, 0.07f);
  // Jointed to the hips without being their child. The pieces below get no body of their own and
  // follow the shoulder, axe included.
  Limb(shoulder, body.hips->GetComponent<engine::Rigidbody>(), vec3(0, -1, 0));
  engine::GameObject& upper = Part(world, shoulder.transform(), "UpperArmR", vec3(0), nullptr, material);
  engine::GameObject& elbow = Part(world, upper.transform(), "ElbowR", {0, -0.3f, 0}, nullptr, material);
  Part(world, elbow.transform(), "Bracer", vec3(0),
       piece("bracer",
             [&](engine::Model& model) {
               model.AddPart(shapes.Cylinder(), {0, -0.12f, 0}, o.trim, vec3(0), {0.12f, 0.08f, 0.12f});
             }),
       material);
  // Not drawn, but it keeps ForearmR at index 2 of the elbow, as the child path to the blade
  // requires.
  Part(world, elbow.transform(), "Band", vec3(0), nullptr, material);
  engine::GameObject& forearm = Part(world, elbow.transform(), "ForearmR", vec3(0), nullptr, material);
  engine::GameObject& wrist = Part(world, forearm.transform(), "WristR", {0, -0.32f, 0}, nullptr, material);
  engine::GameObject& hand = Part(world, wrist.transform(), "HandR", vec3(0), nullptr, material);
  // The haft runs ahead of the fist; the blade sits at its far end.
  engine::GameObject& haft =
      Part(world, hand.transform(), "Haft", vec3(0),
           piece("haft",
                 [&](engine::Model& model) {
                   model.AddPart(shapes.Cylinder(), {0, -0.35f, 0}, kWood, vec3(0), {0.06f, 0.8f, 0.06f});
                 }),
           material);
  engine::GameObject& blade =
      Part(world, haft.transform(), "Blade", {0, -0.7f, 0},
           piece("blade",
                 [&](engine::Model& model) {
                   model.AddPart(shapes.Wedge(), {0, 0, 0.14f}, kSteel, {90, 0, 0}, {0.05f, 0.3f, 0.36f});
                 }),
           material);
  blade.SetTag(std::string(racer_tags::kAxe));
  auto& edge = blade.AddComponent<engine::BoxCollider>();
  edge.SetTrigger(true);
  // Much larger than the drawn blade, 0.6 wide against 0.05, so the axe touches a racer before the
  // steel visibly does.
  edge.SetSize({0.6f, 0.6f, 0.8f});
  edge.SetCenter({0.0f, 0.0f, 0.15f});
  // The leading :: is needed because plain SwordHunter names this member function here.
  auto& hunter = body.root->AddComponent<::SwordHunter>();
  hunter._Hunting = static_cast<::SwordHunter::Hunting>(hunting);
  hunter.deadMaterial = DeadMaterial(shapes);
  hunter._ActiveRD = body.ragdoll;
  return *body.root;
}

// The lambda captures nothing and takes its world when it runs, so the template doesn't depend on
// the hunter that holds it.
engine::Template HunterModels::JavelinTemplate() {
  return engine::Template(std::string(racer_tags::kJavelin), [](engine::World& world) -> engine::GameObject& {
    Shapes& shapes = Shapes::Of(world);
    engine::GameObject& javelin = world.CreateObject(std::string(racer_tags::kJavelin));
    javelin.SetTag(std::string(racer_tags::kJavelin));
    auto& renderer = javelin.AddComponent<engine::MeshRenderer>();
    renderer.SetModel(MakeModels(shapes, Kind::Javelin).javelin);
    renderer.SetSharedMaterial(shapes.Plain());
    // Thrown turned -90 degrees about x, so local z is world up. The box rises from the shaft as
    // an upright blade: a racer running onto a javelin lying at its feet meets a wall, not a ramp
    // that would toss it into the air before the javelin drops.
    auto& box = javelin.AddComponent<engine::BoxCollider>();
    box.SetSize({0.12f, 1.6f, kJavelinBladeHeight});
    // With a height of 1.2 the centre is at 0.54 and the box spans -0.06 to 1.14 along local z,
    // starting just under the shaft's axis.
    box.SetCenter({0.0f, 0.0f, 0.5f * kJavelinBladeHeight - 0.06f});
    javelin.AddComponent<engine::Rigidbody>().SetKinematic(true);
    return javelin;
  });
}

}  // namespace content
