/*
 * Runs one race from scene load to result. Awake reads the stored level index and builds the
 * normal level there or a bonus course; Start then adds the prompt pulse and sky object and picks
 * the giant form. A win moves two counters on and stores them through Progress, and the next scene
 * load reads them back. levelManager is the zero-based index into the sequence, levelCounter the
 * number sent to analytics and matched for rival upgrades. While pieces are laid, initialPos marks
 * the running end of the course.
 */
#include "flow/GameManager.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "care/UpgradeManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/Progress.h"
#include "flow/SequenceCache.h"
#include "flow/SequenceLoader.h"
#include "hazards/ElephantObstacles.h"
#include "hazards/MainCamera.h"
#include "racers/AnimalNames.h"
#include "racers/Player.h"
#include "screens/AudioManager.h"
#include "screens/SoundNames.h"
#include "screens/UIManager.h"
#include "services/PelloraAnalytics.h"
#include "utilities/DeveloperOptions.h"

namespace {

// The rivals' skin raises after a won level, by the new level number: each row holds for both
// of its numbers. Animal indexes are Animals values.
struct RivalLevelUp {
  std::array<int, 2> levelCounters;
  Animals rival1;
  Animals rival2;
};

// No level number appears in two rows, so a win raises each rival at most once. Keep it that way
// when adding rows: OnLevelupEnemy does not stop at the first match.
constexpr std::array<RivalLevelUp, 8> kRivalLevelUps{{
    {{4, 9}, Animals::Leopard, Animals::Elephant},
    {{5, 10}, Animals::Shark, Animals::Leopard},
    {{6, 11}, Animals::Elephant, Animals::Shark},
    {{14, 20}, Animals::Bird, Animals::Monkey},
    {{15, 21}, Animals::Snake, Animals::Bird},
    {{16, 22}, Animals::Monkey, Animals::Snake},
    {{25, 29}, Animals::Spider, Animals::Bull},
    {{26, 30}, Animals::Bull, Animals::Spider},
}};

// Bonus courses that swap the player's model: the model's child `hide` gives way to `show`.
// Courses not listed keep the model.
struct BonusModelSwap {
  int course;
  int hide;
  int show;
};

// On course 0 child 0 gives way to child 2, on course 2 to child 3; course 1 has no row.
constexpr std::array<BonusModelSwap, 2> kBonusModelSwaps{{{0, 0, 2}, {2, 0, 3}}};

const std::string kColorProperty = engine::Material::kColor;

constexpr float kBonusPlayerX = -2.5f;
constexpr float kBonusPlayerSpeed = 10.0f;  // m/s
constexpr glm::vec3 kBonusCameraOffset{0.0f, 9.0f, -14.0f};
constexpr glm::vec3 kBonusCameraEuler{20.0f, 0.0f, 0.0f};  // degrees

// Does nothing when the reference yields no object, so callers pass scene references without
// checking them first.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.get()) go->SetActive(active);
}

void Vibrate(HapticKind kind) {
  if (AudioManager* audio = AudioManager::Instance()) audio->OnVibrate(kind);
}

void PlaySound(std::string_view name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(std::string(name));
}

// A whole turn about `axis` at `degreesPerSecond`, linear, for ever.
void Spin(engine::GameObject& target, const glm::vec3& axis, float degreesPerSecond) {
  // The speed sets the time of a turn: 2 degrees a second takes 180 s, 4.5 takes 80 s. Linear
  // easing keeps the speed even where one loop meets the next.
  engine::Tween::RotateBy(target, axis, 360.0f)
      .SetSpeed(degreesPerSecond)
      .SetEase(engine::Ease::Linear)
      .SetLoop(engine::LoopType::Loop);
}

}  // namespace

