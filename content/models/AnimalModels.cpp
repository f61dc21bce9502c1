#include "content/models/AnimalModels.h"

#include <string>
#include <vector>

#include "content/models/AnimalPoses.h"
#include "content/models/AnimalRigs.h"
#include "content/models/Shapes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "racers/AnimalNames.h"
#include "racers/Character.h"
#include "racers/RacerTags.h"

namespace content {

namespace {

using engine::AnimatorController;

// The states in priority order: a state is taken while its boolean is set and no earlier
// state's is. Idle comes before running; without "Running" a model slides on its belly.
struct StateRule {
  AnimalState state;
  std::string_view parameter;  // empty: none of its own
};
constexpr StateRule kRules[] = {
    {AnimalState::Dead, racer_anim::kDead},      {AnimalState::Hide, racer_anim::kHide},
    {AnimalState::Dive, racer_anim::kDive},      {AnimalState::Climb, racer_anim::kClimbing},
    {AnimalState::Swing, racer_anim::kSwing},    {AnimalState::Swim, racer_anim::kSwimming},
    {AnimalState::Idle, racer_anim::kIdle},      {AnimalState::Run, racer_anim::kRunning},
    {AnimalState::Slide, ""},
};

glm::vec4 TintColor(Tint tint, const FormTuning& form) {
  switch (tint) {
    case Tint::Body: return form.bodyColor;
    case Tint::Accent: return form.accentColor;
    case Tint::Light: return glm::mix(form.bodyColor, glm::vec4(1.0f), 0.55f);
    case Tint::Dark: return {0.07f, 0.07f, 0.09f, 1.0f};
    case Tint::White: return {0.97f, 0.97f, 0.97f, 1.0f};
    case Tint::Pink: return {1.0f, 0.62f, 0.68f, 1.0f};
    case Tint::Horn: return {0.96f, 0.92f, 0.8f, 1.0f};
    case Tint::Orange: return {1.0f, 0.55f, 0.1f, 1.0f};
    case Tint::Red: return {0.9f, 0.12f, 0.12f, 1.0f};
  }
  return form.bodyColor;
}

const std::shared_ptr<engine::Mesh>& MeshOf(const Shapes& shapes, Prim prim) {
  switch (prim) {
    case Prim::Box: return shapes.Box();
    case Prim::Sphere: return shapes.Sphere();
    case Prim::Cylinder: return shapes.Cylinder();
    case Prim::Cone: return shapes.Cone();
    case Prim::Pyramid: return shapes.Pyramid();
    case Prim::Wedge: return shapes.Wedge();
  }
  return shapes.Box();
}

constexpr const char* kBoneNames[kBoneCount] = {"Body", "Head", "LegFL", "LegFR", "LegBL", "LegBR",
                                                "ArmL", "ArmR", "Tail",  "WingL", "WingR"};

// What an animator of a model does with its clips' time.
enum class Role {
  Pose,   // poses the "Rig": its own object's child of that name, or its own object if so named
  Inert,  // holds the parameters only (a model whose rig has an animator of its own)
  Flock,  // hands "Dead" to the animators of its children (the duck flock)
};

engine::AnimationClip::Sampler MakeSampler(const Rig* rig, AnimalState state, Role role) {
  switch (role) {
    case Role::Pose:
      return [rig, state](engine::Transform& root, float t) {
        // Skeleton makes the "Rig" the owner's first child: look there before searching.
        engine::Transform* skeleton = nullptr;
        if (root.gameObject().name() == "Rig")
          skeleton = &root;
        else if (root.childCount() > 0 && root.GetChild(0).gameObject().name() == "Rig")
          skeleton = &root.GetChild(0);
        else
          skeleton = root.Find("Rig");
        if (skeleton) AnimalPoses::Apply(*rig, state, t, *skeleton);
      };
    case Role::Flock:
      return [state](engine::Transform& root, float) {
        for (engine::Transform* child : root.children())
          if (auto* animator = child->gameObject().GetComponent<engine::Animator>())
            animator->SetBool(racer_anim::kDead, state == AnimalState::Dead);
      };
    case Role::Inert: break;
  }
  return {};
}

std::shared_ptr<const AnimatorController> MakeController(const Rig& rig, Role role) {
  auto controller = std::make_shared<AnimatorController>();
  for (std::string_view name : AnimalModels::kParameters) controller->AddBool(std::string(name), name == racer_anim::kRunning);
  // Run first: the default state.
  for (AnimalState state :
       {AnimalState::Run, AnimalState::Idle, AnimalState::Slide, AnimalState::Swim, AnimalState::Swing,
        AnimalState::Climb, AnimalState::Dive, AnimalState::Hide, AnimalState::Dead}) {
    const AnimalClipInfo& info = AnimalPoses::Clip(state);
    engine::AnimationClip clip(std::string(info.name), info.length, info.loop);
    if (auto sampler = MakeSampler(&rig, state, role)) clip.SetSampler(std::move(sampler));
    controller->AddState(std::string(info.name), std::move(clip));
  }
  for (size_t i = 0; i < std::size(kRules); ++i) {
    engine::AnimatorTransition& to = controller->AddAnyStateTransition(AnimalPoses::Clip(kRules[i].state).name);
    for (size_t earlier = 0; earlier < i; ++earlier)
      if (!kRules[earlier].parameter.empty()) to.IfNot(kRules[earlier].parameter);
    if (!kRules[i].parameter.empty()) to.If(kRules[i].parameter);
  }
  return controller;
}

engine::Animator& Animate(engine::GameObject& object, Shapes& shapes, Animals animal, Role role) {
  static constexpr const char* kRoleKeys[] = {"", "/inert", "/flock"};
  const std::string key = "animal/" + std::string(AnimalName(animal)) + kRoleKeys[static_cast<int>(role)];
  auto controller = shapes.Controller(key, [&] { return MakeController(AnimalRigs::Of(animal), role); });
  engine::Animator& animator = object.AddComponent<engine::Animator>(std::move(controller));
  // A pose is only looked at: unseen (a headless run sees nothing), the states play on unposed.
  if (role == Role::Pose) animator.SetCullingMode(engine::AnimatorCullingMode::CullUpdateTransforms);
  return animator;
}

// The drawn parts of one joint (or one wave piece when `wave` ≥ 0), placed about the joint's
// pivot; shared by every model of the animal. A `paintable` one is white where the coat is and
// draws its other slot-0 parts with slot kAccentSlot, so that a picture on slot 0 paints the coat
// alone.
std::shared_ptr<engine::Model> JointModel(Shapes& shapes, Animals animal, Bone bone, int wave, bool paintable = false) {
  const std::string name(AnimalName(animal));
  const std::string key = "animal/" + name + "/" +
                          (wave >= 0 ? "wave/" + std::to_string(wave) : kBoneNames[static_cast<size_t>(bone)]) +
                          (paintable ? "/paintable" : "");
  return shapes.SharedModel(key, [&] {
    const Rig& rig = AnimalRigs::Of(animal);
    const FormTuning& form = shapes.Form(animal);
    auto model = std::make_shared<engine::Model>(key);
    const auto add = [&](const RigPiece& p, const glm::vec3& origin) {
      const bool coat = p.tint == Tint::Body;
      const glm::vec4 color = paintable && coat ? glm::vec4(1.0f) : TintColor(p.tint, form);
      const int slot = paintable && !coat && p.slot == 0 ? AnimalModels::kAccentSlot : p.slot;
      model->AddPart(MeshOf(shapes, p.prim), p.at - origin, color, engine::QuatToEuler(p.rotation), p.size, slot);
    };
    if (wave >= 0) {
      const RigPiece& p = rig.pieces[static_cast<size_t>(wave)];
      add(p, p.at);
    } else {
      for (const RigPiece& p : rig.pieces)
        if (!p.wave && p.bone == bone) add(p, rig.pivot[static_cast<size_t>(bone)]);
    }
    return model;
  });
}

engine::MeshRenderer& Draw(engine::GameObject& object, Shapes& shapes, Animals animal,
                           std::shared_ptr<engine::Model> model) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetModel(std::move(model));
  if (animal == Animals::Monkey)
    renderer.SetSharedMaterials({shapes.AnimalMaterial(animal, 0), shapes.AnimalMaterial(animal, 1)});
  else
    renderer.SetSharedMaterial(shapes.AnimalMaterial(animal, 0));
  renderer.SetReceiveBlobShadows(false);
  return renderer;
}

// The joint objects of `animal` under `owner`: "Rig", its Body, then Body's limbs and wave
// pieces, in the rest pose.
engine::GameObject& Skeleton(engine::World& world, engine::GameObject& owner, Shapes& shapes, Animals animal) {
  const Rig& rig = AnimalRigs::Of(animal);
  engine::GameObject& skeleton = world.CreateObject("Rig", &owner.transform());
  engine::GameObject& body = world.CreateObject("Body", &skeleton.transform());
  Draw(body, shapes, animal, JointModel(shapes, animal, Bone::Body, -1)).SetCastBlobShadow(true);
  for (Bone bone : rig.limbs)
    Draw(world.CreateObject(kBoneNames[static_cast<size_t>(bone)], &body.transform()), shapes, animal,
         JointModel(shapes, animal, bone, -1));
  for (int wave : rig.wavePieces)
    Draw(world.CreateObject("Segment " + std::to_string(wave), &body.transform()), shapes, animal,
         JointModel(shapes, animal, Bone::Body, wave));
  AnimalPoses::Apply(rig, AnimalState::Idle, 0.0f, skeleton.transform());  // the rest pose
  return skeleton;
}

}  // namespace

