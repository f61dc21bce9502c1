// The game controller's part of a revive: the drowning's countdown and the revive's analytics.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "flow/GameManager.h"
#include "racers/AnimalNames.h"
#include "screens/UIManager.h"
#include "services/PelloraAnalytics.h"

namespace {

constexpr float kCountDownSeconds = UIManager::kReviveSeconds;
constexpr float kCountDownFrom = UIManager::kReviveCountFrom;
constexpr std::string_view kReviveLog = "Revive On GameOver";
constexpr std::string_view kReviveEvent = "ReviveOnGameOverRV:";

}  // namespace

// Starts two tweens of equal length, one for the ring and one for the digits, so they stay in
// step: after 2 of the 5 s the ring is at 0.6 and the digit value at 3.
void GameManager::ReviveCountDown() {
  // Ends a countdown still running, so two never drive the same ring and digits.
  StopReviveCountDown();
  reviveFillTween_ = engine::Tween::Value(gameObject(), 1.0f, 0.0f, kCountDownSeconds)
                         .SetEase(engine::Ease::Linear)
                         .SetIgnoreTimeScale()
                         .OnUpdate([this](float value) { PlayerDecreaseSlider(value); }, this)
                         .id();
  reviveDigitsTween_ = engine::Tween::Value(gameObject(), kCountDownFrom, 0.0f, kCountDownSeconds)
                           .SetEase(engine::Ease::Linear)
                           .SetIgnoreTimeScale()
                           .OnUpdate([this](float value) { PlayerCounterDown(value); }, this)
                           .id();
  // The tweens ignore the time scale, so they keep running while the world stands still.
  world().SetTimeScale(0.0f);
}

// Safe to call twice, as the ids go back to 0. It leaves the time scale alone; a caller that wants
// the world moving again must restore it, for instance with UnPauseGame.
void GameManager::StopReviveCountDown() {
  if (reviveFillTween_ != 0) engine::Tween::Cancel(reviveFillTween_);
  if (reviveDigitsTween_ != 0) engine::Tween::Cancel(reviveDigitsTween_);
  reviveFillTween_ = 0;
  reviveDigitsTween_ = 0;
}

void GameManager::PlayerDecreaseSlider(float value) {
  if (UIManager* ui = UIManager::Instance()) ui->SetCountDownFill(value);
}

void GameManager::PlayerCounterDown(float value) {
  if (UIManager* ui = UIManager::Instance()) ui->SetCountDownDigits(value);
}

void GameManager::ReviveOnGameOver(int LevelNo, Animals name) {
  engine::Log::Info(kReviveLog);
  // The prefix, the animal's name and the level number, so level 12 ends the text with ":12".
  const std::string event = std::string(kReviveEvent) + std::string(AnimalName(name)) + ":" + std::to_string(LevelNo);
  if (PelloraAnalytics* analytics = PelloraAnalytics::Instance()) analytics->LogDesignEvent(event);
}
