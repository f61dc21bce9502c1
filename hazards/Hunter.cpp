/*
 * Drives a hunter that throws javelins at one racer and falls when a racer runs into it. Update
 * measures the distance and sets the animator's hunting flag; from then on the clip's events call
 * Javelin and SetInitPosActive in turn. OnTriggerEnter ends it by starting the ragdoll, and holds
 * the racer for a moment. The flags isHunting, isTransform and isDead are never cleared here, so
 * each of their steps happens once.
 */
#include "hazards/Hunter.h"

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "hazards/ActiveRD.h"
#include "hazards/HunterAnim.h"
#include "hazards/HunterCommon.h"
#include "racers/AnimalNames.h"
#include "racers/Character.h"
#include "racers/Enemy.h"
#include "racers/Player.h"
#include "racers/RacerTags.h"
#include "screens/AudioManager.h"
#include "screens/SoundNames.h"
#include "screens/UIManager.h"

namespace {

// These two forms skip the reset of speed and hints when they hit a hunter.
bool IsGiant(Animals form) { return form == Animals::Elephant || form == Animals::Bull; }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void Hunter::Start() {
  _Animator = GetComponent<engine::Animator>();
  target = hunter_common::ResolveTarget(static_cast<int>(_Hunting));
  SetActive(initPos, true);
  if (transform().childCount() > 0) sm = transform().GetChild(0).gameObject().GetComponent<engine::MeshRenderer>();
}

void Hunter::Update() {
  Character* racer = target.get();
  // Without a target, as when the racer is not in the scene, the hunter stays idle.
  if (!racer) return;
  targetDistance = glm::distance(transform().position(), racer->transform().position());
  if (targetDistance < kHuntDistance && !isHunting) {
    isHunting = true;
    if (_Animator) _Animator->SetBool(hunter_anim::kHunting, true);
  }
  if (_Hunting != Hunting::Player && !isTransform && targetDistance < kDecideDistance) {
    // Set before the draw, so a rival that misses its chance gets no second one from this hunter:
    // a draw of 0.15 makes it the giant, 0.6 leaves it as it is for good.
    isTransform = true;
    if (world().random().Range(0.0f, 1.0f) < kGiantChance)
      if (auto* rival = dynamic_cast<Enemy*>(racer)) {
        GameManager* game = GameManager::Instance();
        // Runs on the hunter; with no delay the rival becomes the giant at the next frame.
        StartCoroutine(
            rival->OnTransformAnimal(game ? game->giantAnimal : std::string(AnimalName(GameManager::kGiantElephant)),
                                     0.0f, 0.0f, nullptr, std::string(Enemy::kAir)));
      }
  }
}

void Hunter::Javelin() {
  Character* racer = target.get();
  if (!initPos || !racer) return;
  // Lays the javelin flat, turning its own y axis to point along negative z.
  const glm::quat tilt = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::vec3 from = initPos->transform().position();
  engine::GameObject& javelin = javelinPrefab.Instantiate(world(), from, tilt);
  const glm::vec3 to = racer->transform().position();
  // Dividing by the speed keeps it constant at any range: 15 units take 1.5 s. The end point is
  // where the racer stands now, so the javelin does not home in on it.
  engine::Tween::Move(javelin, to, glm::distance(from, to) / kJavelinSpeed);
  initPos->SetActive(false);
}

void Hunter::SetInitPosActive() { SetActive(initPos, true); }

void Hunter::OnAnimationEvent(const std::string& name, const std::string& /*argument*/) {
  if (name == hunter_anim::kReleaseEvent)
    Javelin();
  else if (name == hunter_anim::kReloadEvent)
    SetInitPosActive();
}

void Hunter::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  const bool player = object.CompareTag(racer_tags::kPlayer);
  // A hunter already knocked over ignores further racers, so neither the hold nor the ragdoll
  // starts twice.
  if ((!player && !object.CompareTag(racer_tags::kEnemy)) || isDead) return;
  Character* racer = object.GetComponent<Character>();
  if (!racer) return;
  if (racer->_CharacterType == CharacterType::player)
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(std::string(sound_names::kHit));

  if (!IsGiant(racer->currentAnimal)) {
    racer->isDead = false;
    const auto k = static_cast<size_t>(AnimalIndex(racer->currentAnimal));
    // A form without an entry in _Creatures keeps its current speed.
    if (k < racer->_Creatures.size()) racer->speed = racer->_Creatures[k].defaultSpeed;
    if (player) {
      if (Player* p = Player::Instance()) {
        if (p->handImage) p->handImage->gameObject().SetActive(false);
        if (p->huntingText) p->huntingText->gameObject().SetActive(false);
      }
      // Stops tweens running on the two giant forms' buttons; the list may be shorter than the
      // index or hold empty entries, hence both checks.
      if (UIManager* ui = UIManager::Instance())
        for (Animals button : {Animals::Elephant, Animals::Bull}) {
          const auto b = static_cast<size_t>(AnimalIndex(button));
          if (b < ui->animalButtons.size() && ui->animalButtons[b])
            engine::Tween::CancelAll(ui->animalButtons[b]->gameObject());
        }
    }
  }

  isDead = true;
  if (racer->rb) hunter_common::HoldRacer(*racer->rb);
  // Throws the limbs with 10 along positive z and, as this is no turtle, 10 upward.
  if (_ActiveRD) _ActiveRD->RagdollIn({0.0f, 0.0f, 1.0f}, kKnockForce, false);
  if (sm) sm->SetSharedMaterial(deadMaterial);
  // Undoes the hold placed above; without it the racer would stay locked in x and y at the raised
  // mass.
  if (auto* body = object.GetComponent<engine::Rigidbody>())
    body->StartCoroutine(hunter_common::RestoreConstraints(body));
}
