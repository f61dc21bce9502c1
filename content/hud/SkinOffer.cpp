/*
 * Chooses the animal whose skin the level-complete panel offers and fills the panel in.
 * OfferedAnimal scans the front of the level sequence's animal order for the first one still under
 * the unlock limit; Start hands that index to the screen, then sets picture and caption, or
 * switches the object off.
 */
#include "content/hud/SkinOffer.h"

#include <cctype>
#include <string>

#include "care/SkinManager.h"
#include "content/models/SkinLooks.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "racers/AnimalNames.h"
#include "screens/LevelComplete.h"
#include "screens/UIManager.h"

namespace content {

std::optional<int> SkinOffer::OfferedAnimal(int levelNumber) {
  const GameManager* game = GameManager::Instance();
  const SkinManager* skins = SkinManager::Instance();
  if (!game || !game->_SequenceManager || !skins) return std::nullopt;
  const auto& order = game->_SequenceManager->animalOrder;
  const int length = UIManager::SkinCheckLength(levelNumber);
  for (int k = 0; k < length && k < static_cast<int>(order.size()); ++k) {
    // An entry without skin data is skipped but still uses up one of the `length` places.
    const int a = AnimalIndex(order[static_cast<size_t>(k)]);
    if (a < 0 || a >= static_cast<int>(skins->_SkinData.size())) continue;
    // The limit is inclusive: exactly kMaxOfferedUnlocks unlocked skins still leaves the animal on
    // offer.
    if (static_cast<int>(skins->_SkinData[static_cast<size_t>(a)].unlockSkin.size()) <= SkinManager::kMaxOfferedUnlocks)
      return a;
  }
  return std::nullopt;
}

void SkinOffer::Start() {
  const GameManager* game = GameManager::Instance();
  const SkinManager* skins = SkinManager::Instance();
  // The screen opens after the win has moved the level counter on: the offer is the one of the
  // main page the race began from.
  const std::optional<int> animal = game ? OfferedAnimal(game->levelCounter - 1) : std::nullopt;
  LevelComplete* complete = screen.get();
  if (!animal || !complete || !skins) {
    gameObject().SetActive(false);
    return;
  }
  complete->animalIndex = *animal;
  const int skin = skins->_SkinData[static_cast<size_t>(*animal)].upgradeSkinIndex;
  if (engine::Image* picture = preview.get())
    picture->sprite = SkinLooks::PreviewName(static_cast<Animals>(*animal), skin);
  if (engine::Text* line = caption.get()) {
    std::string name(AnimalName(static_cast<Animals>(*animal)));
    // toupper accepts only unsigned char values or EOF, so a negative char has to be cast first.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    line->text = name;
  }
}

}  // namespace content
