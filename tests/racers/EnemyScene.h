#pragma once

#include <string>
#include <vector>

#include "racers/Enemy.h"
#include "tests/racers/RacerScene.h"

namespace racer_test {

// The racer scene with real rivals. Every animal button starts hidden, so a test shows the ones
// its level would offer.
class EnemyScene : public RacerScene {
 protected:
  EnemyScene() {
    for (auto& button : ui->animalButtons) button->gameObject().SetActive(false);
  }

  // A rival in a lane of its own, after its first frame.
  Enemy& AddEnemy(int enemyIndex = 1) {
    Enemy& rival = BuildRacer<Enemy>("Enemy" + std::to_string(++enemies_), CharacterType::enemy);
    rival.enemyIndex = enemyIndex;
    rival.transform().SetPosition(glm::vec3(3.0f * static_cast<float>(enemies_), 0.0f, 0.0f));
    // As the content builds it: the Snake's own capsule, switched off on an air path.
    ModelOf(rival, Animals::Snake).AddComponent<engine::CapsuleCollider>();
    world.Frame(kFrame);
    return rival;
  }
  std::vector<Enemy*> AddEnemies(int n) {
    std::vector<Enemy*> all;
    for (int i = 0; i < n; ++i) all.push_back(&AddEnemy(1 + i % 2));
    return all;
  }

  void ShowButton(Animals form, bool shown = true) {
    ui->animalButtons[static_cast<size_t>(AnimalIndex(form))]->gameObject().SetActive(shown);
  }

  // Seconds from now until each rival's shown form changes, within `limit` seconds; -1 for a
  // rival whose form never changed.
  std::vector<double> SecondsUntilSwitch(const std::vector<Enemy*>& rivals, double limit) {
    std::vector<int> before;
    for (Enemy* r : rivals) before.push_back(r->activeCreatureIndex);
    std::vector<double> at(rivals.size(), -1.0);
    const int frames = static_cast<int>(limit * 60.0 + 0.5);
    for (int f = 1; f <= frames; ++f) {
      world.Frame(kFrame);
      for (size_t i = 0; i < rivals.size(); ++i)
        if (at[i] < 0.0 && rivals[i]->activeCreatureIndex != before[i]) at[i] = f * kFrame;
    }
    return at;
  }

 private:
  int enemies_ = 0;
};

}  // namespace racer_test
