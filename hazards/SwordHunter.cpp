/*
 * Makes a hunter swing at its racer when near and topple when a Turtle touches it. Start resolves
 * the references the other methods use; Update then starts at most one swing at a time, with
 * isHunting as the latch that ResetSwing releases. OnTriggerEnter works on whichever tagged racer
 * touches the hunter, not just target, and isDead lets the knock-over happen once.
 */
#include "hazards/SwordHunter.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "hazards/ActiveRD.h"
#include "hazards/HunterAnim.h"
#include "hazards/HunterCommon.h"
#include "racers/Character.h"
#include "racers/RacerTags.h"
#include "screens/AudioManager.h"
#include "screens/SoundNames.h"

void SwordHunter::Start() {
  _Animator = GetComponent<engine::Animator>();
  target = hunter_common::ResolveTarget(static_cast<int>(_Hunting));
  if (transform().childCount() > 0) sm = transform().GetChild(0).gameObject().GetComponent<engine::MeshRenderer>();
  const engine::Transform* t = &transform();
  // Each index is checked against the child count before stepping down, so a hierarchy that is too
  // shallow leaves weapon_ empty; a root with one child already fails at index 1.
  for (int index : kWeaponPath) {
    if (!t || index >= t->childCount()) {
      t = nullptr;
      break;
    }
    t = &t->GetChild(index);
  }
  weapon_ = t ? t->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
}

void SwordHunter::Update() {
  Character* racer = target.get();
  if (!racer) return;
  targetDistance = glm::distance(transform().position(), racer->transform().position());
  // The comparison is strict: a racer at exactly 2.0 starts no swing, one at 1.9 does.
  if (targetDistance < kAttackDistance && !isHunting && racer->currentAnimal != Animals::Turtle) {
    isHunting = true;
    if (_Animator) _Animator->SetBool(hunter_anim::kAttack, true);
    StartCoroutine(ResetSwing());
  }
}

engine::Routine SwordHunter::ResetSwing() {
  co_await engine::WaitSeconds{kSwingSeconds};
  if (_Animator) _Animator->SetBool(hunter_anim::kHunting, false);
  isHunting = false;
}

void SwordHunter::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if ((!object.CompareTag(racer_tags::kPlayer) && !object.CompareTag(racer_tags::kEnemy)) || isDead) return;
  Character* racer = object.GetComponent<Character>();
  // Other forms return here before isDead is set, so a later Turtle can still topple the hunter.
  if (!racer || racer->currentAnimal != Animals::Turtle) return;
  if (racer->_CharacterType == CharacterType::player)
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(std::string(sound_names::kHit));
  isDead = true;
  if (racer->rb) hunter_common::HoldRacer(*racer->rb);
  if (_ActiveRD) _ActiveRD->RagdollIn({0.0f, 0.0f, 1.0f}, kKnockForce, true);
  if (sm) sm->SetSharedMaterial(deadMaterial);
  if (auto* body = object.GetComponent<engine::Rigidbody>())
    body->StartCoroutine(hunter_common::RestoreConstraints(body));
  if (weapon_) weapon_->SetEnabled(false);
}
