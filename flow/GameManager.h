#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneInstance.h"
#include "engine/core/Template.h"
#include "flow/Environments.h"
#include "flow/SequenceManager.h"
#include "flow/TrackManager.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

class UpgradeManager;

// The one game controller of the game scene: level counters, the level build, the race start,
// win and loss, the bonus cadence, restarts, toasts and the sky animations.
class GameManager : public engine::Component {
 public:
  static GameManager* Instance() { return engine::SceneInstance<GameManager>::Get(); }

  // Raised when a race ends in a game over. Racers add themselves at creation.
  static inline engine::Event<> OnGameFinish;
  static void InvokeOnGameFinish() { OnGameFinish.Raise(); }

  bool isDebugMode = false;
  std::shared_ptr<PELLORA::SequenceManager> _SequenceManager;  // may be empty
  glm::vec3 initialPos{0.0f};
  std::vector<TrackManager> _TrackManager;           // one per Animals value
  std::vector<PELLORA::Environments> _Environments;  // one per EnvironmentType value
  std::shared_ptr<engine::Material> track;
  std::shared_ptr<engine::Material> sideTracks;
  engine::Ref<engine::Camera> _Camera;
  engine::Ref<engine::GameObject> finishLine;
  bool isLevelComplete = false;
  bool isGameStart = false;
  engine::Ref<engine::GameObject> levels;
  engine::Ref<engine::GameObject> bonusLevels;
  int levelCounter = 1;
  int levelManager = 0;
  engine::Ref<engine::GameObject> cloud;
  engine::Ref<engine::GameObject> tapToPlay;
  engine::Ref<engine::GameObject> balloon;
  engine::Ref<engine::GameObject> sun;
  std::string giantAnimal = "Elephant";
  engine::Ref<UpgradeManager> _Enemy1UpgradeManager;
  engine::Ref<UpgradeManager> _Enemy2UpgradeManager;
  engine::Template _notificationPrefab;
  bool isBonusLevel = false;
  bool isBonusSkinUnlock = false;
  int tempAnimalIndex = 0;
  engine::Ref<engine::GameObject> PopupOkButton;

  void OnTapToStart();
  void OnLevelCompleted();
  void OnLevelFail();
  void OnLevelupEnemy();
  void OnRestartGame();
  void PauseGame();
  void UnPauseGame();
  void OnChangeLevel(int levelNumber);
  void Notification(const std::string& message);
  void SetLevel();
  void SetBonusLevel();
};
