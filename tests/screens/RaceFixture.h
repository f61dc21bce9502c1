/*
 * Gives each test a world of its own whose scene is built in code and whose level sequence is a
 * JSON file in a scratch folder. The constructor writes sequence 1 and registers the scene builder
 * but builds nothing, so a test first changes the options or the stored progress, then calls Load,
 * then steps frames. Each load runs the same builder, which reads the options again and points the
 * references at the new objects. The world's systems, the stored preferences and the two track
 * materials belong to the fixture, so their state carries over from one load to the next.
 */
#pragma once

// A small game scene for the controller and HUD tests: a GameManager with one track template
// per animal (a piece with a hidden hint child), the bonus courses, the sky props, two rivals
// with their upgrade managers, a camera rig, the finish-line counter, the HUD with its widgets
// and the toast canvas. It is registered as scene 0, so the controller's restarts really reload
// it; every load refreshes the references below.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "care/UpgradeManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/AnalyticsRecorder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "hazards/MainCamera.h"
#include "racers/AnimalNames.h"
#include "racers/Player.h"
#include "screens/AudioManager.h"
#include "screens/LevelFinishManager.h"
#include "screens/UIManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

namespace racetest {

using engine::GameObject;
using engine::Ref;

// Sequence assets written to a scratch asset root for the life of the object.
class SequenceFiles {
 public:
  // The Sequence folder has to exist before the first Write, because an ofstream creates a file
  // but not its directory. The asset root is set through a static call, so two live objects of
  // this class would compete for it.
  SequenceFiles() {
    std::filesystem::create_directories(root_ / "Sequence");
    engine::Resources::SetRoot(root_.path());
  }
  // This body runs before root_ is destroyed, so the resources have left the scratch folder by the
  // time its owner goes.
  ~SequenceFiles() { engine::Resources::UseDefaultRoot(); }
  // A copy's destructor would put the default root back while the first object is still in use.
  SequenceFiles(const SequenceFiles&) = delete;
  SequenceFiles& operator=(const SequenceFiles&) = delete;

  // Sequence `number`: 80 levels of one Leopard stretch, except the levels given (index → course).
  // Level i is dressed in environment i % 12.
  void Write(const std::string& number, const std::map<int, std::vector<PELLORA::Tracks>>& courses = {}) {
    // Made as an explicit array, like the lists below, so that an empty one is written as [] and
    // not as null.
    nlohmann::json levels = nlohmann::json::array();
    for (int i = 0; i < PELLORA::SequenceManager::kMinimumLevels; ++i) {
      nlohmann::json tracks = nlohmann::json::array();
      auto it = courses.find(i);
      // A given course replaces the single Leopard stretch entirely; it is not appended to it. An
      // empty course gives a level without tracks.
      const std::vector<PELLORA::Tracks> course =
          it != courses.end() ? it->second : std::vector<PELLORA::Tracks>{{Animals::Leopard, false}};
      for (const PELLORA::Tracks& t : course)
        tracks.push_back({{"_Animals", std::string(AnimalName(t._Animals))}, {"isTutorial", t.isTutorial}});
      // The name counts from one and the environment wraps round: index 13 becomes "Level 14" in
      // environment 13 % 12 = 1.
      levels.push_back({{"name", "Level " + std::to_string(i + 1)},
                        {"_Tracks", tracks},
                        {"_EnvironmentType", i % PELLORA::kEnvironmentTypeCount},
                        {"animalToUnlock", "Elephant"}});
    }
    // The plain order 0, 1, 2 and so on, so an animal's place in the order equals its index.
    nlohmann::json order = nlohmann::json::array();
    for (int a = 0; a < kAnimalCount; ++a) order.push_back(a);
    WriteRaw(number, nlohmann::json{{"_Levels", levels}, {"animalOrder", order}}.dump());
  }
  // Writes the text as given, without checking that it is JSON, and replaces an earlier file of
  // the same number. The temporary stream closes at the end of the statement, so the file is
  // complete on return.
  void WriteRaw(const std::string& number, const std::string& text) {
    std::ofstream(root_ / "Sequence" / ("Sequence " + number + ".json")) << text;
  }

