#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/HookErrors.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Compaction waits until one listed object or component in this many is destroyed.
constexpr size_t kCompactShare = 8;

World* g_active = nullptr;  // the engine's registry of the running world

// Small tolerance for comparing accumulated float frame times with deadlines.
constexpr double kTimeEpsilon = 1e-7;

// The root always; below it, with onlyActiveSelf, only children whose own flag is on (an inactive
// child keeps its whole subtree inactive).
template <class Fn>
void ForEachInTree(GameObject& root, bool onlyActiveSelf, Fn&& fn) {
  fn(root);
  // Children may be reparented by hooks; walk a copy.
  auto children = root.transform().children();
  for (Transform* child : children) {
    if (onlyActiveSelf && !child->gameObject().activeSelf()) continue;
    ForEachInTree(child->gameObject(), onlyActiveSelf, fn);
  }
}

// The root and everything below it, parents before children. Nothing runs during the walk, so
// unlike ForEachInTree it needs no copies of the child lists.
void CollectTree(GameObject& root, std::vector<GameObject*>& tree) {
  tree.push_back(&root);
  for (Transform* child : root.transform().children()) CollectTree(child->gameObject(), tree);
}

}  // namespace

World::World(uint64_t seed) : random_(seed) { g_active = this; }

World::~World() {
  // Tear down with the systems still alive, so destruction hooks may use them.
  ++buildDepth_;  // no creation hooks for anything made during teardown
  for (size_t i = 0; i < objects_.size(); ++i)
    if (!objects_[i]->transform().parent() && objects_[i]->alive()) DestroyNow(*objects_[i]);
  routines_.Clear();
  Compact();
  objects_.clear();
  while (!systems_.empty()) systems_.pop_back();
  if (g_active == this) g_active = nullptr;
}

World* World::Active() { return g_active; }
void World::MakeActive() { g_active = this; }

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& go = *objects_.back();
  if (parent) go.transform().SetParent(parent, false);
  return go;
}

void World::Destroy(GameObject& object, float delaySeconds) {
  if (!object.alive()) return;
  pendingDestroys_.push_back({Ref<GameObject>(object), {}, time_.time + std::max(0.0f, delaySeconds)});
  if (delaySeconds <= 0.0f) object.destroyRequested_ = true;
}

void World::Destroy(Component& component, float delaySeconds) {
  if (!component.alive()) return;
  pendingDestroys_.push_back({{}, Ref<Component>(component), time_.time + std::max(0.0f, delaySeconds)});
  if (delaySeconds <= 0.0f) component.destroyRequested_ = true;
}

GameObject* World::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->alive() && o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->alive() && o->tag() == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->alive() && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- lifecycle

World::BuildBatch::BuildBatch(World& world) : world_(world) { ++world_.buildDepth_; }

World::BuildBatch::~BuildBatch() {
  if (--world_.buildDepth_ == 0) world_.FlushAwake();
}

void World::OnComponentAttached(Component& c) {
  c.serial_ = nextSerial_++;
  components_.push_back(&c);
  if (!c.gameObject().activeInHierarchy()) return;  // creation waits for the first activation
  if (buildDepth_ > 0)
    pendingAwake_.push_back(&c);
  else
    ActivateComponent(c);
}

void World::FlushAwake() {
  // Creation hooks may build more (their own batch); process until nothing is left, in order.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    Component* c = pendingAwake_[i];
    if (c->destroyed_ || !c->gameObject().activeInHierarchy()) continue;
    ActivateComponent(*c);
  }
  pendingAwake_.clear();
}

void World::ActivateComponent(Component& c) {
  if (c.destroyed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    HookErrors::Guard(c, "Awake", [&] { c.Awake(); });
  }
  if (c.enabled_ && !c.enableDelivered_ && !c.destroyed_ && c.gameObject().activeInHierarchy()) {
    c.enableDelivered_ = true;
    HookErrors::Guard(c, "OnEnable", [&] { c.OnEnable(); });
    if (!c.started_) pendingStart_.push_back(&c);
  }
}

