/*
 * Spawns coin images under a canvas or custom area and tweens them to a destination, which shakes
 * as each one lands. OnAwake prepares the template and measures the spawn area, so it has to run
 * before AnimateCoins. AnimateCoins captures the spacing and the parent in a Flight and starts one
 * of three coroutines, which make coins with MakeCoin and send them off with Fly. The tween's
 * completion callback leads to ShakeDestination. Other settings, such as _amount and _destination,
 * are read from the fields while a flight runs, so changing them affects coins still to come.
 */
#include "utilities/CoinAnimator.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace PELLORA {

namespace {

// The spacing between coins from the first frame on.
constexpr float kStartDelay = 0.1f;
// Crowd: how long the scattered coins rest before they all fly.
constexpr double kCrowdRest = 1.0;

}  // namespace

// The template is made before the area is measured, because FindCanvasArea may read the coin size
// from the generated template.
void CoinAnimator::OnAwake() {
  if (!_usePrefab) {
    CreateImagePrefab();
  } else if (!_coinImagePrefab.valid()) {
    engine::Log::Error(kPrefabMissing);
    SetEnabled(false);
    return;
  }
  if (_useCustomArea && !_customArea) {
    engine::Log::Error(kAreaMissing);
    SetEnabled(false);
    return;
  }
  FindCanvasArea();
}

void CoinAnimator::Start() { _delay = kStartDelay; }

void CoinAnimator::CreateImagePrefab() {
  // Reported but not fatal: the template is still built, with an empty sprite name.
  if (_coinSprite.empty()) engine::Log::Error(kSpriteMissing);
  // With _canvas still empty the template has no parent. That does not affect the coins, which
  // take their parent from the Flight.
  engine::Transform* parent = _canvas ? &_canvas->transform() : nullptr;
  engine::GameObject& model = world().CreateObject(std::string(kCoinImageName), parent);
  _coinImage = model;
  auto& rect = model.AddComponent<engine::RectTransform>();
  engine::Image& image = model.AddComponent<engine::Image>();
  image.sprite = _coinSprite;  // the sprite keeps its aspect: coins are square
  rect.SetSize(_useDefaultSize ? _coinSpritePixelSize : _size);
  rect.SetAnchoredPosition({0.0f, 0.0f});
  // Only ever copied; the engine has no hidden or unsaved objects, so inactive is enough.
  model.SetActive(false);
}

// Looks for a canvas on this object first, then anywhere in the world. When there is none, Width
// and Height keep their earlier values.
void CoinAnimator::FindCanvasArea() {
  if (!_canvas) {
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (!canvas) canvas = world().FindObjectOfType<engine::Canvas>();
    if (!canvas) {
      engine::Log::Error(kCanvasMissing);
      return;
    }
    _canvas = canvas->gameObject();
  }
  if (_useCustomArea) {
    const glm::vec2 area = _customArea->size();
    Width = area.x;
    Height = area.y;
  } else if (const engine::Canvas* canvas = _canvas->GetComponent<engine::Canvas>()) {
    Width = canvas->referenceResolution().x;
    Height = canvas->referenceResolution().y;
  }
  if (_shouldBeInsideTheArea) {
    glm::vec2 coin = _size;
    if (_useDefaultSize && _coinImage)
      if (const auto* rect = _coinImage->GetComponent<engine::RectTransform>()) coin = rect->size();
    Width -= 0.5f * coin.x;
    Height -= 0.5f * coin.y;
  }
}

// Offsets around the anchored position's zero point: a Width of 800 gives X from -400 to 400.
float CoinAnimator::RandomX() { return world().random().Range(-Width / 2.0f, Width / 2.0f); }
float CoinAnimator::RandomY() { return world().random().Range(-Height / 2.0f, Height / 2.0f); }

// A custom area that has been destroyed since creation falls back to the canvas as parent.
CoinAnimator::Flight CoinAnimator::BeginFlight() const {
  Flight flight;
  flight.wait = _delay;
  if (_useCustomArea && _customArea)
    flight.parent = _customArea->gameObject();
  else
    flight.parent = _canvas;
  return flight;
}