 private:
  support::ScratchFolder root_{"seq"};
};

// Runs a function once, in the frame hooks of the next frame.
class OneShot : public engine::Component {
 public:
  std::function<void()> fn;
  void Update() override {
    if (!fn) return;
    // The function is moved to a local and the member cleared before the call. The call may then
    // reload the scene, and so destroy this component, or set a new function, without touching the
    // one that is running. The explicit null is needed because a moved-from std::function is not
    // guaranteed to be empty.
    auto call = std::move(fn);
    fn = nullptr;
    call();
  }
};

class RaceFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr int kBonusCourses = 3;
  static constexpr glm::vec4 kBonusSky{0.1f, 0.2f, 0.3f, 1.0f};
  // The colours of environment e.
  static glm::vec4 TrackColor(int e) { return {static_cast<float>(e) / 16.0f, 0.5f, 0.5f, 1.0f}; }
  // The three colour functions each vary one channel: red for the track, green for the sides, blue
  // for the sky. Environment 4 has 4 / 16 = 0.25 in that channel and 0.5 in the other two; in
  // environment 8 all three colours are equal. Sixteenths are exact in a float, so tests can
  // compare them without a tolerance.
  static glm::vec4 SideColor(int e) { return {0.5f, static_cast<float>(e) / 16.0f, 0.5f, 1.0f}; }
  static glm::vec4 SkyColor(int e) { return {0.5f, 0.5f, static_cast<float>(e) / 16.0f, 1.0f}; }

  RaceFixture() {
    engine::Log::SetStderrEnabled(false);
    // Every animal's piece has its own length, 100 plus its index (index 3 gives 103), so a
    // distance along the course depends on which pieces were laid and not just on how many.
    for (int a = 0; a < kAnimalCount; ++a) pieceLengths[static_cast<size_t>(a)] = 100.0f + static_cast<float>(a);
    sequences.Write("1");
    // The builder captures this, which holds because the world is a member and does not outlive
    // the fixture.
    world.RegisterScene(0, [this](engine::World& w) { Build(w); });
  }
  ~RaceFixture() override {
    // The switch is shared by the whole process, so it is put back for the tests that follow. This
    // runs before the members are destroyed, so output is already on again while the world is torn
    // down.
    engine::Log::SetStderrEnabled(true);
  }

  // Builds scene 0 now (outside any frame).
  void Load() { world.LoadSceneNow(0); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(kFrame);
  }
  Progress progress() { return Progress(prefs); }
  // Runs `fn` inside the next frame (as a button or racer would), then ends that frame.
  void DuringNextFrame(std::function<void()> fn) {
    // The function has run by the time this method returns, so it may capture the test's locals by
    // reference. The helper object stays behind with an empty function and does nothing in later
    // frames.
    world.CreateObject("script").AddComponent<OneShot>().fn = std::move(fn);
    Frames(1);
  }

  // The stored progress before the scene is built.
  void Store(int levelManager, int levelCounter, bool isBonusLevel = false, bool isBonusComplete = false) {
    // All four values are written on every call: leaving out the two flags stores false and clears
    // a true from an earlier call.
    Progress p = progress();
    p.SetLevelManager(levelManager);
    p.SetLevelCounter(levelCounter);
    p.SetIsBonusLevel(isBonusLevel);
    p.SetIsBonusComplete(isBonusComplete);
  }

  // The active state is set before the caller adds any component, so components of a hidden widget
  // are added to an object that is already inactive.
  GameObject& Child(GameObject& parent, const std::string& name, bool active = true) {
    GameObject& go = world.CreateObject(name, &parent.transform());
    go.SetActive(active);
    return go;
  }
  engine::Text& Label(GameObject& parent, const std::string& name) {
    return Child(parent, name).AddComponent<engine::Text>();
  }

  // Scene options, read by every load.
  std::array<float, kAnimalCount> pieceLengths{};
  glm::vec3 startPos{0.0f, 0.0f, 0.0f};
  // When false, no object is created for that rival and the GameManager is given an empty
  // reference.
  bool withRival1 = true;
  bool withRival2 = true;
  glm::vec3 playerStart{0.0f, 0.5f, -5.0f};

