/*
 * Keeps the level sequence in step between a remote variable, the stored progress and a row of
 * debug buttons. ApplyValues writes the remote choice to the store, Start reads the store back to
 * mark the matching button, and AB_Operation overrides the store and asks the game to restart. The
 * Mapvalue pair is separate from this: it resolves numeric variables from the remote text or the
 * cache and adds each result to debugLogString.
 */
#include "services/Custom_Max_AB_Test.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/SceneInstance.h"
#include "engine/core/World.h"
#include "engine/platform/MediationKit.h"
#include "engine/platform/RemoteVariables.h"
#include "flow/GameManager.h"
#include "flow/Progress.h"
#include "screens/UIManager.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// The whole text as a number of T, else 0 (a leading '+' is taken, as the platform's parser does).
template <class T>
T ParseOrZero(std::string_view text) {
  // std::from_chars refuses a leading '+', so one is dropped, but not in front of a minus: "+5"
  // gives 5, while "+-5" keeps its plus and gives 0.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  T value{};
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  // Both checks are needed: "12abc" yields 12 without an error but stops before the end, so it
  // counts as 0, as does a number out of range.
  return ec == std::errc() && p == end ? value : T{};
}

template <class T>
std::string NumberText(T value) {
  char buffer[64];
  auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, p) : std::string("0");
}

}  // namespace

Custom_Max_AB_Test* Custom_Max_AB_Test::Instance() { return engine::SceneInstance<Custom_Max_AB_Test>::Get(); }

// The debug objects follow isDebugMode in both directions, so a scene saved with them active still
// hides them outside debug mode.
void Custom_Max_AB_Test::Awake() {
  UIManager* ui = UIManager::Instance();
  if (ui) SetActive(ui->tamberDebugger, isDebugMode);
  SetActive(buttonsParent, isDebugMode);
}

void Custom_Max_AB_Test::Start() {
  SetButtonsInteractable();
  sequenceNumber = Progress::Of(world()).SequenceNumber();
  // Comes after all buttons are enabled, so that only the button of the stored sequence ends up
  // disabled.
  DisableButtonOf(sequenceNumber);
}

void Custom_Max_AB_Test::ApplyValues() {
  auto* remote = world().GetSystem<engine::RemoteVariables>();
  if (remote) remote->LoadVariables();
  sequenceNumber = RemoteText(kRemoteName, kDefaultSequence);
  engine::Log::Info(std::string(kSequenceLog) + sequenceNumber);
  // As it comes: the level build falls back to sequence 1 for a text it cannot load.
  Progress::Of(world()).SetSequenceNumber(sequenceNumber);
  OnFireCustomEvent();
}

void Custom_Max_AB_Test::OnFireCustomEvent() {
  // A latch: it is set only once the mediation is initialised, so a call that comes too early
  // leaves it clear and a later call can still set it.
  if (isABEventFired) return;
  const auto* mediation = world().GetSystem<engine::MediationKit>();
  if (mediation && mediation->IsInitialized()) isABEventFired = true;
}

void Custom_Max_AB_Test::AB_Operation(const std::string& testString) {
  SetButtonsInteractable();
  sequenceNumber = testString;
  // Stored before the restart, because the level build takes its sequence from the store.
  Progress::Of(world()).SetSequenceNumber(sequenceNumber);
  DisableButtonOf(testString);
  if (GameManager* game = GameManager::Instance())
    game->OnRestartGame();
  else
    engine::Log::Warning("Custom_Max_AB_Test: no game controller in the scene; the game is not restarted");
}

void Custom_Max_AB_Test::Mapvalue(std::string_view sourceString, float& target) {
  const std::string text = RemoteText(sourceString, "");
  Progress progress = Progress::Of(world());
  std::string_view source;
  if (text.empty()) {
    // An empty text means there is no remote value. The target's incoming value is the fallback
    // for the cache, so callers set their default before the call.
    target = progress.CachedRemoteFloat(sourceString, target);
    source = kFromCache;
  } else {
    // A text that is not a number becomes 0, and that 0 is cached like any other value.
    target = ParseOrZero<float>(text);
    progress.SetCachedRemoteFloat(sourceString, target);
    source = kFromServer;
  }
  AppendDebugLine(source, sourceString, NumberText(target));
}

void Custom_Max_AB_Test::Mapvalue(std::string_view sourceString, int& target) {
  const std::string text = RemoteText(sourceString, "");
  Progress progress = Progress::Of(world());
  std::string_view source;
  if (text.empty()) {
    target = progress.CachedRemoteInt(sourceString, target);
    source = kFromCache;
  } else {
    // The whole text must be an integer: "2.5" stops at the point and gives 0, where the float
    // overload gives 2.5.
    target = ParseOrZero<int>(text);
    progress.SetCachedRemoteInt(sourceString, target);
    source = kFromServer;
  }
  AppendDebugLine(source, sourceString, NumberText(target));
}

void Custom_Max_AB_Test::SetButtonsInteractable() {
  for (const auto& button : testingButtons)
    if (engine::Button* b = button.get()) b->interactable = true;
}

void Custom_Max_AB_Test::DisableButtonOf(std::string_view sequence) {
  static constexpr std::string_view kSequences[] = {"1", "2", "3", "4"};
  for (size_t i = 0; i < std::size(kSequences); ++i) {
    if (sequence != kSequences[i]) continue;
    // The scene may bind fewer than four buttons; a sequence without one disables nothing.
    if (i < testingButtons.size())
      if (engine::Button* b = testingButtons[i].get()) b->interactable = false;
  }
}

std::string Custom_Max_AB_Test::RemoteText(std::string_view name, std::string_view defaultValue) {
  auto* remote = world().GetSystem<engine::RemoteVariables>();
  return remote ? remote->GetString(name, defaultValue) : std::string(defaultValue);
}

void Custom_Max_AB_Test::AppendDebugLine(std::string_view source, std::string_view name, const std::string& value) {
  // The break comes first, so the log opens with an empty line. A name "speed" read as 2.5 adds
  // "fromServer :  speed : 2.5".
  debugLogString += "\n";
  debugLogString += source;
  debugLogString += name;
  debugLogString += " : ";
  debugLogString += value;
}
