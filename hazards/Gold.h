#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

// A gold coin on the course. It bobs up and down; the player's racer picks it up once for
// kValue gold on the HUD, and a coin picture flies from `pos` to the HUD's gold icon. Rivals
// pass through it. The store is not written here: the HUD's gold reaches it with the next save.
class Gold : public engine::Component {
 public:
  static constexpr int kValue = 25;
  static constexpr std::string_view kCollectorTag = "Player";

  engine::Ref<engine::GameObject> uiGold;  // the HUD's gold icon, where picked-up coins fly
  engine::Template goldPrefab;             // the flying coin picture (a UI object)
  glm::vec2 pos{0.0f};                     // anchored position where the flying coin starts
  std::vector<std::string> audioName;      // one is drawn per pickup; may be empty (silent)
  engine::Ref<engine::MeshRenderer> ms;    // the coin's visible mesh
  bool isCollected = false;

  // Starts the endless bob of the coin's look (its first child): 0.5 m up and back, 2 s each way.
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  // The flying copy of goldPrefab under the HUD's in-race panel's parent; removed after its flight.
  void FlyToCounter(engine::GameObject& inGame);
  // The counter icon's punch as the flying coin lands. A punch ends at the scale it started from,
  // so one that starts while another still wobbles would leave the icon at a wobble's size: the
  // earlier one is stopped and the icon set back to its resting scale first.
  engine::Routine PunchCounter();

  glm::vec3 iconRestScale_{1.0f};  // the icon's scale when this coin came, before any punch
};