void World::DeactivateComponent(Component& c) {
  if (c.enableDelivered_) {
    c.enableDelivered_ = false;
    HookErrors::Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
  routines_.StopAllOf(c);
}

void World::RefreshActivation(GameObject& root, bool wasActive) {
  const bool now = root.activeInHierarchy();
  if (now == wasActive) return;
  if (now) {
    ForEachInTree(root, true, [&](GameObject& go) {
      // Index loop: creation hooks may add components, which are handled by AddComponent.
      for (size_t i = 0; i < go.components().size(); ++i) {
        Component& c = *go.components()[i];
        if (buildDepth_ > 0)
          pendingAwake_.push_back(&c);
        else
          ActivateComponent(c);
      }
    });
  } else {
    ForEachInTree(root, true, [&](GameObject& go) {
      for (size_t i = 0; i < go.components().size(); ++i) DeactivateComponent(*go.components()[i]);
    });
  }
}

void World::EnableChanged(Component& c) {
  if (c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
  if (c.enabled_) {
    if (buildDepth_ > 0 && !c.awoken_)
      pendingAwake_.push_back(&c);
    else
      ActivateComponent(c);
  } else if (c.enableDelivered_) {
    c.enableDelivered_ = false;
    HookErrors::Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

void World::LoadScene(int index) {
  if (!scenes_.count(index)) {
    Log::Error("Scene " + std::to_string(index) + " couldn't be loaded because it was not registered.");
    return;
  }
  pendingScene_ = index;
  if (!inFrame_ && loadDeferrals_ == 0) {
    // Outside a frame there is no end of frame to wait for.
    pendingScene_ = -1;
    PerformSceneLoad(index);
  }
}

void World::LoadSceneNow(int index) {
  if (inFrame_) throw std::logic_error("LoadSceneNow inside a frame; use LoadScene, which loads at the frame's end");
  if (!scenes_.count(index)) throw std::logic_error("LoadSceneNow of an unregistered scene " + std::to_string(index));
  PerformSceneLoad(index);
}

void World::PerformSceneLoad(int index) {
  for (auto& s : systems_) s->SceneUnloading(*this);
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& go = *objects_[i];
    if (go.alive() && !go.transform().parent() && !go.persistent_) DestroyNow(go);
  }
  pendingDestroys_.erase(std::remove_if(pendingDestroys_.begin(), pendingDestroys_.end(),
                                        [](const PendingDestroy& d) { return !d.object && !d.component; }),
                         pendingDestroys_.end());
  Compact();
  sceneIndex_ = index;
  ++sceneLoadCount_;
  {
    BuildBatch batch(*this);
    scenes_.at(index)(*this);
  }
  for (auto& s : systems_) s->SceneLoaded(*this);
}

// ---------------------------------------------------------------- the frame

void World::SetTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

void World::Frame(double realElapsedSeconds) {
  // One frame, in this order:
  //   1. clock        frame time = min(real, 1/3 s) × time scale
  //   2. input        systems' Input
  //   3. starts       before-first-frame hooks of components enabled since the last pass
  //   4. physics      per 0.02 s of accumulated scaled time: step hooks, simulation, contacts
  //   5. starts       of components born during the physics steps
  //   6. frame hooks  Update
  //   7. routines     those whose wait is over
  //   8. tweens, 9. animators, 10. late frame hooks, 11. draw
  //  12. end          destructions due, systems' EndFrame, then a requested scene load
  inFrame_ = true;
  const double real = std::max(0.0, realElapsedSeconds);
  const float clamped = static_cast<float>(std::min(real, static_cast<double>(FrameTime::kMaxFrameTime)));
  ++time_.frameCount;
  time_.unscaledDeltaTime = clamped;
  time_.deltaTime = clamped * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += clamped;
  time_.realtimeSinceStartup += real;

  RunPhase<System::kInput>([this](System& s) { s.Input(*this); });
  RunStarts();

  physicsAccumulator_ += time_.deltaTime;
  time_.physicsStepsThisFrame = 0;
  while (physicsAccumulator_ + kTimeEpsilon >= FrameTime::kFixedDeltaTime) {
    physicsAccumulator_ -= FrameTime::kFixedDeltaTime;
    ++time_.physicsStepsThisFrame;
    RunFixedStep();
  }
  if (physicsAccumulator_ < 0.0) physicsAccumulator_ = 0.0;

  RunStarts();
  RunHook<&Component::Update>(updaters_, "Update");
  routines_.ResumeDue(time_);
  RunPhase<System::kAdvanceTweens>([this](System& s) { s.AdvanceTweens(*this); });
  RunPhase<System::kAdvanceAnimators>([this](System& s) { s.AdvanceAnimators(*this); });
  RunHook<&Component::LateUpdate>(lateUpdaters_, "LateUpdate");
  RunPhase<System::kDraw>([this](System& s) { s.Draw(*this); });

  ProcessDestroys();
  RunPhase<System::kEndFrame>([this](System& s) { s.EndFrame(*this); });
  inFrame_ = false;
  if (pendingScene_ >= 0) {
    const int index = pendingScene_;
    pendingScene_ = -1;
    PerformSceneLoad(index);
  }
}

void World::RunStarts() {
  // Start may enable or create more components; those start in this pass too.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (c->destroyed_ || c->started_ || !c->enableDelivered_) continue;
    c->started_ = true;
    HookErrors::Guard(*c, "Start", [c] { c->Start(); });
    // Even one whose Start threw: disabled now, it is back in its passes once enabled again.
    if (!c->destroyed_ && c->frameHooks_ != 0) JoinHookPasses(*c);
  }
  pendingStart_.clear();
}

void World::JoinHookPasses(Component& c) {
  // Creation order; a late start (an object activated long after it was made) lands in the middle.
  const auto bySerial = [](const Component* a, const Component* b) { return a->serial_ < b->serial_; };
  const auto join = [&](std::vector<Component*>& list, uint8_t hook) {
    if (c.frameHooks_ & hook) list.insert(std::upper_bound(list.begin(), list.end(), &c, bySerial), &c);
  };
  join(fixedUpdaters_, Component::kFixedUpdateHook);
  join(updaters_, Component::kUpdateHook);
  join(lateUpdaters_, Component::kLateUpdateHook);
}

void World::RunFixedStep() {
  RunHook<&Component::FixedUpdate>(fixedUpdaters_, "FixedUpdate");
  RunPhase<System::kSimulate>([this](System& s) { s.Simulate(*this, FrameTime::kFixedDeltaTime); });
  RunPhase<System::kDeliverContacts>([this](System& s) { s.DeliverContacts(*this); });
}

template <System::Phase P, class Fn>
void World::RunPhase(Fn&& call) {
  // By index: a system may add another during its call.
  std::vector<System*>& list = phaseSystems_[P];
  for (size_t i = 0; i < list.size(); ++i) call(*list[i]);
}

template <void (Component::*Hook)()>
void World::RunHook(std::vector<Component*>& list, const char* name) {
  // Components join the lists only in the start passes, so none joins during this one.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c->started_ || !c->enableDelivered_ || c->destroyed_) continue;
    try {
      (c->*Hook)();
    } catch (...) {
      HookErrors::Fail(*c, name, std::current_exception());
    }
  }
}

void World::ProcessDestroys() {
  // Destruction hooks may destroy more; repeat until nothing due is left.
  const auto waits = [&](const PendingDestroy& d) {
    return d.at > time_.time + kTimeEpsilon && (d.object || d.component);
  };
  bool any = true;
  while (any) {
    any = false;
    // Most frames nothing is due: no partition then.
    if (std::all_of(pendingDestroys_.begin(), pendingDestroys_.end(), waits)) break;
    std::vector<PendingDestroy> due;
    auto split = std::stable_partition(pendingDestroys_.begin(), pendingDestroys_.end(), waits);
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pendingDestroys_.end()));
    pendingDestroys_.erase(split, pendingDestroys_.end());
    for (auto& d : due) {
      if (GameObject* go = d.object.get()) {
        DestroyNow(*go);
        any = true;
      } else if (Component* c = d.component.get()) {
        DestroyComponentNow(*c);
        any = true;
      }
    }
  }
  CompactIfWorthIt();
}

