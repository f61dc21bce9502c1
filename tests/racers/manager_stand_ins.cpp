// Until the HUD, the audio and the camera rig have their sources in the tree, the racer tests
// link against these stand-ins. Each carries out only the part of the real operation that the
// racers' tests read back (which result panel is shown, with which texts); each vanishes by
// itself once the real source exists.
#include <string>

#include "engine/ui/Text.h"
#include "hazards/MainCamera.h"
#include "screens/AudioManager.h"
#include "screens/UIManager.h"

#if !__has_include("screens/UIManager.cpp")
void UIManager::OnRaceComplete(bool isWin, const std::string& primaryText, const std::string& secondaryText) {
  if (inGame) inGame->SetActive(false);
  if (isWin) {
    if (levelComplete) levelComplete->SetActive(true);
    return;
  }
  if (gameOverPrimaryText) gameOverPrimaryText->text = primaryText;
  if (gameOverSecondaryText) gameOverSecondaryText->text = secondaryText;
  if (gameover) gameover->SetActive(true);
}

void UIManager::OnCompleteBonusLevel() {
  if (bonusLevelPanel) bonusLevelPanel->SetActive(true);
}
#endif

#if !__has_include("screens/AudioManager.cpp")
void AudioManager::Play(const std::string& /*name*/) {}
void AudioManager::OnVibrate(HapticKind /*kind*/) {}
#endif

#if !__has_include("hazards/MainCamera.cpp")
void MainCamera::OnAnimateCamera() {}
#endif