  // The objects of the current load.
  Ref<GameManager> game;
  Ref<UIManager> ui;
  Ref<GameObject> levels, bonusLevels, finishLine, cloud, balloon, sun, tapToPlay, canvas;
  std::vector<Ref<GameObject>> sideEnvironments;
  Ref<UpgradeManager> rival1, rival2;
  Ref<Player> player;
  // The player's first child, holding four model variants (children 0 to 3; 0 shown).
  Ref<GameObject> playerModel;
  Ref<MainCamera> rig;
  Ref<engine::Camera> camera;
  // Created once for the fixture and handed to the manager of every load, so a colour set on
  // either material outlasts a reload.
  std::shared_ptr<engine::Material> trackMaterial = engine::Material::Create("track", glm::vec4(1.0f));
  std::shared_ptr<engine::Material> sideMaterial = engine::Material::Create("sideTracks", glm::vec4(1.0f));
  Ref<LevelFinishManager> finishCounter;
  Ref<GameObject> continueButton;
  // Counts the runs of Build: 1 after the first Load, and one more for each restart, which is how
  // a test can tell that the scene was really reloaded.
  int loads = 0;

  // Members are built in this order and destroyed in reverse. The asset root is therefore in place
  // before the world exists and until after it is gone, and the world must precede the system
  // references that are initialised from it.
  SequenceFiles sequences;
  engine::World world{7};
  engine::PrefsStore& prefs = world.AddSystem<engine::PrefsStore>();
  engine::TweenManager& tweens = world.AddSystem<engine::TweenManager>();
  engine::AnalyticsRecorder& analytics = world.AddSystem<engine::AnalyticsRecorder>();
  engine::AudioSystem& sound =
      world.AddSystem<engine::AudioSystem>(engine::AudioSystem::Options{engine::AudioSystem::Mode::Headless, {}});
  engine::Haptics& haptics = world.AddSystem<engine::Haptics>(false);
  engine::PhysicsWorld& physics = world.AddSystem<engine::PhysicsWorld>();
  support::LogCapture log;

 private:
  engine::Template PieceTemplate(Animals animal) {
    const std::string name = std::string(AnimalName(animal)) + " track";
    // The name is captured by value because the template is used long after this function has
    // returned. Pieces are created in the world passed to the lambda, with the hint as child 0 and
    // the ground as child 1.
    return engine::Template(name, [name](engine::World& w) -> GameObject& {
      GameObject& piece = w.CreateObject(name);
      GameObject& hint = w.CreateObject("hint", &piece.transform());
      hint.transform().SetLocalPosition({0.5f, 1.0f, 20.0f});
      hint.SetActive(false);
      w.CreateObject("ground", &piece.transform());
      return piece;
    });
  }

