#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// One animal form of a racer. All fields are set by the scene builder.
struct Creatures {
  engine::Ref<engine::GameObject> animalGameObject;  // the form's model, a child of the racer
  float defaultSpeed = 0.0f;                         // m/s on the surfaces that suit the form
  float decreaseSpeed = 0.0f;                        // m/s on the others
  float scale = 1.0f;                                // uniform local scale the model grows to when switched in
  int index = 0;                                     // own position in the racer's form array (= its Animals value)
  std::string name;                                  // spelled as its Animals member, e.g. "Leopard"
};
