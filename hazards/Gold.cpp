/*
 * Bobs a coin and, on its first touch by the player's racer, pays its value into the HUD.
 * OnTriggerEnter does the whole pickup at once: flight, sound, hiding and payment, while
 * PunchCounter waits on the coin to pulse the icon later. The hidden coin therefore has to outlive
 * that wait.
 */
#include "hazards/Gold.h"

#include "flow/Progress.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/AudioManager.h"
#include "screens/UIManager.h"

namespace {

constexpr float kBobHeight = 0.5f;
constexpr float kBobSeconds = 2.0f;
constexpr float kFlightSeconds = 2.0f;
constexpr glm::vec3 kPunch{1.35f, 1.35f, 1.35f};
constexpr float kPunchSeconds = 0.5f;
// The punch starts 0.25 s before the 2 s flight ends, and with its 0.5 s it is over at 2.25 s,
// when the flying picture is removed.
constexpr float kPunchDelay = 1.75f;
constexpr float kCoinLifetime = 4.0f;  // seconds after the pickup
constexpr float kFlyingLifetime = 2.25f;

}  // namespace

void Gold::Start() {
  if (uiGold) iconRestScale_ = uiGold->transform().localScale();
  // The coin's look bobs and its trigger stays put: a static trigger moved every frame would
  // have the physics re-bound it every frame, for every coin of the course.
  engine::GameObject& look = transform().childCount() > 0 ? transform().GetChild(0).gameObject() : gameObject();
  engine::Tween::MoveLocalY(look, look.transform().localPosition().y + kBobHeight, kBobSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoop(engine::LoopType::PingPong);
}

void Gold::OnTriggerEnter(engine::Collider& other) {
  // The coin object lives on for 4 s after the pickup, so the flag keeps a second contact from
  // paying again.
  if (isCollected || !other.gameObject().CompareTag(std::string(kCollectorTag))) return;
  UIManager* ui = UIManager::Instance();
  // Checked before the coin is marked as collected, so a coin that cannot pay can still be picked
  // up later.
  if (!ui) {
    engine::Log::Error("Gold: no HUD in the scene to take the coin \"" + name() + "\"; it stays on the course");
    return;
  }
  isCollected = true;

  if (ui->inGame) {
    FlyToCounter(*ui->inGame);
  } else {
    engine::Log::Error("Gold: the HUD has no in-race panel; the coin \"" + name() + "\" pays without its flight");
  }

  if (AudioManager* audio = AudioManager::Instance()) {
    audio->OnVibrate(HapticKind::Selection);
    if (!audioName.empty()) {
      const auto pick = world().random().Range(0, static_cast<int32_t>(audioName.size()));
      audio->Play(audioName[static_cast<size_t>(pick)]);
    }
  }

  if (uiGold) StartCoroutine(PunchCounter());

  if (ms) ms->SetEnabled(false);
  // Only the look is hidden; the coin itself stays active because PunchCounter is still waiting on
  // it.
  if (transform().childCount() > 0) transform().GetChild(0).gameObject().SetActive(false);
  world().Destroy(gameObject(), kCoinLifetime);

  ui->gold = Progress::AddGold(ui->gold, kValue);
  if (ui->goldText) ui->goldText->text = std::to_string(ui->gold);
}

engine::Routine Gold::PunchCounter() {
  co_await engine::WaitSeconds{kPunchDelay};
  // Fetched after the wait, since the icon may have gone in the meantime.
  engine::GameObject* icon = uiGold.get();
  if (!icon) co_return;
  engine::Tween::CancelAll(*icon);
  icon->transform().SetLocalScale(iconRestScale_);
  engine::Tween::PunchScale(*icon, kPunch, kPunchSeconds);
}

void Gold::FlyToCounter(engine::GameObject& inGame) {
  if (!goldPrefab.valid() || !uiGold) {
    engine::Log::Error("Gold: the coin \"" + name() + "\" needs goldPrefab and uiGold for its flight; it pays without");
    return;
  }
  engine::GameObject& flying = goldPrefab.Instantiate(world(), inGame.transform().parent());
  if (auto* rect = flying.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(pos);
  // The icon's position is read once, at the pickup; the flight does not follow an icon that moves
  // later.
  engine::Tween::Move(flying, uiGold->transform().position(), kFlightSeconds);
  world().Destroy(flying, kFlyingLifetime);
}
