/*
 * Builds tweens and hands them to the world's TweenManager, which keeps them. The public starters
 * differ in kind, axis mask and packing of values into vec4; they all end in Make, which finds the
 * manager, adds a filled TweenState and returns a handle to it. Object tweens leave the start
 * value empty, while value and colour tweens supply it. The control calls at the end go to the
 * manager without passing through a handle.
 */
#include "engine/tween/Tween.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

glm::vec4 Vec(const glm::vec3& v) { return glm::vec4(v, 0.0f); }
// Puts a single value in the component that matches the axis mask passed beside it; the zeros
// elsewhere are fillers, not targets.
glm::vec4 OnAxis(int axis, float value) {
  glm::vec4 v(0.0f);
  v[axis] = value;
  return v;
}

TweenKind MoveKind(Space space) { return space == Space::World ? TweenKind::Position : TweenKind::LocalPosition; }
TweenKind RotateKind(Space space) { return space == Space::World ? TweenKind::Rotation : TweenKind::LocalRotation; }

}  // namespace

// A null world is reported in the same way as a world without the manager, so callers can pass
// World::Active() unchecked.
TweenManager* Tween::ManagerOf(World* world) {
  TweenManager* manager = world ? world->GetSystem<TweenManager>() : nullptr;
  if (!manager)
    Log::Error("Tween: the world has no TweenManager; add one with World::AddSystem<TweenManager>() at start-up.");
  return manager;
}

// The common end of the starters. The state must be added first, because the handle finds it by
// the id that Add returns.
TweenHandle Tween::Make(World* world, GameObject* target, TweenKind kind, Axes axes, const glm::vec4& from,
                        const glm::vec4& to, float seconds) {
  TweenManager* manager = ManagerOf(world);
  if (!manager) return {};
  TweenState s;
  s.kind = kind;
  s.axes = axes;
  // False just for the Value overload without an owner, the one caller that passes no object.
  s.hasTarget = target != nullptr;
  s.target = target;
  s.targetKey = target;
  s.from = from;
  s.to = to;
  TweenHandle handle(manager, manager->Add(std::move(s)));
  // Set through the handle rather than on the state, so that a negative or NaN duration gets the
  // same warning and zero as a later SetTime.
  handle.SetTime(seconds);
  return handle;
}

TweenHandle Tween::MoveAxes(GameObject& target, Space space, Axes axes, const glm::vec3& to, float seconds) {
  return Make(&target.world(), &target, MoveKind(space), axes, {}, Vec(to), seconds);
}
TweenHandle Tween::Move(GameObject& target, const glm::vec3& to, float seconds) {
  return MoveAxes(target, Space::World, Axes::XYZ, to, seconds);
}
// The single-axis forms without Local in their name work in world space.
TweenHandle Tween::MoveX(GameObject& target, float to, float seconds) {
  return Make(&target.world(), &target, TweenKind::Position, Axes::X, {}, OnAxis(0, to), seconds);
}
TweenHandle Tween::MoveY(GameObject& target, float to, float seconds) {
  return Make(&target.world(), &target, TweenKind::Position, Axes::Y, {}, OnAxis(1, to), seconds);
}
TweenHandle Tween::MoveZ(GameObject& target, float to, float seconds) {
  return Make(&target.world(), &target, TweenKind::Position, Axes::Z, {}, OnAxis(2, to), seconds);
}
TweenHandle Tween::MoveLocal(GameObject& target, const glm::vec3& to, float seconds) {
  return MoveAxes(target, Space::Local, Axes::XYZ, to, seconds);
}
TweenHandle Tween::MoveLocalX(GameObject& target, float to, float seconds) {
  return Make(&target.world(), &target, TweenKind::LocalPosition, Axes::X, {}, OnAxis(0, to), seconds);
}
TweenHandle Tween::MoveLocalY(GameObject& target, float to, float seconds) {
  return Make(&target.world(), &target, TweenKind::LocalPosition, Axes::Y, {}, OnAxis(1, to), seconds);
}
TweenHandle Tween::MoveLocalZ(GameObject& target, float to, float seconds) {
  return Make(&target.world(), &target, TweenKind::LocalPosition, Axes::Z, {}, OnAxis(2, to), seconds);
}

TweenHandle Tween::ScaleAxes(GameObject& target, Axes axes, const glm::vec3& to, float seconds) {
  return Make(&target.world(), &target, TweenKind::Scale, axes, {}, Vec(to), seconds);
}
TweenHandle Tween::Scale(GameObject& target, const glm::vec3& to, float seconds) {
  return ScaleAxes(target, Axes::XYZ, to, seconds);
}
TweenHandle Tween::ScaleX(GameObject& target, float to, float seconds) {
  return Make(&target.world(), &target, TweenKind::Scale, Axes::X, {}, OnAxis(0, to), seconds);
}
TweenHandle Tween::ScaleY(GameObject& target, float to, float seconds) {
  return Make(&target.world(), &target, TweenKind::Scale, Axes::Y, {}, OnAxis(1, to), seconds);
}
TweenHandle Tween::ScaleZ(GameObject& target, float to, float seconds) {
  return Make(&target.world(), &target, TweenKind::Scale, Axes::Z, {}, OnAxis(2, to), seconds);
}
// The zero for z is a filler: Axes::XY keeps it from being taken as a target scale.
TweenHandle Tween::ScaleXY(GameObject& target, float x, float y, float seconds) {
  return ScaleAxes(target, Axes::XY, glm::vec3(x, y, 0.0f), seconds);
}
// The amount is a scale to head for, not an offset. From scale 1 with amount 1.2, the peak weight
// of about 0.998 gives roughly 1.1995 before it settles back to 1. A later SetEase on the handle
// replaces the punch curve, and the scale then no longer returns to its start.
TweenHandle Tween::PunchScale(GameObject& target, const glm::vec3& amount, float seconds) {
  return Scale(target, amount, seconds).SetEase(Ease::Punch);
}
// From scale 1 with amount 1.2, reaches 1.2 at a quarter of the time and 0.8 at three quarters,
// then returns to 1.
TweenHandle Tween::ShakeScale(GameObject& target, const glm::vec3& amount, float seconds) {
  return Scale(target, amount, seconds).SetEase(Ease::Shake);
}

