#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "racers/AnimalNames.h"
#include "racers/Player.h"
#include "racers/RacerTags.h"
#include "screens/LevelFinishManager.h"
#include "screens/UIManager.h"
#include "tests/support/LogCapture.h"

namespace racer_test {

// A rival stand-in for the racer base: rivals get their own controller later; the base's shared
// behaviour (switch, surface rules, contacts) is what is under test.
class Rival : public Character {
 public:
  void Move() override {}
};

inline constexpr double kFrame = 1.0 / 60.0;

// Speeds of form i, distinct from every speed the rules set by themselves (0, 2, 10).
inline float DefaultSpeedOf(int i) { return 11.0f + static_cast<float>(i); }
inline float DecreaseSpeedOf(int i) { return 3.5f + 0.5f * static_cast<float>(i); }
inline float MarkerHeightOf(int i) { return 1.5f + 0.1f * static_cast<float>(i); }

// The smallest scene the racers need: physics, tweens, animators and an in-memory store, a game
// controller, a HUD with its result panels and animal buttons, a finish counter, and the
// player's racer with fifteen forms. Rivals are added on demand.
class RacerScene : public ::testing::Test {
 protected:
  RacerScene() {
    engine::Log::SetStderrEnabled(false);
    physics = &world.AddSystem<engine::PhysicsWorld>();
    world.AddSystem<engine::TweenManager>();
    world.AddSystem<engine::AnimatorSystem>();
    prefs = &world.AddSystem<engine::PrefsStore>();
    controller = MakeController();
    BuildManagers();
    player = &BuildRacer<Player>("Player", CharacterType::player);
    world.Frame(kFrame);  // the racers' first-frame set-up has run
  }
  ~RacerScene() override { engine::Log::SetStderrEnabled(true); }

  static std::shared_ptr<const engine::AnimatorController> MakeController() {
    auto c = std::make_shared<engine::AnimatorController>();
    for (std::string_view p : {racer_anim::kIdle, racer_anim::kRunning, racer_anim::kSwimming, racer_anim::kSwing,
                               racer_anim::kDead, racer_anim::kHide, racer_anim::kClimbing, racer_anim::kDive})
      c->AddBool(std::string(p));
    return c;
  }

  engine::GameObject& Child(const std::string& name, engine::GameObject& parent) {
    return world.CreateObject(name, &parent.transform());
  }

  engine::ParticleEffect& Effect(const std::string& name, engine::GameObject& parent) {
    engine::ParticleEffect& e = Child(name, parent).AddComponent<engine::ParticleEffect>();
    e.settings.playOnAwake = false;
    e.Stop(true);  // it woke before the setting could be made
    return e;
  }

  void BuildManagers() {
    game = &world.CreateObject("GameManager").AddComponent<GameManager>();
    finish = &world.CreateObject("LevelFinishManager").AddComponent<LevelFinishManager>();
    engine::GameObject& hud = world.CreateObject("HUD");
    ui = &hud.AddComponent<UIManager>();
    ui->inGame = Child("inGame", hud);
    ui->levelComplete = Child("levelComplete", hud);
    ui->levelComplete->SetActive(false);
    ui->gameover = Child("gameover", hud);
    ui->gameover->SetActive(false);
    ui->gameOverPrimaryText = &Child("gameOverPrimaryText", hud).AddComponent<engine::Text>();
    ui->gameOverSecondaryText = &Child("gameOverSecondaryText", hud).AddComponent<engine::Text>();
    ui->bonusLevelPanel = Child("bonusLevelPanel", hud);
    ui->bonusLevelPanel->SetActive(false);
    for (int i = 0; i < kAnimalCount; ++i)
      ui->animalButtons.emplace_back(&Child("button" + std::to_string(i), hud).AddComponent<engine::Button>());
  }