  void BuildHud(engine::World& w) {
    canvas = &w.CreateObject("MainGameCanvas");
    GameObject& hud = Child(*canvas, "HUD");
    UIManager& u = hud.AddComponent<UIManager>();
    ui = &u;
    u.mainPagePanel = &Child(hud, "mainPagePanel");
    u.inGame = &Child(hud, "inGame", false);
    u.goldGO = &Child(hud, "goldGO");
    u.upgradePanel = &Child(hud, "upgradePanel");
    u.touchPad = &Child(hud, "touchPad", false);
    u.debugLevelPanel = &Child(hud, "debugLevelPanel", false);
    u.bonusLevelPlayPopup = &Child(hud, "bonusLevelPlayPopup", false);
    u.tapToPlayButton = &Child(hud, "tapToPlayButton");
    u.titleBg = &Child(hud, "titleBg", false);
    u.watchVideoButton = &Child(hud, "watchVideoButton");
    GameObject& burst = Child(hud, "unlockEffect", false);
    engine::ParticleEffect& effect = burst.AddComponent<engine::ParticleEffect>();
    // Keeps the burst from starting by itself when its object is activated, so it plays only when
    // something asks it to.
    effect.settings.playOnAwake = false;
    u.unlockEffect = &effect;
    u.currentLevel = &Label(hud, "currentLevel");
    u.nextLevel = &Label(hud, "nextLevel");
    u.goldText = &Label(hud, "goldText");

    GameObject& complete = Child(hud, "levelComplete", false);
    // This panel, the game-over panel and the bonus panel start both inactive and at scale zero,
    // so a panel has to be activated and also scaled up before it is really visible.
    complete.transform().SetLocalScale(glm::vec3(0.0f));
    u.levelComplete = &complete;
    // UIManager gets no reference to this button here; the object carries the name from
    // UIManager's own constant so that it can be found by name.
    GameObject& next = Child(Child(complete, "buttons"), std::string(UIManager::kContinueButtonName), false);
    next.AddComponent<engine::Button>();
    continueButton = &next;

    GameObject& over = Child(hud, "gameover", false);
    over.transform().SetLocalScale(glm::vec3(0.0f));
    u.gameover = &over;
    u.gameOverPrimaryText = &Label(over, "primary");
    u.gameOverSecondaryText = &Label(over, "secondary");
    GameObject& again = Child(over, "tryAgainButton");
    again.AddComponent<engine::Button>();
    u.tryAgainButton = &again;

    GameObject& bonusPanel = Child(hud, "bonusLevelPanel", false);
    bonusPanel.transform().SetLocalScale(glm::vec3(0.0f));
    u.bonusLevelPanel = &bonusPanel;
    u.bonusClaim = &Child(bonusPanel, "bonusClaim");
    u.bonusLossIt = &Child(bonusPanel, "bonusLossIt", false);

    GameObject& bar = Child(hud, "progress");
    engine::Slider& slider = bar.AddComponent<engine::Slider>();
    slider.SetMaxValue(10000.0f);
    u._Slider = &slider;

    GameObject& row = Child(*u.inGame, "animalButtons");
    // Filled in enum order, so position a in animalButtons belongs to the animal with index a. All
    // of them start hidden.
    for (int a = 0; a < kAnimalCount; ++a) {
      GameObject& b = Child(row, std::string(AnimalName(static_cast<Animals>(a))), false);
      u.animalButtons.push_back(&b.AddComponent<engine::Button>());
    }
    u.handImage = &Child(hud, "handImage", false);
    u.tutorialText = &Label(hud, "tutorialText");
    // Label makes an active object, so the tutorial text is switched off afterwards.
    u.tutorialText->gameObject().SetActive(false);
  }

  // Each sound plays a clip of its own name.
  void BuildAudio(engine::World& w) {
    AudioManager& audio = w.CreateObject("Audio").AddComponent<AudioManager>();
    for (const char* name : {"Theme", "LevelComplete", "LevelFail"})
      audio.sounds.push_back(Sound{name, std::make_shared<engine::AudioClip>(name, std::vector<int16_t>(441, 500))});
  }