TweenHandle Tween::RotateAxes(GameObject& target, Space space, Axes axes, const glm::vec3& degrees, float seconds) {
  return Make(&target.world(), &target, RotateKind(space), axes, {}, Vec(degrees), seconds);
}
TweenHandle Tween::Rotate(GameObject& target, const glm::vec3& degrees, float seconds) {
  return RotateAxes(target, Space::World, Axes::XYZ, degrees, seconds);
}
TweenHandle Tween::RotateLocal(GameObject& target, const glm::vec3& degrees, float seconds) {
  return RotateAxes(target, Space::Local, Axes::XYZ, degrees, seconds);
}
TweenHandle Tween::RotateX(GameObject& target, float degrees, float seconds) {
  return Make(&target.world(), &target, TweenKind::Rotation, Axes::X, {}, OnAxis(0, degrees), seconds);
}
TweenHandle Tween::RotateY(GameObject& target, float degrees, float seconds) {
  return Make(&target.world(), &target, TweenKind::Rotation, Axes::Y, {}, OnAxis(1, degrees), seconds);
}
TweenHandle Tween::RotateZ(GameObject& target, float degrees, float seconds) {
  return Make(&target.world(), &target, TweenKind::Rotation, Axes::Z, {}, OnAxis(2, degrees), seconds);
}
TweenHandle Tween::RotateLocalX(GameObject& target, float degrees, float seconds) {
  return Make(&target.world(), &target, TweenKind::LocalRotation, Axes::X, {}, OnAxis(0, degrees), seconds);
}
TweenHandle Tween::RotateLocalY(GameObject& target, float degrees, float seconds) {
  return Make(&target.world(), &target, TweenKind::LocalRotation, Axes::Y, {}, OnAxis(1, degrees), seconds);
}
TweenHandle Tween::RotateLocalZ(GameObject& target, float degrees, float seconds) {
  return Make(&target.world(), &target, TweenKind::LocalRotation, Axes::Z, {}, OnAxis(2, degrees), seconds);
}

// The angle travels as one number in x, so Axes::X here marks the slot in use and not the axis of
// the turn; that is stored apart, as a unit vector.
TweenHandle Tween::RotateBy(GameObject& target, const glm::vec3& axis, float degrees, float seconds, Space space) {
  glm::vec3 unit(0.0f, 1.0f, 0.0f);
  // Compares the squared length, so axes shorter than about 1e-6 count as zero. Normalising a zero
  // vector would yield NaN; a NaN axis also fails this test and falls back to y.
  if (glm::dot(axis, axis) > 1e-12f) {
    unit = glm::normalize(axis);
  } else {
    Log::Warning(fmt::format("Tween.RotateBy: the axis of '{}' is zero; turning about y.", target.name()));
  }
  const TweenKind kind = space == Space::World ? TweenKind::RotateByWorld : TweenKind::RotateBy;
  TweenHandle handle = Make(&target.world(), &target, kind, Axes::X, {}, OnAxis(0, degrees), seconds);
  // Make has no parameter for the axis, so it is written to the queued state afterwards. The
  // manager is fetched directly because Make has already logged an error if there is none.
  if (TweenManager* manager = target.world().GetSystem<TweenManager>())
    if (TweenState* s = manager->Find(handle.id())) s->axis = unit;
  return handle;
}

// The owner goes in as the target, which ties the tween to that object although none of its
// properties is driven.
TweenHandle Tween::Value(GameObject& owner, float from, float to, float seconds) {
  return Make(&owner.world(), &owner, TweenKind::Float, Axes::X, OnAxis(0, from), OnAxis(0, to), seconds);
}
TweenHandle Tween::Value(GameObject& owner, const glm::vec3& from, const glm::vec3& to, float seconds) {
  return Make(&owner.world(), &owner, TweenKind::Vector, Axes::XYZ, Vec(from), Vec(to), seconds);
}
// The colours are passed whole, since Vec would set alpha to zero.
TweenHandle Tween::Color(GameObject& owner, const glm::vec4& from, const glm::vec4& to, float seconds) {
  return Make(&owner.world(), &owner, TweenKind::Color, Axes::XYZ, from, to, seconds);
}
// With no active world, Make logs the error and the handle comes back empty.
TweenHandle Tween::Value(float from, float to, float seconds) {
  return Make(World::Active(), nullptr, TweenKind::Float, Axes::X, OnAxis(0, from), OnAxis(0, to), seconds);
}

// Looks in the active world alone and does nothing, without logging, when there is no world or
// manager. For a tween in another world use its handle, which remembers its manager.
void Tween::Cancel(TweenId id) {
  if (World* world = World::Active())
    if (TweenManager* manager = world->GetSystem<TweenManager>()) manager->Cancel(id);
}

// Logs an error when the manager is absent, unlike Cancel by id and IsTweening, which stay quiet.
void Tween::CancelAll(GameObject& target) {
  if (TweenManager* manager = ManagerOf(&target.world())) manager->CancelAll(target);
}

bool Tween::IsTweening(GameObject& target) {
  TweenManager* manager = target.world().GetSystem<TweenManager>();
  return manager && manager->IsTweening(target);
}

}  // namespace engine
