#pragma once

#include "content/hud/HudHandles.h"
#include "engine/core/Ref.h"

class AdManager;
class AudioManager;
class GameManager;
class Player;

namespace content {

// The HUD's click bindings, as a scene file would hold them: each button calls the controller
// operations it stands for. Handlers hold checked references and die with their button; a
// controller that is missing (or gone) makes its buttons do nothing.
class HudBindings {
 public:
  static void Bind(const HudHandles& hud, engine::Ref<GameManager> game, engine::Ref<AudioManager> audio,
                   engine::Ref<AdManager> ads);

  // The ad controller's SetRVEnum index of each video offer.
  static constexpr int kClaimAnimalVideo = 1;
  static constexpr int kDoubleCoinsVideo = 2;
  static constexpr int kBonusClaimVideo = 5;
  static constexpr int kBonusPlayVideo = 6;
  // The game-over panel's revive offer asks for a revive video; its reward revives `player`.
  static void BindRevive(const HudHandles& hud, engine::Ref<AdManager> ads, engine::Ref<Player> player);

 private:
  // The offers paid by a rewarded video, and their declines.
  static void BindVideoOffers(const HudHandles& hud, engine::Ref<GameManager> game, engine::Ref<AdManager> ads);
  static void BindAnimalButtons(const HudHandles& hud);
  static void BindToggles(const HudHandles& hud, engine::Ref<AudioManager> audio);
};

}  // namespace content
