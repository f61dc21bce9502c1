#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/System.h"

namespace engine {

// The running game: every scene object, the clock, the routines, the engine systems and the
// scene builders. One world is the active one (the engine's registry of it), which lets static
// lookups like `Instance` find the scene.
class World {
 public:
  using SceneBuilder = std::function<void(World&)>;

  explicit World(uint64_t seed = 0);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world most recently made active (constructing one makes it active); may be none.
  static World* Active();
  void MakeActive();

  // --- Objects ---
  // A new active object at the origin, last in creation order.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Destroys at the end of this frame, or after `delaySeconds` of scaled time.
  void Destroy(GameObject& object, float delaySeconds = 0.0f);
  void Destroy(Component& component, float delaySeconds = 0.0f);

  // Active objects only, in creation order; components in the order they were added.
  // Destroyed objects are never found, though the world frees them in batches.
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // Objects not destroyed.
  size_t objectCount() const { return objects_.size() - deadObjects_; }

  // While a build batch is open (a scene build or a template instantiation), creation and enable
  // hooks wait until the outermost batch closes, so builders can wire fields first.
  class BuildBatch {
   public:
    explicit BuildBatch(World& world);
    ~BuildBatch();
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;

   private:
    World& world_;
  };

  // --- Scenes ---
  void RegisterScene(int index, SceneBuilder builder);
  // Requests a load; it happens at the end of the current frame, or at once outside a frame
  // unless a deferral is open. Returns at once.
  void LoadScene(int index);
  // While one is open, a load requested outside a frame waits for the end of the next frame:
  // code that raises handlers outside a frame (a test's click) must not see its objects go.
  class SceneLoadDeferral {
   public:
    explicit SceneLoadDeferral(World& world) : world_(world) { ++world_.loadDeferrals_; }
    ~SceneLoadDeferral() { --world_.loadDeferrals_; }
    SceneLoadDeferral(const SceneLoadDeferral&) = delete;
    SceneLoadDeferral& operator=(const SceneLoadDeferral&) = delete;

   private:
    World& world_;
  };
  // Loads at once; for start-up, outside any frame.
  void LoadSceneNow(int index);
  int sceneIndex() const { return sceneIndex_; }
  int sceneLoadCount() const { return sceneLoadCount_; }
  bool sceneLoadPending() const { return pendingScene_ >= 0; }

  // --- Time and the frame ---
  const FrameTime& time() const { return time_; }
  void SetTimeScale(float scale);
  void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
  // Runs one whole frame given the real time since the previous one.
  void Frame(double realElapsedSeconds);
  bool inFrame() const { return inFrame_; }

  // Application pause and quit hooks of every component, then the systems' quit.
  void SetPaused(bool paused);
  void Quit();
  bool quitting() const { return quitting_; }
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }
  // Set by the quit hooks of components that must refuse work from then on (the game's managers).
  // Kept on the world that quit: a world made before or after it starts clear, so a test or tool
  // may run world after world in one process.
  bool quitNoted() const { return quitNoted_; }
  void SetQuitNoted(bool noted) { quitNoted_ = noted; }

  Random& random() { return random_; }
  RoutineScheduler& routines() { return routines_; }

  // --- Systems ---
  template <class T, class... Args>
  T& AddSystem(Args&&... args);
  // The system of type T, or nullptr when none was added.
  template <class T>
  T* GetSystem() const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double at = 0.0;  // scaled time
  };

  // Lifecycle plumbing used by GameObject and Component.
  void OnComponentAttached(Component& component);
  void RefreshActivation(GameObject& root, bool wasActive);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void EnableChanged(Component& c);
  void FlushAwake();

  void RunStarts();
  void JoinHookPasses(Component& c);
  void RunFixedStep();
  // One pass of a step or frame hook (`name` for error lines) over `list`; components made during
  // the pass wait.
  template <void (Component::*Hook)()>
  static void RunHook(std::vector<Component*>& list, const char* name);
  // One phase of the systems; `call` runs it on one.
  template <System::Phase P, class Fn>
  void RunPhase(Fn&& call);
  void ProcessDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  // Disable and destruction hooks, routines stopped; memory stays until Compact.
  void RetireComponent(Component& component);
  void PerformSceneLoad(int index);
  // Frees destroyed objects and components; between compactions they stay listed, not alive.
  void Compact();
  // Compacts once the destroyed ones are a fair share of everything listed.
  void CompactIfWorthIt();

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Component*> components_;                // creation order; freed only at frame end
  // Per step or frame hook, the started components whose kind overrides it, in creation order,
  // joined at their start.
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingAwake_;
  std::vector<PendingDestroy> pendingDestroys_;
  int buildDepth_ = 0;
  bool needsCompact_ = false;
  size_t deadObjects_ = 0;     // destroyed, still in objects_
  size_t deadComponents_ = 0;  // destroyed, still in components_

  std::map<int, SceneBuilder> scenes_;
  int sceneIndex_ = -1;
  int pendingScene_ = -1;
  int loadDeferrals_ = 0;
  int sceneLoadCount_ = 0;

  FrameTime time_;
  double physicsAccumulator_ = 0.0;
  bool inFrame_ = false;
  bool quitting_ = false;
  bool quitRequested_ = false;
  bool quitNoted_ = false;
  uint64_t nextSerial_ = 1;

  Random random_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<System>> systems_;
  // Per step or frame phase, the systems whose kind overrides it, in the order added.
  std::array<std::vector<System*>, System::kPhaseCount> phaseSystems_;
  std::map<std::type_index, System*> systemsByType_;
};

template <class T>
T* World::FindObjectOfType() const {
  for (auto& o : objects_) {
    if (!o->alive() || !o->activeInHierarchy()) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
  std::vector<T*> out;
  for (auto& o : objects_) {
    if (!o->alive() || !o->activeInHierarchy()) continue;
    auto found = o->GetComponents<T>();
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

template <class T, class... Args>
T& World::AddSystem(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  systemsByType_[std::type_index(typeid(T))] = &ref;
  systems_.push_back(std::move(owned));
  constexpr unsigned phases = System::PhasesOf<T>();
  for (unsigned p = 0; p < System::kPhaseCount; ++p)
    if (phases >> p & 1u) phaseSystems_[p].push_back(&ref);
  return ref;
}

template <class T>
T* World::GetSystem() const {
  auto it = systemsByType_.find(std::type_index(typeid(T)));
  return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace engine
