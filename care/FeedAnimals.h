#pragma once

#include <cstdint>
#include <string>

#include "utilities/JsonRecord.h"

// One animal's stored feeding state; the list of all fifteen is stored as JSON under
// "FeedAnimals", members in this order.
struct FeedAnimals {
  std::string name;
  float levelSliderValue = 0.0f;  // the food bar, 0 .. 100
  float fatRatio = 0.0f;          // +1 per bar unit gained while at most maxFat; 0 when hungry
  int32_t skinIndex = 0;          // the model's blend shape that shows fatness
  int32_t maxFat = 100;           // the bar value that counts as full when shown; fatRatio's cap
  float preSliderValue = 0.0f;    // the part of the bar paid with food (at most 75), 100 after the mystery food
  std::string date;               // the last meal in DateText form; empty: never ate
};

PELLORA_JSON_RECORD(FeedAnimals, name, levelSliderValue, fatRatio, skinIndex, maxFat, preSliderValue, date)
