// Lifecycle order, deferred destruction and Ref, prefabs and activation.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "tests/support/Headless.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Ref;
using engine::Scene;

// Records engine callbacks as text lines and compares their order with what the lifecycle
// promises. A probe component writes its tag and the callback's name into a journal shared by the
// whole test; tests build a scene, run frames and read the journal, often clearing it first so
// that only the next step shows. References taken before a destroy show when an object really
// goes. The final test leaves the journal aside and checks transform arithmetic.
struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
  bool Has(const std::string& s) const {
    for (const auto& l : lines)
      if (l == s) return true;
    return false;
  }
  // Gives the first match, or -1 when the line is absent. As -1 is below every real index, an
  // order check needs to know that the earlier line exists.
  int IndexOf(const std::string& s) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == s) return static_cast<int>(i);
    return -1;
  }
};

// Every callback writes through the journal pointer, so it must be set before the engine makes its
// first call.
class Probe : public Behaviour {
 public:
  Journal* journal = nullptr;
  std::string tag;
  void Awake() override { journal->Add(tag + ".Awake"); }
  void OnEnable() override { journal->Add(tag + ".OnEnable"); }
  void Start() override { journal->Add(tag + ".Start"); }
  void Update() override { journal->Add(tag + ".Update"); }
  void LateUpdate() override { journal->Add(tag + ".LateUpdate"); }
  void OnDisable() override { journal->Add(tag + ".OnDisable"); }
  void OnDestroy() override { journal->Add(tag + ".OnDestroy"); }
};

// The probe keeps the journal's address, not a copy, so the journal must live until the probe's
// last OnDestroy.
Probe* AddProbe(GameObject* o, Journal& j, const std::string& tag) {
  auto* p = o->AddComponent<Probe>();
  p->journal = &j;
  p->tag = tag;
  return p;
}

// Probe's fields are set after AddComponent, so in a live scene Awake would log with an empty tag;
// build everything inside a scene builder where waking waits for the end of the build.
// Components log into the journal while the scene goes, so it sits in a base that is made before
// the fixture's engine and outlives it.
struct JournalHolder {
  Journal j;
};

// Bases are built left to right and destroyed in reverse, so the holder has to stay first in this
// list.
class CoreTest : public JournalHolder, public support::HeadlessTest {};

TEST_F(CoreTest, WakesAfterBuildThenStartsAndUpdatesInCreationOrder) {
  engine.LoadSceneNow("t", [&](Scene& s) {
    AddProbe(s.CreateObject("a"), j, "a");
    AddProbe(s.CreateObject("b"), j, "b");
    j.Add("built");
  });
  // Waking goes object by object, with Awake and OnEnable of one before Awake of the next, while
  // the frame below goes phase by phase across all objects.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"built", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  j.lines.clear();
  engine.Frame();
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  j.lines.clear();
  engine.Frame();
  // Start belongs to the first frame only and is absent here.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(CoreTest, InactiveObjectWakesOnlyWhenActivated) {
  GameObject* parent = nullptr;
  engine.LoadSceneNow("t", [&](Scene& s) {
    parent = s.CreateObject("p");
    // The child itself is never switched off; the inactive parent alone keeps it asleep.
    parent->SetActive(false);
    AddProbe(s.CreateObject("c", &parent->transform()), j, "c");
  });
  engine.Frame();
  EXPECT_TRUE(j.lines.empty());
  parent->SetActive(true);
  // Waking happens inside SetActive, before any frame, while Start waits for the next frame.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  engine.Frame();
  EXPECT_TRUE(j.Has("c.Start"));
  EXPECT_TRUE(j.Has("c.Update"));
  j.lines.clear();
  parent->SetActive(false);
  // OnDisable also comes at once, and the frame after it adds no update.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"c.OnDisable"}));
  engine.Frame();
  EXPECT_FALSE(j.Has("c.Update"));
}