engine::GameObject* CoinAnimator::MakeCoin(const Flight& flight) {
  engine::Transform* parent = flight.parent ? &flight.parent->transform() : nullptr;
  engine::GameObject* coin = nullptr;
  if (_usePrefab) {
    if (!_coinImagePrefab.valid()) {
      engine::Log::Error(kPrefabMissing);
      return nullptr;
    }
    coin = &_coinImagePrefab.Instantiate(world(), parent);
  } else {
    // The generated template is copied by hand: only the rect's layout and the image's sprite and
    // colour carry over, so anything else added to the template must be copied here too.
    const engine::GameObject* model = _coinImage.get();
    if (!model) return nullptr;
    coin = &world().CreateObject(model->name(), parent);
    auto& rect = coin->AddComponent<engine::RectTransform>();
    if (const auto* from = model->GetComponent<engine::RectTransform>()) {
      rect.SetAnchors(from->anchorMin(), from->anchorMax());
      rect.SetPivot(from->pivot());
      rect.SetSizeDelta(from->sizeDelta());
      rect.SetAnchoredPosition(from->anchoredPosition());
    }
    engine::Image& image = coin->AddComponent<engine::Image>();
    if (const auto* from = model->GetComponent<engine::Image>()) {
      image.sprite = from->sprite;
      image.color = from->color;
    }
  }
  // The generated template is inactive and a prefab may be as well, so the coin is switched on
  // explicitly.
  coin->SetActive(true);
  return coin;
}

void CoinAnimator::PlaceAtRandom(engine::GameObject& coin) {
  if (auto* rect = coin.GetComponent<engine::RectTransform>()) {
    // X is drawn before Y, which keeps the positions repeatable for a given random seed.
    const float x = RandomX();
    const float y = RandomY();
    rect->SetAnchoredPosition({x, y});
  }
}

// Without a destination the coin moves to where it already is; the tween still completes, so the
// coin is put away as usual.
void CoinAnimator::Fly(engine::GameObject& coin, float delay) {
  // The destination is sampled now: a moving one is followed coin by coin.
  const glm::vec3 to = _destination ? _destination->transform().position() : coin.transform().position();
  // The callback holds a Ref because the coin may be destroyed before the tween ends.
  engine::Ref<engine::GameObject> ref = coin;
  auto handle = engine::Tween::Move(coin, to, _timeToReachDestination)
                    .SetEase(engine::Ease::Linear)
                    .SetIgnoreTimeScale(_ignoreTimeScale)
                    .OnComplete(
                        [this, ref] {
                          if (engine::GameObject* arrived = ref.get()) ShakeDestination(*arrived);
                        },
                        this);
  if (delay > 0.0f) handle.SetDelay(delay);
}

void CoinAnimator::AnimateCoins() {
  switch (_coinSimulationType) {
    case CoinSimulationType::Linear: StartCoroutine(Queue(BeginFlight())); break;
    case CoinSimulationType::Crowd: StartCoroutine(CrowdFlight(BeginFlight())); break;
    case CoinSimulationType::Both: StartCoroutine(Mix(BeginFlight())); break;
    default: break;
  }
}

engine::Routine CoinAnimator::Queue(Flight flight) {
  for (int i = 0; i < _amount; ++i) {
    if (engine::GameObject* coin = MakeCoin(flight)) {
      if (_origin) coin->transform().SetPosition(_origin->transform().position());
      Fly(*coin, 0.0f);
    }
    co_await engine::WaitSeconds{flight.wait};
  }
}

// The wait also follows the last coin, so ten coins at 0.1 plus the rest of 1.0 take off together
// after about 2 seconds. Refs let coins destroyed in the meantime be skipped.
engine::Routine CoinAnimator::CrowdFlight(Flight flight) {
  std::vector<engine::Ref<engine::GameObject>> coins;
  for (int i = 0; i < _amount; ++i) {
    if (engine::GameObject* coin = MakeCoin(flight)) {
      PlaceAtRandom(*coin);
      coins.emplace_back(coin);
    }
    co_await engine::WaitSeconds{flight.wait};
  }
  co_await engine::WaitSeconds{kCrowdRest};
  for (const engine::Ref<engine::GameObject>& coin : coins)
    if (engine::GameObject* c = coin.get()) Fly(*c, 0.0f);
}

// The tween carries the delay, so the loop goes on meanwhile: with a wait of 0.1, a coin takes off
// about when the next one appears.
engine::Routine CoinAnimator::Mix(Flight flight) {
  for (int i = 0; i < _amount; ++i) {
    if (engine::GameObject* coin = MakeCoin(flight)) {
      PlaceAtRandom(*coin);
      Fly(*coin, static_cast<float>(flight.wait));
    }
    co_await engine::WaitSeconds{flight.wait};
  }
}

// The coin is hidden even when the destination is gone. Dividing by _amount spreads one _delay
// over the whole flight: 0.1 seconds and ten coins give shakes of 0.01 seconds.
void CoinAnimator::ShakeDestination(engine::GameObject& obj) {
  obj.SetActive(false);
  if (engine::GameObject* target = _destination.get())
    engine::Tween::ShakeScale(*target, _shakeAmount, _delay / static_cast<float>(_amount));
}

}  // namespace PELLORA
