/*
 * Turns button presses into animator changes on a turtle model, and input into platform rotation.
 * Each state button clears the competing states, then flips its own, so hide, walk, rest and dead
 * exclude one another; one-shot buttons go through Action. Without an animator the fields still
 * change.
 */
#include "hazards/TurtleAnimControll.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "racers/RacerTags.h"

namespace {

struct FlagParameter {
  unsigned flag;
  std::string_view parameter;
};

}  // namespace

void TurtleAnimControll::Update() {
  if (!platformTF) return;
  const engine::Input* input = world().GetSystem<engine::Input>();
  const float axis = input ? input->GetAxis("Horizontal") : 0.0f;
  if (axis == 0.0f) return;
  // At full axis a 0.02 s frame turns it 40 * 0.02 = 0.8 degrees; a longer frame turns it further.
  platformTF->transform().Rotate(glm::vec3(0.0f, axis * kPlatformDegreesPerSecond * world().time().deltaTime, 0.0f));
}

void TurtleAnimControll::Clear(unsigned flags) {
  const FlagParameter table[] = {
      {kHide, racer_anim::kHide}, {kWalk, "Walk"}, {kRest, "Rest"}, {kDead, racer_anim::kDead}};
  // Must keep the order of the rows in table, since index i links a flag to its field.
  bool* fields[] = {&hide, &walk, &rest, &dead};
  for (size_t i = 0; i < std::size(table); ++i) {
    if (!(flags & table[i].flag)) continue;
    *fields[i] = false;
    if (myAnim) myAnim->SetBool(table[i].parameter, false);
  }
}

void TurtleAnimControll::Toggle(bool& field, std::string_view parameter) {
  field = !field;
  if (myAnim) myAnim->SetBool(parameter, field);
}

void TurtleAnimControll::Action(std::string_view trigger) {
  Clear(kDead | kHide | kWalk | kRest);
  if (myAnim) myAnim->SetTrigger(trigger);
}

void TurtleAnimControll::ButtonHide() {
  // kHide is left out: clearing it here would make Toggle see false and switch hide on at every
  // press.
  Clear(kDead | kWalk | kRest);
  Toggle(hide, racer_anim::kHide);
}

void TurtleAnimControll::ButtonWalk() {
  Clear(kDead | kHide | kRest);
  Toggle(walk, "Walk");
}

void TurtleAnimControll::ButtonRest() {
  Clear(kDead | kWalk | kHide);
  Toggle(rest, "Rest");
}

void TurtleAnimControll::ButtonEat() { Action("Eat"); }
void TurtleAnimControll::ButtonAttack1() { Action("Attack1"); }
void TurtleAnimControll::ButtonGetHitR() { Action("GetHitR"); }
void TurtleAnimControll::ButtonGetHitD() { Action("GetHitD"); }
void TurtleAnimControll::ButtonGetHitL() { Action("GetHitL"); }
void TurtleAnimControll::ButtonGetHitU() { Action("GetHitU"); }
void TurtleAnimControll::ButtonGetHitB() { Action("GetHitB"); }

void TurtleAnimControll::ButtonDead() {
  Clear(kHide | kWalk | kRest);
  // Must come before Toggle, while dead still holds the old value.
  if (!dead && myAnim) myAnim->SetTrigger("DeadT");
  Toggle(dead, racer_anim::kDead);
}

// run has no flag, so Clear leaves it alone and it can combine with the other states.
void TurtleAnimControll::ButtonWalkRun() { Toggle(run, "Run"); }
