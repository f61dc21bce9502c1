#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// The publisher's experiment on the level sequence: at application start the remote variable
// "newanimal_sequence" is copied, as it comes, into the stored "sequenceNumber", which the next
// level build reads (the level already loaded keeps its own). In debug mode four buttons force
// a sequence and restart. Mapvalue reads a numeric remote variable, caching it under "max" + name.
class Custom_Max_AB_Test : public engine::Component {
 public:
  static constexpr std::string_view kRemoteName = "newanimal_sequence";
  static constexpr std::string_view kDefaultSequence = "1";
  static constexpr std::string_view kSequenceLog = "sequenceNumber------------------->";
  static constexpr std::string_view kFromCache = "fromCache :  ";
  static constexpr std::string_view kFromServer = "fromServer :  ";

  static Custom_Max_AB_Test* Instance();

  std::string debugLogString;
  std::string ab_experiment_group;  // not used
  std::string sequenceNumber;
  bool isABEventFired = false;
  std::vector<engine::Ref<engine::Button>> testingButtons;  // index i forces sequence i + 1
  engine::Ref<engine::GameObject> buttonsParent;
  bool isDebugMode = false;
  bool isABApplied = false;  // not used

  void Awake() override;
  void Start() override;

  void OnApplyValues() { ApplyValues(); }
  void ApplyValues();
  void OnFireCustomEvent();
  void AB_Operation(const std::string& testString);
  void Mapvalue(std::string_view sourceString, float& target);
  void Mapvalue(std::string_view sourceString, int& target);

 private:
  void SetButtonsInteractable();
  // Button 0..3 for "1".."4"; any other text disables none.
  void DisableButtonOf(std::string_view sequence);
  std::string RemoteText(std::string_view name, std::string_view defaultValue);
  void AppendDebugLine(std::string_view source, std::string_view name, const std::string& value);
};