  // A racer at the origin, floating (gravity off) so that only the rules under test move it.
  template <class R>
  R& BuildRacer(const std::string& name, CharacterType type) {
    engine::GameObject& go = world.CreateObject(name);
    go.SetTag(std::string(type == CharacterType::player ? racer_tags::kPlayer : racer_tags::kEnemy));
    engine::Rigidbody& body = go.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    go.AddComponent<engine::CapsuleCollider>();
    R& racer = go.AddComponent<R>();
    racer._CharacterType = type;
    racer.rb = &body;
    racer._Animator = &go.AddComponent<engine::Animator>(controller);
    for (int i = 0; i < kAnimalCount; ++i) {
      const auto animal = static_cast<Animals>(i);
      engine::GameObject& model = Child(std::string(AnimalName(animal)), go);
      model.AddComponent<engine::Animator>(controller);
      model.SetActive(i == 0);
      if (animal == Animals::Spider) Child("SpiderBody", model).AddComponent<engine::Animator>(controller);
      Creatures c;
      c.animalGameObject = model;
      c.defaultSpeed = DefaultSpeedOf(i);
      c.decreaseSpeed = DecreaseSpeedOf(i);
      c.scale = 1.0f + 0.1f * static_cast<float>(i);
      c.index = i;
      c.name = std::string(AnimalName(animal));
      racer._Creatures.push_back(c);
    }
    engine::GameObject& monkey = *racer._Creatures[AnimalIndex(Animals::Monkey)].animalGameObject;
    racer.monkeyAnimator = monkey.GetComponent<engine::Animator>();
    racer.transformParticle = &Effect("transformParticle", go);
    racer.transformInWaterParticles = &Effect("transformInWaterParticles", go);
    racer.penguinIceEffect = &Effect("penguinIceEffect", go);
    racer.penguinWaterEffect = &Effect("penguinWaterEffect", go);
    racer.mudParticles = &Effect("mudParticles", go);
    racer.trunkMaterial = std::make_shared<engine::Material>("Trunk");
    racer.speed = 5.0f;
    if constexpr (std::is_same_v<R, Player>) {
      engine::GameObject& marker = Child("playerTag", go);
      Child("arrow", marker);
      racer.playerTag = marker;
      for (int i = 0; i < kAnimalCount; ++i) racer.pos.push_back(MarkerHeightOf(i));
      racer.handImage = &Child("handImage", ui->gameObject()).AddComponent<engine::Image>();
      racer.huntingText = &Child("huntingText", ui->gameObject()).AddComponent<engine::Text>();
    }
    return racer;
  }

  // Side by side with the player, in a lane of its own.
  Rival& AddRival(const std::string& name) {
    Rival& rival = BuildRacer<Rival>(name, CharacterType::enemy);
    rival.transform().SetPosition(glm::vec3(3.0f * static_cast<float>(++rivals_), 0.0f, 0.0f));
    return rival;
  }

  // Far from everything, for zones whose hooks a test calls itself.
  static constexpr glm::vec3 kAway{1000.0f, 1000.0f, 1000.0f};

  // A collider object of `tag`: a trigger gate or a solid, with a box of `size` at `position`.
  engine::BoxCollider& Zone(std::string_view tag, bool trigger, glm::vec3 position = kAway,
                            glm::vec3 size = glm::vec3(1.0f)) {
    engine::GameObject& go = world.CreateObject(std::string(tag));
    go.SetTag(std::string(tag));
    go.transform().SetPosition(position);
    engine::BoxCollider& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
  }

  static engine::Collision Touch(engine::Collider& other) {
    engine::Collision c;
    c.collider = &other;
    return c;
  }

  // Leaves a gate of `tag` as the engine would report it.
  void LeaveGate(Character& racer, std::string_view tag) { racer.OnTriggerExit(Zone(tag, true)); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  bool ModelBool(Character& racer, Animals form, std::string_view parameter) {
    return racer._Creatures[AnimalIndex(form)].animalGameObject->GetComponent<engine::Animator>()->GetBool(parameter);
  }
  engine::GameObject& ModelOf(Character& racer, Animals form) {
    return *racer._Creatures[AnimalIndex(form)].animalGameObject;
  }

  engine::World world{7};
  support::LogCapture log;
  engine::PhysicsWorld* physics = nullptr;
  engine::PrefsStore* prefs = nullptr;
  std::shared_ptr<const engine::AnimatorController> controller;
  GameManager* game = nullptr;
  LevelFinishManager* finish = nullptr;
  UIManager* ui = nullptr;
  Player* player = nullptr;

 private:
  int rivals_ = 0;
};

}  // namespace racer_test
