#include "content/GameSceneRecorder.h"

#include <algorithm>

#include "care/SkinManager.h"
#include "engine/core/World.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "flow/SequenceCache.h"
#include "racers/Player.h"
#include "screens/LevelFinishManager.h"
#include "screens/UIManager.h"

namespace content {

namespace {
constexpr int kLastWinningPlace = 2;
constexpr int kMaxStars = UIManager::kMaxStars;
}  // namespace

// Taken once, so later changes to the counters do not alter which level the record names.
void GameSceneRecorder::Start() {
  level_ = ReadLevel();
  started_ = true;
}

GameSceneRecorder::Level GameSceneRecorder::ReadLevel() const {
  Level level;
  if (world().GetSystem<engine::PrefsStore>()) {
    const Progress progress = Progress::Of(world());
    level.sequence = progress.SequenceNumber();
    // The sequence played, which is not the stored text when that names no usable sequence.
    if (const SequenceCache* cache = world().GetSystem<SequenceCache>(); cache && !cache->numberInForce().empty())
      level.sequence = cache->numberInForce();
    level.index = progress.LevelManager();
    level.number = progress.LevelCounter();
  }
  // The controller's own counters are the ones this attempt plays.
  if (const GameManager* game = GameManager::Instance()) {
    level.index = game->levelManager;
    level.number = game->levelCounter;
    level.bonus = game->isBonusLevel;
  }
  return level;
}

void GameSceneRecorder::LateUpdate() {
  const GameManager* game = GameManager::Instance();
  const Player* player = Player::Instance();
  if (!game || !player) return;
  const double now = world().time().time;
  if (raceStart_ < 0.0 && game->isGameStart) raceStart_ = now;
  if (raceStart_ < 0.0 || finished_) return;

  if (player->isRaceComplete || game->isLevelComplete) {
    finished_ = true;
    stopped_ = false;
    raceEnd_ = now;
    const LevelFinishManager* counter = LevelFinishManager::Instance();
    if (game->isBonusLevel || !counter) {
      place_ = 1;
    } else {
      // The place given at the crossing: rivals across later in the same frame do not count.
      place_ = std::max(1, counter->playerPlace > 0 ? counter->playerPlace : counter->positionCounter);
      lead_ = counter->leadSeconds;
    }
    if (place_ <= kLastWinningPlace) stars_ = std::clamp(kMaxStars - player->deadCounter, 0, kMaxStars);
    return;
  }
  // A game over disables the racer; a revive enables it again.
  if (!stopped_ && !player->enabled()) {
    stopped_ = true;
    raceEnd_ = now;
  } else if (stopped_ && player->enabled()) {
    stopped_ = false;
    raceEnd_ = -1.0;
    ++revives_;
  }
}

AttemptRecord GameSceneRecorder::Record() const {
  AttemptRecord record;
  const Level level = started_ ? level_ : ReadLevel();
  record.sequence = level.sequence;
  record.levelIndex = level.index;
  record.levelNumber = level.number;
  record.bonus = level.bonus;
  record.revives = revives_;
  record.raced = raceStart_ >= 0.0;
  record.place = place_;
  record.leadSeconds = lead_;
  if (finished_) {
    record.result = place_ <= kLastWinningPlace ? AttemptRecord::kWinResult : AttemptRecord::kLossResult;
    record.stars = stars_;
  } else if (stopped_) {
    record.result = AttemptRecord::kGameOverResult;
  }
  if (raceStart_ >= 0.0) record.raceSeconds = (raceEnd_ >= 0.0 ? raceEnd_ : world().time().time) - raceStart_;
  if (world().GetSystem<engine::PrefsStore>()) record.gold = Progress::Of(world()).Gold();
  // Found, not asked of the singleton: the record is also taken while the game quits, when the
  // singleton no longer answers.
  if (const SkinManager* skins = world().FindObjectOfType<SkinManager>()) record.skins = skins->UnlockedSkins();
  return record;
}

}  // namespace content