TEST_F(CoreTest, DisabledBehaviourIsNotUpdatedAndReEnableCallsOnEnable) {
  Probe* p = nullptr;
  engine.LoadSceneNow("t", [&](Scene& s) { p = AddProbe(s.CreateObject("a"), j, "a"); });
  engine.Frame();
  j.lines.clear();
  p->SetEnabled(false);
  engine.Frame();
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.OnDisable"}));
  j.lines.clear();
  p->SetEnabled(true);
  engine.Frame();
  // Enabling again repeats neither Awake nor Start, since both have already run for this
  // component.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

// Destroys its target from inside an update and notes whether a reference still sees it as alive.
// Clearing the target afterwards makes this happen once.
class Destroyer : public Behaviour {
 public:
  GameObject* target = nullptr;
  Ref<GameObject> seenAfterDestroy;
  bool validRestOfFrame = false;
  void Update() override {
    if (target == nullptr) return;
    engine::Destroy(target);
    // The reference is taken after the destroy call, so it shows that a doomed object can still be
    // referenced in the same frame and goes empty later.
    seenAfterDestroy = target;
    validRestOfFrame = static_cast<bool>(seenAfterDestroy);
    target = nullptr;
  }
};

TEST_F(CoreTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  Destroyer* d = nullptr;
  GameObject* victim = nullptr;
  Probe* child = nullptr;
  engine.LoadSceneNow("t", [&](Scene& s) {
    d = s.CreateObject("d")->AddComponent<Destroyer>();
    victim = s.CreateObject("victim");
    AddProbe(victim, j, "v");
    child = AddProbe(s.CreateObject("child", &victim->transform()), j, "vc");
  });
  // The raw pointers are not to be followed once the objects are gone; these references are what
  // can still be asked.
  Ref<Probe> childRef = child;
  Ref<GameObject> victimRef = victim;
  engine.Frame();  // starts everything
  // Set only after a first frame, so the victim has started and the journal holds just the frame
  // in which it dies.
  d->target = victim;
  j.lines.clear();
  engine.Frame();
  EXPECT_TRUE(d->validRestOfFrame);
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(d->seenAfterDestroy);
  EXPECT_TRUE(j.Has("v.OnDisable"));
  EXPECT_TRUE(j.Has("v.OnDestroy"));
  // Only the parent was destroyed; its child goes with it and gets its own OnDestroy.
  EXPECT_TRUE(j.Has("vc.OnDestroy"));
  EXPECT_LT(j.IndexOf("v.OnDisable"), j.IndexOf("v.OnDestroy"));
  EXPECT_EQ(engine.activeScene()->Find("victim"), nullptr);
  EXPECT_EQ(engine.activeScene()->Find("child"), nullptr);
}

TEST_F(CoreTest, DestroyingAComponentKeepsItsObject) {
  Probe* p = nullptr;
  GameObject* o = nullptr;
  engine.LoadSceneNow("t", [&](Scene& s) {
    o = s.CreateObject("o");
    p = AddProbe(o, j, "p");
  });
  Ref<Probe> pr = p;
  Ref<GameObject> orf = o;
  engine.Frame();
  // Called between frames, so removal waits for the end of the next frame.
  engine::Destroy(p);
  EXPECT_TRUE(pr);  // still there until the frame ends
  engine.Frame();
  EXPECT_FALSE(pr);
  EXPECT_TRUE(orf);
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  // The probe was the scene's only behaviour, so the count falls to zero while the object stays.
  EXPECT_EQ(engine.activeScene()->behaviourCount(), 0u);
}

TEST_F(CoreTest, PrefabInstanceIsAwakeWhenInstantiateReturns) {
  engine.LoadSceneNow("t", [](Scene&) {});
  Journal* jp = &j;
  engine::Prefab prefab{"thing", [jp](Scene& s, engine::Transform* parent) {
                          GameObject* root = s.CreateObject("thing", parent);
                          AddProbe(root, *jp, "r");
                          AddProbe(s.CreateObject("part", &root->transform()), *jp, "part");
                          return root;
                        }};
  // The scene is already live, yet the journal shows full tags: waking waits until the prefab's
  // builder has returned and the probes' fields are set.
  GameObject* inst = engine.activeScene()->Instantiate(prefab);
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"r.Awake", "r.OnEnable", "part.Awake", "part.OnEnable"}));
  EXPECT_NE(inst->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(inst->GetComponentsInChildren<Probe>().size(), 2u);
}

// A builder that configures copied templates sees them awake, as outside a build; what it makes
// itself still waits for the end of the build and wakes in creation order.
TEST_F(CoreTest, InstantiateInsideASceneBuildWakesTheCopyBeforeReturning) {
  Journal* jp = &j;
  engine::Prefab prefab{"card", [jp](Scene& s, engine::Transform* parent) {
                          GameObject* root = s.CreateObject("card", parent);
                          AddProbe(root, *jp, "card");
                          AddProbe(s.CreateObject("face", &root->transform()), *jp, "face");
                          return root;
                        }};
  GameObject* hidden = nullptr;
  engine.LoadSceneNow("t", [&](Scene& s) {
    AddProbe(s.CreateObject("before"), j, "before");
    GameObject* copy = s.Instantiate(prefab);
    ASSERT_NE(copy, nullptr);
    j.Add("instantiated");
    hidden = s.CreateObject("hidden");
    hidden->SetActive(false);
    // Nothing is logged for this copy, because its parent is inactive; its four lines appear only
    // after the parent is activated.
    s.Instantiate(prefab, &hidden->transform());
    j.Add("instantiated under an inactive parent");
    AddProbe(s.CreateObject("after"), j, "after");
  });
  // The copy wakes before the object called before, though it was created later, since that one
  // waits for the build to finish.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"card.Awake", "card.OnEnable", "face.Awake", "face.OnEnable",
                                               "instantiated", "instantiated under an inactive parent",
                                               "before.Awake", "before.OnEnable", "after.Awake", "after.OnEnable"}));
  j.lines.clear();
  hidden->SetActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"card.Awake", "card.OnEnable", "face.Awake", "face.OnEnable"}))
      << "the copy under an inactive parent wakes when it is shown";
}