  void BuildPlayer(engine::World& w) {
    GameObject& racer = w.CreateObject("Player");
    racer.SetTag("Player");
    racer.transform().SetPosition(playerStart);
    // The model has to be created before playerTag below, since it must be the racer's first
    // child.
    GameObject& model = w.CreateObject("model", &racer.transform());
    for (int v = 0; v < 4; ++v) w.CreateObject("variant " + std::to_string(v), &model.transform()).SetActive(v == 0);
    playerModel = &model;
    Player& p = racer.AddComponent<Player>();
    engine::Rigidbody& body = racer.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);  // stands where the test puts it
    p.rb = &body;
    p.playerTag = &w.CreateObject("playerTag", &racer.transform());
    p.speed = 4.0f;
    auto controller = std::make_shared<engine::AnimatorController>();
    // The controller has one looping state and one parameter, Idle, which starts true; an
    // animation parameter of another name does not exist in this scene.
    controller->AddBool("Idle", true);
    controller->AddState("Idle", engine::AnimationClip("Idle", 1.0f, true));
    p._Animator = &racer.AddComponent<engine::Animator>(controller);
    for (int a = 0; a < kAnimalCount; ++a) {
      Creatures form;
      form.name = std::string(AnimalName(static_cast<Animals>(a)));
      // The index equals the position in the list, in the same order as the animal buttons and the
      // track templates.
      form.index = a;
      p._Creatures.push_back(form);
    }
    player = &p;
  }

  // Every reference to a scene object has to be assigned or reset here, or after a reload it would
  // still refer to the previous load. The manager comes after the camera and the rivals because it
  // is handed references to them.
  void Build(engine::World& w) {
    ++loads;
    BuildAudio(w);
    BuildHud(w);
    BuildPlayer(w);

    GameObject& rigObject = w.CreateObject("CameraRig");
    rig = &rigObject.AddComponent<MainCamera>();
    rig->levelSkybox = {kBonusSky};
    camera = &w.CreateObject("Camera", &rigObject.transform()).AddComponent<engine::Camera>();
    GameObject& finishObject = w.CreateObject("FinishCounter");
    finishCounter = &finishObject.AddComponent<LevelFinishManager>();

    // Needed when a test turns a rival off between two loads: the assignment below is then
    // skipped, and without the reset the manager would get the earlier load's rival.
    rival1.Reset();
    rival2.Reset();
    if (withRival1) rival1 = &w.CreateObject("Enemy1").AddComponent<UpgradeManager>();
    if (withRival2) rival2 = &w.CreateObject("Enemy2").AddComponent<UpgradeManager>();

    GameObject& manager = w.CreateObject("GameManager");
    GameManager& g = manager.AddComponent<GameManager>();
    game = &g;
    g.initialPos = startPos;
    for (int a = 0; a < kAnimalCount; ++a) {
      const auto animal = static_cast<Animals>(a);
      // The length is copied at build time, so a change to pieceLengths takes effect only at the
      // next load.
      g._TrackManager.push_back(
          TrackManager{std::string(AnimalName(animal)), PieceTemplate(animal), pieceLengths[static_cast<size_t>(a)]});
    }
    // The list is filled with push_back, so without this a second load would leave 24 entries, the
    // first 12 of them from the old scene.
    sideEnvironments.clear();
    for (int e = 0; e < PELLORA::kEnvironmentTypeCount; ++e) {
      GameObject& side = w.CreateObject("side " + std::to_string(e));
      // All the surroundings start hidden, so one that is active later was switched on by the code
      // under test. The cloud, balloon and sun below start hidden for the same purpose.
      side.SetActive(false);
      sideEnvironments.push_back(&side);
      PELLORA::Environments env;
      env.name = std::string(PELLORA::EnvironmentTypeName(static_cast<PELLORA::EnvironmentType>(e)));
      env.sideEnvironment = &side;
      env.trackColor = TrackColor(e);
      env.sideTrackColors = SideColor(e);
      env.skyColor = SkyColor(e);
      g._Environments.push_back(env);
    }
    g.track = trackMaterial;
    g.sideTracks = sideMaterial;
    g._Camera = camera;
    levels = &w.CreateObject("levels");
    g.levels = levels;
    bonusLevels = &w.CreateObject("bonusLevels");
    // The courses are direct children of bonusLevels in number order, so course b is child b.
    for (int b = 0; b < kBonusCourses; ++b) w.CreateObject("bonus " + std::to_string(b), &bonusLevels->transform());
    g.bonusLevels = bonusLevels;
    finishLine = &w.CreateObject("finishLine");
    g.finishLine = finishLine;
    cloud = &w.CreateObject("cloud");
    cloud->SetActive(false);
    g.cloud = cloud;
    balloon = &w.CreateObject("balloon");
    balloon->SetActive(false);
    g.balloon = balloon;
    sun = &w.CreateObject("sun");
    sun->SetActive(false);
    g.sun = sun;
    tapToPlay = &w.CreateObject("tapToPlay");
    g.tapToPlay = tapToPlay;
    g._Enemy1UpgradeManager = rival1;
    g._Enemy2UpgradeManager = rival2;
    // The text sits on a child of the toast and not on its root, so code that fills it in has to
    // look among the children.
    g._notificationPrefab = engine::Template("toast", [](engine::World& tw) -> GameObject& {
      GameObject& toast = tw.CreateObject("toast");
      tw.CreateObject("label", &toast.transform()).AddComponent<engine::Text>();
      return toast;
    });
  }
};

}  // namespace racetest
