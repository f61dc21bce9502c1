/*
 * Pins down the order and timing of component hooks and the lifetime of objects, from creation and
 * activation to destruction and lookup by name, tag or type. Many tests attach a Recorder, clear
 * the journal once the setup hooks are in it, step the World and compare the exact list; others
 * use small local components with a counter, flag or id. Destroy takes effect at the end of a
 * frame, so a Frame call must come between it and the checks for what is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Records every hook it receives into a shared journal as "<tag>.<hook>".
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal_.push_back(tag_ + "." + hook); }
  std::vector<std::string>& journal_;
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
  // Must stay below journal: members are destroyed in reverse order of declaration, so the world
  // goes first.
  World world{1};
};

TEST_F(LifecycleTest, HooksOfOneFrameRunInOrder) {
  GameObject& go = world.CreateObject("a");
  go.AddComponent<Recorder>(journal, "a");
  // On an active object both hooks run inside AddComponent, before any frame; Start waits for the
  // next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  journal.clear();
  // 0.03 s of game time holds one physics step.
  world.Frame(0.03);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  journal.clear();
  // The first frame left 0.01 s over. A frame of length zero adds nothing to it, so no physics
  // step falls due, yet Update and LateUpdate still run.
  world.Frame(0.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, CreationOfAnInactiveObjectWaitsForItsActivation) {
  GameObject& parent = world.CreateObject("parent");
  parent.SetActive(false);
  GameObject& child = world.CreateObject("child", &parent.transform());
  // The child itself is active, but an inactive parent is enough to hold back even Awake.
  child.AddComponent<Recorder>(journal, "child");
  world.Frame(kFrame);
  EXPECT_TRUE(journal.empty());

  parent.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
  world.Frame(kFrame);
  // The journal still holds Awake and OnEnable at 0 and 1, so index 2 is the first hook of the
  // frame.
  EXPECT_EQ(journal[2], "child.Start");

  journal.clear();
  parent.SetActive(false);
  parent.SetActive(true);
  // Creation and start happen once; enable and disable every time.
  EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooksAndStartsWhenEnabled) {
  GameObject& go = world.CreateObject("a");
  auto& r = go.AddComponent<Recorder>(journal, "a");
  // Awake and OnEnable have already run by now, but no frame has passed, so Start is still owed.
  r.SetEnabled(false);
  journal.clear();
  world.Frame(0.03);
  EXPECT_EQ(journal, (std::vector<std::string>{}));
  r.SetEnabled(true);
  // A frame of length zero has no physics step, which is why FixedUpdate is missing from the list.
  world.Frame(0.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, FrameHooksRunInCreationOrderWhateverTheOrderOfStarts) {
  // "late" is made first on an inactive object and starts two frames after the others.
  GameObject& sleeper = world.CreateObject("sleeper");
  sleeper.SetActive(false);
  sleeper.AddComponent<Recorder>(journal, "late");
  world.CreateObject("b").AddComponent<Recorder>(journal, "b");
  world.CreateObject("c").AddComponent<Recorder>(journal, "c");
  // "b" and "c" get their Start in these frames, so only "late" has one left for the frame that is
  // compared.
  world.Frame(0.0);
  world.Frame(0.0);
  // Activation runs Awake and OnEnable of "late" at once; the clear that follows drops them from
  // the comparison.
  sleeper.SetActive(true);
  journal.clear();
  world.Frame(0.03);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"late.Start", "late.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "late.Update",
                                      "b.Update", "c.Update", "late.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, AKindLeavingSomeHooksEmptyKeepsTheOthers) {
  // Each overrides one hook; the passes it leaves empty drop it, the one it has keeps it.
  struct OnlyFixed : Component {
    int calls = 0;
    void FixedUpdate() override { ++calls; }
  };
  struct OnlyUpdate : Component {
    int calls = 0;
    void Update() override { ++calls; }
  };
  struct OnlyLate : Component {
    int calls = 0;
    void LateUpdate() override { ++calls; }
  };
  GameObject& go = world.CreateObject("a");
  auto& fixed = go.AddComponent<OnlyFixed>();
  auto& update = go.AddComponent<OnlyUpdate>();
  auto& late = go.AddComponent<OnlyLate>();
  // Each 0.02 s frame holds exactly one physics step, so the fixed count keeps pace with the other
  // two.
  for (int i = 0; i < 4; ++i) world.Frame(0.02);
  EXPECT_EQ(fixed.calls, 4);
  EXPECT_EQ(update.calls, 4);
  EXPECT_EQ(late.calls, 4);
  // Disabled and enabled again, each is back in its pass.
  go.SetActive(false);
  // This frame passes while the object is inactive and must add nothing: the counts go from 4 to
  // 5, not 6.
  world.Frame(0.02);
  go.SetActive(true);
  world.Frame(0.02);
  EXPECT_EQ(fixed.calls, 5);
  EXPECT_EQ(update.calls, 5);
  EXPECT_EQ(late.calls, 5);
}

TEST_F(LifecycleTest, BuildBatchDefersCreationHooksUntilWired) {
  struct Wired : Component {
    Ref<GameObject> target;
    bool sawTarget = false;
    // Notes whether the reference was already filled in when Awake ran.
    void Awake() override { sawTarget = static_cast<bool>(target); }
  };
  Template tpl("pair", [](World& w) -> GameObject& {
    GameObject& root = w.CreateObject("root");
    GameObject& other = w.CreateObject("other", &root.transform());
    // The target is assigned only after AddComponent returns. If Awake ran inside that call, as it
    // does outside a template, it would see an empty reference.
    root.AddComponent<Wired>().target = other;
    return root;
  });
  GameObject& a = tpl.Instantiate(world);
  GameObject& b = tpl.Instantiate(world, glm::vec3(0, 0, 5), glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(a.GetComponent<Wired>()->sawTarget);
  // Each copy's reference points into its own new tree.
  EXPECT_EQ(a.GetComponent<Wired>()->target.get(), &a.transform().GetChild(0).gameObject());
  EXPECT_EQ(b.GetComponent<Wired>()->target.get(), &b.transform().GetChild(0).gameObject());
  // The child has no offset of its own, so its world position is that of the root placed at z = 5.
  EXPECT_FLOAT_EQ(b.transform().GetChild(0).position().z, 5.0f);
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  GameObject& go = world.CreateObject("a");
  world.CreateObject("child", &go.transform()).AddComponent<Recorder>(journal, "child");
  Ref<GameObject> ref = go;
  // Only the parent is destroyed below; this reference shows that the child goes with it.
  Ref<GameObject> childRef = go.transform().GetChild(0).gameObject();

  struct Killer : Component {
    Ref<GameObject> victim;
    bool sawAliveAfterCall = false;
    void Update() override {
      // Once the victim is gone the Ref tests false, and following it would throw.
      if (!victim) return;
      world().Destroy(*victim);
      sawAliveAfterCall = static_cast<bool>(victim);
    }
  };
  auto& killer = world.CreateObject("killer").AddComponent<Killer>();
  killer.victim = go;
  journal.clear();
  // At 1/60 s the frame is shorter than the 0.02 s physics step, so no FixedUpdate appears in the
  // expected list.
  world.Frame(kFrame);
  EXPECT_TRUE(killer.sawAliveAfterCall);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_THROW((void)ref->name(), std::logic_error);
  // The child still had its frame hooks in the frame of the destroy call.
  EXPECT_EQ(journal, (std::vector<std::string>{"child.Start", "child.Update", "child.LateUpdate", "child.OnDisable",
                                               "child.OnDestroy"}));
  EXPECT_EQ(world.Find("a"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestructionCountsScaledTime) {
  GameObject& go = world.CreateObject("a");
  Ref<GameObject> ref = go;
  world.Destroy(go, 0.5f);
  // 29 frames make about 0.483 s, just short of the delay. The 100 frames at time scale 0 add
  // nothing, and the one frame after them is the 30th that counts, reaching 0.5 s.
  for (int i = 0; i < 29; ++i) world.Frame(kFrame);
  EXPECT_TRUE(ref);
  world.SetTimeScale(0.0f);
  for (int i = 0; i < 100; ++i) world.Frame(kFrame);
  EXPECT_TRUE(ref) << "scaled time stood still";
  world.SetTimeScale(1.0f);
  world.Frame(kFrame);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject& go = world.CreateObject("a");
  auto& r = go.AddComponent<Recorder>(journal, "a");
  Ref<Recorder> ref = r;
  // Given a component instead of an object, Destroy removes that component alone.
  world.Destroy(r);
  world.Frame(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(world.Find("a"), &go);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDeactivates) {
  GameObject& off = world.CreateObject("off");
  off.SetActive(false);
  GameObject& go = world.CreateObject("a");
  go.AddComponent<Recorder>(journal, "a");
  journal.clear();
  go.transform().SetParent(&off.transform());
  EXPECT_FALSE(go.activeInHierarchy());
  // OnDisable runs inside SetParent; no frame is needed.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable"}));
}

TEST_F(LifecycleTest, FindByTypeSeesActiveObjectsInCreationOrder) {
  struct Marker : Component {
    int id = 0;
  };
  for (int i = 0; i < 4; ++i) world.CreateObject("m" + std::to_string(i)).AddComponent<Marker>().id = i;
  world.Find("m1")->SetActive(false);
  // A disabled component on an active object is still found.
  world.Find("m2")->GetComponent<Marker>()->SetEnabled(false);
  std::vector<int> ids;
  for (Marker* m : world.FindObjectsOfType<Marker>()) ids.push_back(m->id);
  EXPECT_EQ(ids, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(world.FindObjectOfType<Marker>()->id, 0);
  world.Find("m0")->SetActive(false);
  // With "m0" inactive as well as "m1", the first match in creation order is 2, whose component is
  // disabled but whose object is active.
  EXPECT_EQ(world.FindObjectOfType<Marker>()->id, 2);
}

TEST_F(LifecycleTest, DestroyedObjectsAndComponentsAreNeverFoundWhileTheirMemoryWaits) {
  struct Marker : Component {
    int id = 0;
  };
  // Enough objects that a few destructions leave the rest listed together with the dead.
  for (int i = 0; i < 60; ++i) {
    GameObject& go = world.CreateObject("m" + std::to_string(i));
    go.SetTag("Marked");
    go.AddComponent<Marker>().id = i;
    world.CreateObject("child", &go.transform()).AddComponent<Marker>().id = 100 + i;
  }
  // Sixty parents with ids 0 to 59 and sixty children with ids 100 to 159 make 120 markers.
  const size_t before = world.objectCount();
  GameObject& first = *world.Find("m0");
  GameObject& second = *world.Find("m1");
  world.Destroy(first);  // the first found by type, with its child
  world.Destroy(*second.GetComponent<Marker>());
  // The old marker lives until the end of the frame, so for now the object carries two of this
  // type.
  second.AddComponent<Marker>().id = 1000;  // a newer one of the same type stays
  world.Frame(kFrame);

  // Two objects are gone, "m0" and its child; removing a component from "m1" does not change the
  // count.
  EXPECT_EQ(world.objectCount(), before - 2);
  EXPECT_EQ(world.Find("m0"), nullptr);
  EXPECT_EQ(world.FindWithTag("Marked"), &second);
  EXPECT_EQ(world.FindGameObjectsWithTag("Marked").size(), 59u);
  // The marker made last is found first, because the order follows the age of the objects and "m1"
  // is now the oldest one carrying a marker.
  EXPECT_EQ(world.FindObjectOfType<Marker>()->id, 1000);
  ASSERT_EQ(second.GetComponents<Marker>().size(), 1u);
  EXPECT_EQ(second.GetComponent<Marker>()->id, 1000);
  std::vector<int> ids;
  for (Marker* m : world.FindObjectsOfType<Marker>()) ids.push_back(m->id);
  // 120 markers, less ids 0 and 100 with their objects, less id 1, plus the new 1000.
  EXPECT_EQ(ids.size(), 118u);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 0), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 100), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 1), 0);

  // Destroying most of the rest frees them in a batch; what is left is found as before, in order.
  for (int i = 2; i < 50; ++i) world.Destroy(*world.Find("m" + std::to_string(i)));
  // The 48 parents "m2" to "m49" take their children along, so 96 objects go in this one frame.
  world.Frame(kFrame);
  world.CreateObject("late").AddComponent<Marker>().id = 2000;
  ids.clear();
  for (Marker* m : world.FindObjectsOfType<Marker>()) ids.push_back(m->id);
  // "m1" comes first with its replacement marker, followed by its untouched child; each later
  // parent is likewise followed by its own child.
  std::vector<int> expected{1000, 101};
  for (int i = 50; i < 60; ++i) {
    expected.push_back(i);
    expected.push_back(100 + i);
  }
  expected.push_back(2000);
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(world.objectCount(), 2u + 20u + 1u);  // m1 and m50..m59 with their children, and "late"
}

}  // namespace
}  // namespace engine