TEST_F(CoreTest, SceneLoadReplacesSceneAtEndOfFrame) {
  engine.RegisterScene(0, "zero", [&](Scene& s) { AddProbe(s.CreateObject("z"), j, "z"); });
  engine.RegisterScene(1, "one", [&](Scene& s) { AddProbe(s.CreateObject("o"), j, "o"); });
  // Loads at once, unlike LoadScene below, which leaves the current scene active until the frame
  // ends.
  ASSERT_TRUE(engine.LoadSceneNow(0));
  engine.Frame();
  j.lines.clear();
  engine.LoadScene(1);
  EXPECT_EQ(engine.activeSceneIndex(), 0);
  engine.Frame();
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_TRUE(j.Has("z.Update"));  // the old scene finished its frame
  EXPECT_TRUE(j.Has("z.OnDestroy"));
  // The old scene is torn down fully before the new one wakes, so the two never overlap in the
  // journal.
  EXPECT_LT(j.IndexOf("z.OnDestroy"), j.IndexOf("o.Awake"));
  engine.LoadScene(7);  // not in the build: ignored
  engine.Frame();
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_EQ(engine.sceneCountInBuildSettings(), 2);
}

// While the game is put together some build indices have no scene yet: those above a gap are
// still counted and reachable, and a load of a gap is logged once and changes nothing.
TEST_F(CoreTest, SceneCountIsTheHighestIndexPlusOneAndEveryLoadIsReported) {
  std::vector<std::string> loads;
  engine.SetSceneLoadedCallback([&](const Scene& s) {
    // Reported once the scene is built and awake.
    const bool awake = !j.lines.empty() && j.lines.back() == s.name() + ".OnEnable";
    // The last journal line must be this scene's own OnEnable; a report made before waking would
    // be recorded as asleep.
    loads.push_back(s.name() + "@" + std::to_string(s.buildIndex()) + (awake ? " awake" : " asleep"));
  });
  engine.RegisterScene(0, "start", [&](Scene& s) { AddProbe(s.CreateObject("start"), j, "start"); });
  engine.RegisterScene(3, "play", [&](Scene& s) { AddProbe(s.CreateObject("play"), j, "play"); });
  // Highest index 3 plus one gives 4, though only two scenes are registered.
  EXPECT_EQ(engine.sceneCountInBuildSettings(), 4);
  ASSERT_TRUE(engine.LoadSceneNow(0));

  ::testing::internal::CaptureStderr();
  engine.LoadScene(1);
  engine.Frame();
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(engine.activeSceneIndex(), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  // The space after the number keeps a longer index such as 10 from matching.
  EXPECT_NE(log.find("build index 1 "), std::string::npos) << log;

  engine.LoadScene(3);
  engine.Frame();
  EXPECT_EQ(engine.activeSceneIndex(), 3);
  // The load of the gap leaves no entry, as no scene was built for it.
  EXPECT_EQ(loads, (std::vector<std::string>{"start@0 awake", "play@3 awake"}));
}

class TransformTest : public support::HeadlessTest {};

TEST_F(TransformTest, WorldPoseFollowsParentAndReparentingKeepsIt) {
  Scene& s = engine.LoadSceneNow("t", [](Scene&) {});
  GameObject* p = s.CreateObject("p");
  GameObject* c = s.CreateObject("c", &p->transform());
  p->transform().SetPosition({2.0f, 0.0f, 0.0f});
  p->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
  p->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  c->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  // The child's local (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by
  // the parent's (2, 0) to (2, 2). Its up direction turns from (0, 1) to (-1, 0).
  const engine::Vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, 2.0f, 1e-5f);
  EXPECT_NEAR(w.y, 2.0f, 1e-5f);
  EXPECT_NEAR(c->transform().up().x, -1.0f, 1e-5f);
  // With true the world pose is kept, so the parent's scale of 2 has to move into the child's
  // local scale.
  c->transform().SetParent(nullptr, true);
  EXPECT_NEAR(c->transform().position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(c->transform().position().y, 2.0f, 1e-5f);
  EXPECT_NEAR(c->transform().localScale().x, 2.0f, 1e-5f);
  // The version must grow when the pose changes, so a holder of an older number can tell that its
  // copy is stale.
  const auto before = c->transform().version();
  c->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  EXPECT_GT(c->transform().version(), before);
  // The angle comes back as 270, not as the equal turn of -90.
  EXPECT_NEAR(engine::EulerFromQuat(engine::QuatFromEuler({0.0f, 0.0f, 270.0f})).z, 270.0f, 1e-3f);
}

}  // namespace
