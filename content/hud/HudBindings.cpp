#include "content/hud/HudBindings.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "flow/GameManager.h"
#include "racers/AnimalNames.h"
#include "racers/Player.h"
#include "screens/AudioManager.h"
#include "screens/LevelComplete.h"
#include "screens/MessagePopup.h"
#include "screens/UIManager.h"
#include "services/AdManager.h"

namespace content {

namespace {

using engine::Ref;

// `button` calls `fn` on each click, for as long as the button lives.
void OnClick(const Ref<engine::Button>& button, std::function<void()> fn) {
  if (engine::Button* b = button.get()) b->onClick.Add(*b, std::move(fn));
}
void OnClick(const Ref<engine::GameObject>& buttonObject, std::function<void()> fn) {
  if (engine::GameObject* go = buttonObject.get()) OnClick(go->GetComponent<engine::Button>(), std::move(fn));
}

std::function<void()> Restart(const Ref<GameManager>& game) {
  return [game] {
    if (GameManager* g = game.get()) g->OnRestartGame();
  };
}

// Asks the ad controller for a video of the purpose at SetRVEnum index `index`.
std::function<void()> Video(const Ref<AdManager>& ads, int index) {
  return [ads, index] {
    if (AdManager* a = ads.get()) a->SetRVEnum(index);
  };
}

// Shows face `on` of a two-faced toggle and hides the other.
void ShowFace(const std::vector<Ref<engine::GameObject>>& faces, int on) {
  for (size_t i = 0; i < faces.size(); ++i)
    if (engine::GameObject* face = faces[i].get()) face->SetActive(static_cast<int>(i) == on);
}

}  // namespace

void HudBindings::Bind(const HudHandles& hud, Ref<GameManager> game, Ref<AudioManager> audio, Ref<AdManager> ads) {
  UIManager* ui = hud.ui.get();
  if (!ui) return;
  OnClick(ui->tapToPlayButton, [game] {
    if (GameManager* g = game.get()) g->OnTapToStart();
  });
  // Every way out of a result screen reloads the scene for the next attempt. Try again and the
  // level-complete continue are bound by the HUD itself at its creation.
  OnClick(ui->bonusClaimContinue, Restart(game));
  for (size_t i = 0; i < hud.debugLevelButtons.size() && i < hud.debugLevelIndexes.size(); ++i)
    OnClick(hud.debugLevelButtons[i], [game, index = hud.debugLevelIndexes[i]] {
      if (GameManager* g = game.get()) g->OnChangeLevel(index);
    });
  OnClick(hud.messageCloseButton, [messages = hud.messages] {
    if (MessagePopup* m = messages.get()) m->HidePopup();
  });
  BindAnimalButtons(hud);
  BindToggles(hud, std::move(audio));
  BindVideoOffers(hud, std::move(game), std::move(ads));
}

void HudBindings::BindVideoOffers(const HudHandles& hud, Ref<GameManager> game, Ref<AdManager> ads) {
  UIManager& ui = *hud.ui;
  OnClick(hud.bonusPlayButton, Video(ads, kBonusPlayVideo));
  OnClick(ui.bonusClaim, Video(ads, kBonusClaimVideo));
  // Giving the bonus reward up ends the bonus level and leaves the panel by a reload.
  OnClick(ui.bonusLossIt, [game] {
    if (GameManager* g = game.get()) {
      g->OnBonusLossIt();
      g->OnRestartGame();
    }
  });

  engine::GameObject* screenObject = ui.levelComplete.get();
  LevelComplete* screen = screenObject ? screenObject->GetComponent<LevelComplete>() : nullptr;
  if (!screen) return;
  OnClick(screen->doubleCoinButton, Video(ads, kDoubleCoinsVideo));
  OnClick(screen->claimButton, Video(ads, kClaimAnimalVideo));
  // Declining the animal closes the celebration and is reported.
  OnClick(screen->loseText, [game, ref = Ref<LevelComplete>(*screen)] {
    if (LevelComplete* s = ref.get()) s->LoosIt();
    if (GameManager* g = game.get()) g->LoseClaimAnimal();
  });
}

void HudBindings::BindRevive(const HudHandles& hud, Ref<AdManager> ads, Ref<Player> player) {
  const UIManager* ui = hud.ui.get();
  AdManager* controller = ads.get();
  if (!ui || !controller) return;
  OnClick(ui->rewardButton, [ads] {
    if (AdManager* a = ads.get()) a->SetRVEnum(static_cast<int>(RVtype::Revive));
  });
  controller->OnRewardContinueGame = [player] {
    if (Player* p = player.get()) p->OnRewardContinueGame();
  };
}

void HudBindings::BindAnimalButtons(const HudHandles& hud) {
  const std::vector<Ref<engine::Button>>& buttons = hud.ui->animalButtons;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const std::string name(AnimalName(static_cast<Animals>(i)));
    OnClick(buttons[i], [ui = hud.ui, button = buttons[i], name] {
      UIManager* u = ui.get();
      engine::Button* b = button.get();
      if (!u || !b) return;
      u->OnButtonClick(*b);
      u->OnQuillrun(name);
      u->OnCompleteTutorial();
    });
  }
}

void HudBindings::BindToggles(const HudHandles& hud, Ref<AudioManager> audio) {
  // The controller flips and stores the state; the toggle then shows the face of the new state.
  OnClick(hud.muteButton, [audio, faces = hud.soundFaces] {
    if (AudioManager* a = audio.get()) {
      a->MuteToggle();
      ShowFace(faces, a->isMute);
    }
  });
  OnClick(hud.vibrateButton, [audio, faces = hud.vibrationFaces] {
    if (AudioManager* a = audio.get()) {
      a->VibrateToggle();
      ShowFace(faces, a->isVibration);
    }
  });
}

}  // namespace content