void GameManager::Awake() {
  world().SetTargetFrameRate(kTargetFrameRate);
  // Developer mode shows the debug controls; the handler goes with this component.
  PELLORA::DeveloperOptions::OnSwitchedDevMode.Add(*this, [this](bool on) { OnChangeDebugMode(on); });
  // The scene is wired before any creation hook runs, so the ad controller is there to find.
  SetRewardHooks();
  Progress progress = Progress::Of(world());
  // Has to be read before SetLevel runs, which uses it as the index of the level to build.
  levelManager = progress.LevelManager();
  // All courses start hidden; SetBonusLevel later shows the one it needs, so this must come before
  // the build.
  if (engine::GameObject* courses = bonusLevels.get())
    for (engine::Transform* child : courses->transform().children()) child->gameObject().SetActive(false);

  // Index 0 also passes this test, which is why the offer below asks for an index of at least 1.
  const bool everyFourth = levelManager % kBonusEvery == 0;
  if (levelManager >= 1 && everyFourth && !progress.IsBonusLevel() && !progress.IsBonusComplete()) {
    if (UIManager* ui = UIManager::Instance()) SetActive(ui->bonusLevelPlayPopup, true);
    progress.SetIsBonusComplete(false);
  }
  // The complete flag stops a second offer at the same index. It is cleared one index later: a
  // bonus finished at index 4 stays finished there, index 5 clears the flag, and index 8 can offer
  // again.
  if (levelManager % kBonusEvery == 1) progress.SetIsBonusComplete(false);

  // The stored flag alone is not enough: at an index that is not a multiple of kBonusEvery the
  // normal level is built even with the flag set.
  if (progress.IsBonusLevel() && everyFourth)
    SetBonusLevel();
  else
    SetLevel();
  levelCounter = progress.LevelCounter();
}

