#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Character;
class LevelFinishManager;

namespace engine {
class BoxCollider;
class Collider;
struct Collision;
class GameObject;
}  // namespace engine

// What tagged colliders do to a racer: the solid contacts, the triggers entered, the player's
// gates left and the finish, the branch, gap-floor and trunk-bridge mechanics. Owned by its racer.
class CharacterZones {
 public:
  explicit CharacterZones(Character& racer) : racer_(racer) {}
  CharacterZones(const CharacterZones&) = delete;
  CharacterZones& operator=(const CharacterZones&) = delete;

  void OnCollisionEnter(const engine::Collision& collision);
  void OnTriggerEnter(engine::Collider& other);
  void OnTriggerExit(engine::Collider& other);
  void OnDestroyBranch(engine::GameObject& branch);
  engine::Routine DeactiveBranch(engine::Ref<engine::GameObject> piece);
  engine::Routine DelayEnableBoxCollider(engine::Ref<engine::BoxCollider> collider);
  void DestroyTrunk();

 private:
  // The player's finish at the "FinishLine" gate.
  void OnFinishLine();
  // What leaving a gate of each tag prepares, before the surface rules run.
  void LeaveDesert(engine::GameObject& gate);
  void LeaveTurtle(engine::GameObject& gate);
  void LeaveMud(engine::GameObject& gate);
  void LeaveTrunk(engine::GameObject& gate);
  void LeaveAir(engine::GameObject& gate);
  void LeaveRespawn(engine::GameObject& gate);
  void LeaveIce(engine::GameObject& gate);
  void LeaveWater(engine::GameObject& gate);
  void LeaveGround(engine::GameObject& gate);
  void LeaveTree(engine::GameObject& gate);
  void LeaveFinishLine(engine::GameObject& gate);
  // At the player's crossing: seconds until the best rival still running crosses, or minus the
  // seconds since the first rival crossed; empty when no rival is on its way.
  std::optional<double> LeadSeconds(const LevelFinishManager& finish) const;

  Character& racer_;  // the owner, which outlives this
};
