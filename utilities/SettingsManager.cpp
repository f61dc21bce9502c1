/*
 * Applies the stored sound choice at start, flips sound and vibration on request, and opens the
 * game's links. GameSettings holds the choices, and its setters receive the PrefsStore; each
 * method returns without effect when there is no settings instance.
 */
#include "utilities/SettingsManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PrefsStore.h"
#include "utilities/GameSettings.h"

namespace PELLORA {

void SettingsManager::Start() {
  const GameSettings* settings = GameSettings::Instance();
  if (!settings) return;
  // A true soundStatus means the audio is paused, not that it is audible.
  if (auto* audio = world().GetSystem<engine::AudioSystem>()) audio->SetPaused(settings->soundStatus);
}

void SettingsManager::ToggleSound() {
  GameSettings* settings = GameSettings::Instance();
  auto* audio = world().GetSystem<engine::AudioSystem>();
  auto* store = world().GetSystem<engine::PrefsStore>();
  if (!settings || !audio || !store) return;
  audio->SetPaused(!audio->paused());
  // Taken after the flip, so the setting records the state the audio system reports.
  settings->SetSoundStatus(audio->paused(), *store);
}

void SettingsManager::ToggleVibrate() {
  GameSettings* settings = GameSettings::Instance();
  auto* store = world().GetSystem<engine::PrefsStore>();
  if (!settings || !store) return;
  settings->SetVibrateStatue(!settings->vibrateStatus, *store);
  // Haptics are optional: the choice is already passed to the settings even when no such system
  // exists.
  if (auto* haptics = world().GetSystem<engine::Haptics>()) haptics->SetEnabled(settings->vibrateStatus);
}

void SettingsManager::OpenPrivacyPolicy() {
  if (const GameSettings* s = GameSettings::Instance()) Open(s->PrivacyPolicy());
}
void SettingsManager::OpenAppURL() {
  if (const GameSettings* s = GameSettings::Instance()) Open(s->AppUrl());
}
void SettingsManager::OpenMoreGames() {
  if (const GameSettings* s = GameSettings::Instance()) Open(s->MoreGames());
}

// The shared end of the three link methods; without a LinkOpener it only logs a warning.
void SettingsManager::Open(std::string_view url) {
  auto* opener = world().GetSystem<engine::LinkOpener>();
  if (!opener) {
    engine::Log::Warning("SettingsManager: no link opener; the link stays closed.");
    return;
  }
  opener->Open(url);
}

}  // namespace PELLORA
