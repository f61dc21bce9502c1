#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "utilities/CoinSimulationType.h"
#include "utilities/Singleton.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace PELLORA {

// A burst of coin pictures that pop up on the screen and fly into a destination (a gold
// counter), which gives a short scale shake as each lands. It only animates pictures; it
// changes no amount. Several flights may run at once; each leaves its coins inactive under
// their parent until the scene unloads.
class CoinAnimator : public Singleton<CoinAnimator> {
 public:
  static constexpr std::string_view kPrefabMissing = "Coin Image Prefab is null.";
  static constexpr std::string_view kAreaMissing = "You want to use custom area but the area field is empty.";
  static constexpr std::string_view kSpriteMissing = "Coin Sprite is empty.";
  static constexpr std::string_view kCanvasMissing = "Please drag the main canvas of the scene to _canvas.";
  static constexpr std::string_view kCoinImageName = "CoinImage";

  engine::Template _coinImagePrefab;        // used when _usePrefab is on
  engine::Ref<engine::GameObject> _canvas;  // found at creation when empty
  engine::Ref<engine::GameObject> _destination;
  engine::Ref<engine::GameObject> _origin;  // start of every coin in Linear
  engine::Ref<engine::RectTransform> _customArea;
  std::string _coinSprite;  // sprite name of the generated template
  // Sprites are names here, so the scene states the sprite's pixel size with it (canvas units).
  glm::vec2 _coinSpritePixelSize{0.0f};
  CoinSimulationType _coinSimulationType = CoinSimulationType::Crowd;
  bool _useCustomArea = false;
  bool _usePrefab = false;
  bool _useDefaultSize = false;
  bool _shouldBeInsideTheArea = false;
  glm::vec2 _size{0.0f};  // canvas units
  glm::vec3 _shakeAmount{0.125f, 0.125f, 0.0f};
  int _amount = 10;
  float _delay = 0.2f;  // seconds; 0.1 from the first frame on, whatever the scene holds
  float _timeToReachDestination = 0.2f;
  bool _ignoreTimeScale = false;
  float Width = 0.0f;  // spawn area, canvas units
  float Height = 0.0f;
  engine::Ref<engine::GameObject> _coinImage;  // the generated template, inactive

  float GetWidth() const { return Width; }
  float GetHeight() const { return Height; }
  // Uniform in [−Width/2, +Width/2] and [−Height/2, +Height/2], both ends included.
  float RandomX();
  float RandomY();

  void Start() override;

  // Starts one flight of _amount coins in the pattern _coinSimulationType; returns at once.
  void AnimateCoins();
  // A coin's flight ended: it is put away and the destination shaken.
  void ShakeDestination(engine::GameObject& obj);

 protected:
  void OnAwake() override;

 private:
  // What one flight uses, fixed when it starts.
  struct Flight {
    double wait = 0.0;
    engine::Ref<engine::GameObject> parent;
  };

  void CreateImagePrefab();
  void FindCanvasArea();
  Flight BeginFlight() const;
  // A fresh active copy of the template in use under the flight's parent; nullptr when there
  // is no template.
  engine::GameObject* MakeCoin(const Flight& flight);
  void PlaceAtRandom(engine::GameObject& coin);
  void Fly(engine::GameObject& coin, float delay);
  engine::Routine Queue(Flight flight);
  engine::Routine CrowdFlight(Flight flight);
  engine::Routine Mix(Flight flight);
};

}  // namespace PELLORA