engine::GameObject& AnimalModels::Build(engine::World& world, Animals animal, engine::Transform* parent) {
  Shapes& shapes = Shapes::Of(world);
  engine::GameObject& root = world.CreateObject(std::string(AnimalName(animal)), parent);
  if (animal == Animals::Snake) {
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetDirection(2);
    capsule.SetRadius(0.22f);
    capsule.SetHeight(0.9f);
    capsule.SetCenter({0.0f, 0.45f, 0.0f});
  }
  switch (animal) {
    case Animals::Snake:
    case Animals::Spider:
      Animate(root, shapes, animal, Role::Inert);
      Animate(Skeleton(world, root, shapes, animal), shapes, animal, Role::Pose);
      break;
    case Animals::Duck:
      Animate(root, shapes, animal, Role::Flock);
      for (int i = 0; i < kDuckCount; ++i) {
        engine::GameObject& duck = world.CreateObject("Duck " + std::to_string(i), &root.transform());
        // The mother leads; her five ducklings follow in a line.
        duck.transform().SetLocalPosition({0.0f, 0.0f, 0.9f - 0.55f * static_cast<float>(i)});
        if (i > 0) duck.transform().SetLocalScale(glm::vec3(0.72f));
        Skeleton(world, duck, shapes, animal);
        Animate(duck, shapes, animal, Role::Pose);
      }
      break;
    default: Skeleton(world, root, shapes, animal); Animate(root, shapes, animal, Role::Pose);
  }
  return root;
}