void World::DestroyNow(GameObject& object) {
  if (!object.alive()) return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  for (GameObject* go : tree) {
    go->destroyRequested_ = true;
    for (size_t i = 0; i < go->components_.size(); ++i) RetireComponent(*go->components_[i]);
  }
  object.transform().DetachFromParent();
  for (GameObject* go : tree) {
    for (auto& c : go->components_) {
      if (c->alive()) ++deadComponents_;
      c->ExpireToken();
    }
    go->Expire();
  }
  deadObjects_ += tree.size();
  needsCompact_ = true;
}

void World::RetireComponent(Component& c) {
  if (c.destroyed_) return;
  if (c.enableDelivered_) {
    c.enableDelivered_ = false;
    HookErrors::Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
  if (c.awoken_) HookErrors::Guard(c, "OnDestroy", [&] { c.OnDestroy(); });  // only what was created is told of its end
  routines_.StopAllOf(c);
  c.destroyed_ = true;
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  RetireComponent(c);
  if (c.alive()) ++deadComponents_;
  c.ExpireToken();
  needsCompact_ = true;
}

void World::CompactIfWorthIt() {
  if (!needsCompact_) return;
  if ((deadObjects_ + deadComponents_) * kCompactShare >= objects_.size() + components_.size()) Compact();
}

void World::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  deadObjects_ = 0;
  deadComponents_ = 0;
  auto dead = [](Component* c) { return c->destroyed_; };
  components_.erase(std::remove_if(components_.begin(), components_.end(), dead), components_.end());
  for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead), pendingStart_.end());
  pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), dead), pendingAwake_.end());
  for (auto& o : objects_) {
    if (!o->alive()) continue;
    auto& comps = o->components_;
    comps.erase(
        std::remove_if(comps.begin(), comps.end(), [](const std::unique_ptr<Component>& c) { return c->destroyed_; }),
        comps.end());
  }
  // Children of a destroyed object are destroyed with it, so no live transform points at these.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<GameObject>& o) { return !o->alive(); }),
                 objects_.end());
}

// ---------------------------------------------------------------- application

void World::SetPaused(bool paused) {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component& c = *components_[i];
    if (c.awoken_ && !c.destroyed_) HookErrors::Guard(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
  }
}

void World::Quit() {
  if (quitting_) return;
  quitting_ = true;
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component& c = *components_[i];
    if (c.awoken_ && !c.destroyed_) HookErrors::Guard(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
  }
  for (auto& s : systems_) s->Quit(*this);
}

}  // namespace engine