void GameManager::Start() {
  if (engine::GameObject* prompt = tapToPlay.get())
    engine::Tween::Scale(*prompt, glm::vec3(kTapPulseScale), kTapPulseSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoop(engine::LoopType::PingPong)
        .SetIgnoreTimeScale();

  // Reads the button states that SetLevel left during Awake, where each animal of the level has
  // its button switched on. Without a UI or a Bull button the Elephant is used.
  bool bullOffered = false;
  if (UIManager* ui = UIManager::Instance()) {
    const auto bull = static_cast<size_t>(AnimalIndex(Animals::Bull));
    if (bull < ui->animalButtons.size())
      if (engine::Button* button = ui->animalButtons[bull].get()) bullOffered = button->gameObject().activeSelf();
  }
  giantAnimal = std::string(AnimalName(bullOffered ? kGiantBull : kGiantElephant));

  // An even draw between the two sky objects; only the chosen one is switched on here.
  if (world().random().RangeInclusive(0, 1) == 0) {
    SetActive(cloud, true);
    AnimateCloud();
  } else {
    SetActive(balloon, true);
    AnimateBalloon();
  }
}

void GameManager::OnTapToStart() {
  LevelStartEvent(levelCounter);
  // Set before the UI and the player are told, so both already find the race started.
  isGameStart = true;
  if (UIManager* ui = UIManager::Instance()) ui->OnTapToStart();
  if (Player* player = Player::Instance()) player->OnTapToStart();
  Vibrate(HapticKind::Selection);
}

void GameManager::OnLevelCompleted() {
  Vibrate(HapticKind::Success);
  PlaySound(sound_names::kLevelComplete);
  // Kept because levelCounter moves on below; analytics must get the level just won, not the next
  // one.
  const int wonLevelNumber = levelCounter;
  // Index 78 goes on to 79, and 79 wraps to 6 because 79 + 1 equals kLevelsPlayed. From then on
  // indexes 6 to 79 repeat.
  levelManager = levelManager + 1 == kLevelsPlayed ? kRepeatFromIndex : levelManager + 1;
  LevelCompleteEvent(wonLevelNumber);
  levelCounter = Progress::NextCounter(levelCounter);
  Progress progress = Progress::Of(world());
  progress.SetLevelManager(levelManager);
  progress.SetLevelCounter(levelCounter);
  // Comes after the counter has advanced, since the upgrade table is keyed by the new level
  // number.
  OnLevelupEnemy();
}

void GameManager::OnLevelFail() {
  Vibrate(HapticKind::Failure);
  PlaySound(sound_names::kLevelFail);
  LevelFailEvent(levelCounter);
}

// Matches the current levelCounter against the table. At 9 the first row applies: rival 1 gets its
// Leopard upgrade and rival 2 its Elephant upgrade, each stored under its own key. A rival without
// an upgrade manager is passed over while the other is still raised.
void GameManager::OnLevelupEnemy() {
  for (const RivalLevelUp& row : kRivalLevelUps) {
    if (row.levelCounters[0] != levelCounter && row.levelCounters[1] != levelCounter) continue;
    if (UpgradeManager* rival = _Enemy1UpgradeManager.get())
      rival->UpgradeAnimal(AnimalIndex(row.rival1), std::string(ProgressKeys::kEnemy1AnimalSkinLevel));
    if (UpgradeManager* rival = _Enemy2UpgradeManager.get())
      rival->UpgradeAnimal(AnimalIndex(row.rival2), std::string(ProgressKeys::kEnemy2AnimalSkinLevel));
  }
}

// The log line is written even when there is no analytics service; the same holds for the two
// events below.
void GameManager::LevelStartEvent(int LevelNo) {
  engine::Log::Info(kLogGameStarted);
  if (PelloraAnalytics* analytics = PelloraAnalytics::Instance()) analytics->LogLevelStartedEvent(LevelNo);
}

void GameManager::LevelCompleteEvent(int LevelNo) {
  engine::Log::Info(kLogLevelComplete);
  if (PelloraAnalytics* analytics = PelloraAnalytics::Instance()) analytics->LogLevelCompleteEvent(LevelNo);
}

void GameManager::LevelFailEvent(int LevelNo) {
  engine::Log::Info(kLogLevelFail);
  if (PelloraAnalytics* analytics = PelloraAnalytics::Instance()) analytics->LogLevelFailedEvent(LevelNo);
}

void GameManager::OnRestartGame() {
  // Undoes the zero time scale that PauseGame or ReviveCountDown may have left, before the load is
  // requested.
  world().SetTimeScale(1.0f);
  world().LoadScene(kGameSceneIndex);
}

void GameManager::PauseGame() { world().SetTimeScale(0.0f); }
void GameManager::UnPauseGame() { world().SetTimeScale(1.0f); }

void GameManager::OnChangeDebugMode(bool isOn) {
  isDebugMode = isOn;
  if (UIManager* ui = UIManager::Instance()) SetActive(ui->debugLevelPanel, isDebugMode);
}

// Takes an index, not a level number, and does not check it; SetLevel rejects one outside the
// sequence after the reload. Both values must be stored before the restart, because the new load
// reads them from Progress.
void GameManager::OnChangeLevel(int levelNumber) {
  Progress progress = Progress::Of(world());
  progress.SetLevelManager(levelNumber);
  progress.SetLevelCounter(Progress::NextCounter(levelNumber));
  OnRestartGame();
}

void GameManager::Notification(const std::string& message) {
  if (!_notificationPrefab.valid()) {
    engine::Log::Error("GameManager: no toast template; the message \"" + message + "\" is not shown");
    return;
  }
  // Looked up by name on each call, so renaming that scene object stops toasts from showing, with
  // an error in the log.
  engine::GameObject* canvas = world().Find(kNotificationCanvas);
  if (!canvas) {
    engine::Log::Error("GameManager: no object named " + std::string(kNotificationCanvas) + "; the message \"" +
                       message + "\" is not shown");
    return;
  }
  engine::GameObject& toast = _notificationPrefab.Instantiate(world(), &canvas->transform());
  if (engine::Text* label = toast.GetComponentInChildren<engine::Text>(true)) label->text = message;
  // Without an animator the toast lives 1.5 + 0.5 = 2 s; with one, the length of its clip plus 0.5
  // s.
  float clipSeconds = kNotificationDefaultClipSeconds;
  if (engine::Animator* animator = toast.GetComponentInChildren<engine::Animator>(true))
    clipSeconds = animator->GetClipLength(kNotificationClip);
  world().Destroy(toast, clipSeconds + kNotificationLinger);
}

void GameManager::AnimateCloud() {
  if (engine::GameObject* go = cloud.get()) {
    go->SetActive(true);
    Spin(*go, glm::vec3(0, 1, 0), 2.0f);
  }
}

void GameManager::AnimateBalloon() {
  if (engine::GameObject* go = balloon.get()) {
    go->SetActive(true);
    Spin(*go, glm::vec3(0, 1, 0), 4.5f);
  }
}

void GameManager::AnimateSun() {
  if (engine::GameObject* go = sun.get()) {
    go->SetActive(true);
    Spin(*go, glm::vec3(0, 0, 1), 50.0f);
    engine::Tween::Scale(*go, glm::vec3(13.0f), 1.5f).SetEase(engine::Ease::Linear).SetLoop(engine::LoopType::PingPong);
  }
}

// Replaces whatever sequence was held. On failure the pointer is emptied rather than left on the
// old data, and ClaimedAnimal relies on that to see that there are no level records.
bool GameManager::LoadSequence() {
  std::optional<PELLORA::SequenceManager> loaded =
      SequenceLoader::LoadStored(Progress::Of(world()), SequenceCache::Of(world()));
  if (loaded)
    _SequenceManager = std::make_shared<PELLORA::SequenceManager>(std::move(*loaded));
  else
    _SequenceManager.reset();
  return _SequenceManager != nullptr;
}

// Lays the track pieces of one level end to end, moves the finish line to the far end, then
// applies the colours. It starts from the current initialPos and moves it along, so it is meant to
// run once per scene load.
void GameManager::SetLevel() {
  // Cleared first, so each early return below leaves the level marked as not built.
  levelBuilt = false;
  if (!LoadSequence()) {
    engine::Log::Error("GameManager: no level sequence could be loaded; the level is not built");
    return;
  }
  const std::vector<PELLORA::Levels>& sequenceLevels = _SequenceManager->_Levels;
  // The negative test must come before the cast to size_t, which would turn -1 into a huge index.
  if (levelManager < 0 || levelManager >= static_cast<int>(sequenceLevels.size())) {
    engine::Log::Error("GameManager: level index " + std::to_string(levelManager) + " is outside the " +
                       std::to_string(sequenceLevels.size()) + " levels of the sequence; the level is not built");
    return;
  }
  const PELLORA::Levels& level = sequenceLevels[static_cast<size_t>(levelManager)];
  UIManager* ui = UIManager::Instance();
  const size_t stretches = level._Tracks.size();
  for (size_t i = 0; i < stretches; ++i) {
    const PELLORA::Tracks& t = level._Tracks[i];
    const auto animal = static_cast<size_t>(AnimalIndex(t._Animals));
    // Runs before the piece is looked up, so an animal of the level is offered even if its track
    // piece is missing.
    if (ui && animal < ui->animalButtons.size())
      if (engine::Button* button = ui->animalButtons[animal].get()) button->gameObject().SetActive(true);
    // A stretch without a piece takes up no room: initialPos stays put and the next piece closes
    // the gap.
    if (animal >= _TrackManager.size() || !_TrackManager[animal].animalTrack.valid()) {
      engine::Log::Error("GameManager: no track piece for the " + std::string(AnimalName(t._Animals)) + "; stretch " +
                         std::to_string(i) + " is left out");
      continue;
    }
    const TrackManager& piece = _TrackManager[animal];
    engine::Transform& p = piece.animalTrack.Instantiate(world()).transform();
    // The first child of a piece is its tutorial hint.
    if (t.isTutorial && p.childCount() > 0) p.GetChild(0).gameObject().SetActive(true);

    // With initialPos at z 0 and pieces of zPos 30 and 50, the first stands at z 0, the second at
    // 30, and the finish line ends up at 80.
    glm::vec3 at = initialPos;
    if (t._Animals == Animals::Monkey) at.y += kMonkeyLift;
    p.SetPosition(at);
    // From the piece's own position, so a Monkey's lift carries on to every later piece.
    initialPos = p.position() + glm::vec3(0.0f, 0.0f, 1.0f) * piece.zPos;

    // Drawn for every stretch, so the draws of a level do not depend on its animals.
    const float roll = world().random().Value();
    const bool heavy = t._Animals == Animals::Elephant || t._Animals == Animals::Bull;
    // Testing i > 0 first keeps the look back at stretch i - 1 inside the list. The roll alone
    // would pass one time in four, but the pair must also be a Leopard followed by an Elephant or
    // Bull.
    if (i > 0 && roll < kHunterChance && heavy && level._Tracks[i - 1]._Animals == Animals::Leopard) {
      // The piece's obstacle slot shows its hunter variant (it decides at its start, after this).
      if (auto* slot = p.gameObject().GetComponentInChildren<ElephantObstacles>(true)) slot->isHunter = true;
      if (t.isTutorial && p.childCount() > 0) {
        // Only local z changes. The hint was switched on above and stays active, just far out of
        // view.
        engine::Transform& hint = p.GetChild(0);
        glm::vec3 local = hint.localPosition();
        local.z = kHiddenHintZ;
        hint.SetLocalPosition(local);
      }
    }

    if (engine::GameObject* parent = levels.get()) p.SetParent(&parent->transform(), true);
    if (i + 1 == stretches)
      if (engine::GameObject* line = finishLine.get()) line->transform().SetPosition(initialPos);
  }
  // Set before the environment is looked up, so a missing colour set leaves the level plain but
  // still playable as built.
  levelBuilt = stretches > 0;

  const auto environment = static_cast<size_t>(PELLORA::EnvironmentTypeIndex(level._EnvironmentType));
  // One comparison covers both ends, because a negative value becomes a huge size_t and fails it
  // too.
  if (environment >= _Environments.size()) {
    engine::Log::Error("GameManager: no environment " +
                       std::string(PELLORA::EnvironmentTypeName(level._EnvironmentType)) +
                       "; the level stays undressed");
    return;
  }
  ApplyEnvironment(_Environments[environment]);
}

// Switches its own decoration on and no other off, which works because SetLevel applies one set
// per load. Decoration and camera may be unset, and so may either material; the rest is still
// applied. SetBonusLevel does not come here.
void GameManager::ApplyEnvironment(const PELLORA::Environments& environment) {
  SetActive(environment.sideEnvironment, true);
  if (track) track->SetColor(kColorProperty, environment.trackColor);
  if (sideTracks) sideTracks->SetColor(kColorProperty, environment.sideTrackColors);
  if (engine::Camera* camera = _Camera.get()) camera->backgroundColor = environment.skyColor;
}

// Works in a fixed order: the normal level and rivals are hidden, the player is moved, and the
// course is shown before its number picks the camera and model changes.
void GameManager::SetBonusLevel() {
  LoadSequence();  // a bonus course needs no sequence; an unusable one leaves it empty
  SetActive(levels, false);
  isBonusLevel = true;

  UIManager* ui = UIManager::Instance();
  // Hidden before the coroutine starts, which brings the button back after kBonusTapDelay.
  if (ui) SetActive(ui->tapToPlayButton, false);
  StartCoroutine(DelayTapTopPlay());
  if (ui) ui->OnAnimateBonusLevelTitle();

  // Each rival carries its upgrade manager: hiding those takes the rivals out of the race.
  if (UpgradeManager* rival = _Enemy1UpgradeManager.get()) rival->gameObject().SetActive(false);
  if (UpgradeManager* rival = _Enemy2UpgradeManager.get()) rival->gameObject().SetActive(false);

  Player* player = Player::Instance();
  if (player) {
    // Only x is replaced; height and distance along the course stay as the scene placed them.
    glm::vec3 at = player->transform().position();
    at.x = kBonusPlayerX;
    player->transform().SetPosition(at);
    // The position stays free: only turning is ruled out.
    if (engine::Rigidbody* body = player->rb.get()) body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  }

  const Progress progress = Progress::Of(world());
  const int course = progress.BonusLevel();
  engine::GameObject* courses = bonusLevels.get();
  // The stored course number is checked against the children really present, so a course missing
  // from the scene gives an error instead of a bad child access.
  levelBuilt = courses && course >= 0 && course < courses->transform().childCount();
  if (levelBuilt)
    courses->transform().GetChild(course).gameObject().SetActive(true);
  else
    engine::Log::Error("GameManager: there is no bonus course " + std::to_string(course));

  if (MainCamera* rig = MainCamera::Instance()) {
    rig->offset = kBonusCameraOffset;
    rig->transform().SetLocalEulerAngles(kBonusCameraEuler);
  }

  if (player) {
    engine::Transform& racer = player->transform();
    if (racer.childCount() > 0) {
      engine::Transform& model = racer.GetChild(0);
      for (const BonusModelSwap& swap : kBonusModelSwaps) {
        if (swap.course != course) continue;
        // Both child numbers are checked separately, so a model with fewer children skips the part
        // it cannot do.
        if (swap.hide < model.childCount()) model.GetChild(swap.hide).gameObject().SetActive(false);
        if (swap.show < model.childCount()) model.GetChild(swap.show).gameObject().SetActive(true);
      }
    }
    SetActive(player->playerTag, false);
    player->speed = kBonusPlayerSpeed;
  }

  if (ui) {
    // BonusClaimReward adds to ui->gold and stores the sum, so the HUD value has to start from the
    // stored amount.
    ui->gold = progress.Gold();
    if (engine::Text* label = ui->goldText.get()) label->text = std::to_string(ui->gold);
  }
}

engine::Routine GameManager::DelayTapTopPlay() {
  // Waits in game time, so a pause lengthens the delay. The UI is looked up again afterwards
  // instead of being held across the wait.
  co_await engine::WaitSeconds{kBonusTapDelay};
  if (UIManager* ui = UIManager::Instance()) SetActive(ui->tapToPlayButton, true);
}