void AnimalModels::MakePaintable(engine::World& world, Animals animal, engine::GameObject& model) {
  Shapes& shapes = Shapes::Of(world);
  for (engine::MeshRenderer* renderer : model.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const std::string& joint = renderer->gameObject().name();
    constexpr std::string_view kSegment = "Segment ";
    if (joint.rfind(kSegment, 0) == 0) {
      renderer->SetModel(JointModel(shapes, animal, Bone::Body, std::stoi(joint.substr(kSegment.size())), true));
      continue;
    }
    for (int b = 0; b < kBoneCount; ++b)
      if (joint == kBoneNames[b]) renderer->SetModel(JointModel(shapes, animal, static_cast<Bone>(b), -1, true));
  }
}

std::shared_ptr<const engine::AnimatorController> AnimalModels::RacerController(engine::World& world) {
  return Shapes::Of(world).Controller("racer", [] {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool(std::string(racer_anim::kIdle), true);
    for (const bool idle : {true, false}) {
      engine::AnimationClip clip(idle ? "Idle" : "Race", 1.0f, true);
      // Only the shown form is posed: a search of all fifteen models every frame was the most
      // costly step of a headless race. A form switched in takes the pose on the next frame.
      clip.SetSampler([idle](engine::Transform& root, float) {
        const Character* racer = root.gameObject().GetComponent<Character>();
        if (!racer || racer->activeCreatureIndex < 0 ||
            racer->activeCreatureIndex >= static_cast<int>(racer->_Creatures.size()))
          return;
        engine::GameObject* model =
            racer->_Creatures[static_cast<size_t>(racer->activeCreatureIndex)].animalGameObject.get();
        if (!model) return;
        // Most forms carry their animator on the model itself: when it already agrees, so do the
        // rest (the ducks of the Duck have none on their parent and are walked every time).
        if (auto* own = model->GetComponent<engine::Animator>();
            own && own->HasParameter(racer_anim::kIdle) && own->GetBool(racer_anim::kIdle) == idle)
          return;
        for (auto* animator : model->GetComponentsInChildren<engine::Animator>(true))
          if (animator->HasParameter(racer_anim::kIdle) && animator->GetBool(racer_anim::kIdle) != idle)
            animator->SetBool(racer_anim::kIdle, idle);
      });
      controller->AddState(idle ? "Idle" : "Race", std::move(clip));
    }
    controller->AddAnyStateTransition("Idle").If(racer_anim::kIdle);
    controller->AddAnyStateTransition("Race").IfNot(racer_anim::kIdle);
    return std::shared_ptr<const AnimatorController>(std::move(controller));
  });
}

}  // namespace content
