// Lifetime under pressure: objects, components, routines and scenes that go away while their own
// code, or code that holds them, is still running. Each case must stay sound under the sanitizers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "tests/support/Headless.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Ref;
using engine::Routine;
using engine::RoutineHandle;
using engine::Scene;

// A behaviour whose steps run whatever the test hands it, and journal what happened.
class Hook : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  std::string tag;
  std::function<void(Hook&)> onAwake, onEnable, onUpdate, onDisable, onDestroy;

  void Awake() override { Run("Awake", onAwake); }
  void OnEnable() override { Run("OnEnable", onEnable); }
  void Update() override { Run("Update", onUpdate); }
  void OnDisable() override { Run("OnDisable", onDisable); }
  void OnDestroy() override { Run("OnDestroy", onDestroy); }

  // Waits before it writes, so starting it leaves no entry: a ".tick" in the journal means that a
  // frame resumed it. It has no end of its own and leaves the scene's routine list only by being
  // stopped.
  Routine Ticking() {
    for (;;) {
      co_await engine::NextFrame{};
      if (log != nullptr) log->push_back(tag + ".tick");
    }
  }
  // Runs `body` after one frame, then waits for ever.
  Routine AfterAFrame(std::function<void(Hook&)> body) {
    // body is a by-value parameter, so it is kept in the coroutine frame across this wait. A
    // reference would dangle, since callers pass a temporary lambda that is gone soon after
    // StartRoutine returns.
    co_await engine::NextFrame{};
    // body may stop this very routine or destroy its owner. The next line still reads the Hook, so
    // neither the coroutine frame nor the component may be freed before the step reaches its next
    // wait.
    body(*this);
    if (log != nullptr) log->push_back(tag + ".after-body");
    for (;;) co_await engine::NextFrame{};
  }
  // No wait comes before body, so it runs inside the StartRoutine call, on the caller's stack and
  // before the caller has the handle. What follows the wait belongs to the next frame.
  Routine RunsNow(std::function<void(Hook&)> body) {
    body(*this);
    co_await engine::NextFrame{};
    if (log != nullptr) log->push_back(tag + ".resumed");
  }

 private:
  void Run(const char* step, const std::function<void(Hook&)>& f) {
    if (log != nullptr) log->push_back(tag + "." + step);
    if (f) f(*this);
  }
};

// Components write into the log while they go, so it sits in a base that is made before the
// fixture's engine and outlives it.
struct LifetimeLog {
  std::vector<std::string> log;
};

// The order of the bases matters: C++ constructs them left to right and destroys them in reverse.
// With HeadlessTest first, the vector would be dead while the engine's teardown still sends
// OnDisable and OnDestroy into it.
class LifetimeTest : public LifetimeLog, public support::HeadlessTest {
 protected:
  // Tag and journal are assigned once AddComponent is back, so a step run inside that call would
  // go unrecorded. In a scene builder or a prefab the waking comes later, and Awake is journalled.
  Hook* AddHook(GameObject* o, const std::string& tag) {
    auto* h = o->AddComponent<Hook>();
    h->log = &log;
    h->tag = tag;
    return h;
  }
  bool Has(const std::string& s) const {
    for (const auto& l : log)
      if (l == s) return true;
    return false;
  }
  int Count(const std::string& s) const {
    int n = 0;
    for (const auto& l : log) n += l == s ? 1 : 0;
    return n;
  }
};

TEST_F(LifetimeTest, OnDestroyThatDestroysASiblingComponentOfItsDyingObject) {
  GameObject* o = nullptr;
  Build([&](Scene& s) {
    o = s.CreateObject("o");
    Hook* a = AddHook(o, "a");
    Hook* b = AddHook(o, "b");
    // b is already going down with o when it is asked to be destroyed, so two paths lead to it:
    // the walk over o's components and its own request. Its OnDestroy must still run once.
    a->onDestroy = [b](Hook&) { engine::Destroy(b); };
  });
  engine.Frame();
  Ref<GameObject> ref = o;
  engine::Destroy(o);
  engine.Frame();
  engine.Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(Count("a.OnDestroy"), 1);
  EXPECT_EQ(Count("b.OnDestroy"), 1);
  EXPECT_EQ(engine.activeScene()->behaviourCount(), 0u);
}

TEST_F(LifetimeTest, ComponentsAddedToADyingObjectWhileItGoesAreDestroyedWithIt) {
  GameObject* o = nullptr;
  Build([&](Scene& s) {
    o = s.CreateObject("o");
    // Several additions, so the component list has to grow while it is being walked.
    AddHook(o, "a")->onDisable = [this](Hook& self) {
      for (int i = 0; i < 8; ++i) AddHook(&self.gameObject(), "late");
    };
    AddHook(o, "b")->onDestroy = [this](Hook& self) { AddHook(&self.gameObject(), "later"); };
  });
  engine.Frame();
  engine::Destroy(o);
  engine.Frame();
  EXPECT_EQ(Count("a.OnDestroy"), 1);
  EXPECT_EQ(Count("b.OnDestroy"), 1);
  // Added to an object already on its way out: they never woke, so they get no OnDestroy.
  EXPECT_FALSE(Has("late.Awake"));
  // One OnDisable of a and one OnDestroy of b bring the object to 2 + 8 + 1 = 11 hooks. Zero shows
  // that the late ones were removed as well, although no OnDestroy tells of them.
  EXPECT_EQ(engine.activeScene()->behaviourCount(), 0u);
  EXPECT_TRUE(engine.activeScene()->objects().empty());
}

TEST_F(LifetimeTest, RoutineStartedFromOnDisableOrOnDestroyOfADestroyedComponentDiesWithIt) {
  GameObject* o = nullptr;
  Hook* doomed = nullptr;
  Build([&](Scene& s) {
    o = s.CreateObject("o");
    doomed = AddHook(o, "d");
    doomed->onDisable = [](Hook& self) { self.StartRoutine(self.Ticking()); };
    doomed->onDestroy = [](Hook& self) { self.StartRoutine(self.Ticking()); };
    AddHook(o, "keeper");
  });
  engine.Frame();
  engine::Destroy(doomed);
  engine.Frame();
  EXPECT_EQ(engine.activeScene()->routines().size(), 0u);
  // Only entries from here on count: a tick before the component was deleted would be no error.
  log.clear();
  engine.Frame();
  o->SetActive(false);  // walks the routine list by owner
  EXPECT_FALSE(Has("d.tick"));
}

TEST_F(LifetimeTest, ObjectMovedUnderADyingParentDuringItsOnDestroyGoesWithIt) {
  GameObject* parent = nullptr;
  GameObject* bystander = nullptr;
  GameObject* keeper = nullptr;
  GameObject* child = nullptr;
  Build([&](Scene& s) {
    parent = s.CreateObject("parent");
    child = s.CreateObject("child", &parent->transform());
    bystander = s.CreateObject("bystander");
    keeper = s.CreateObject("keeper");
    AddHook(bystander, "by");
    // The dying parent adopts a live object and hands its own child to a live one.
    AddHook(parent, "p")->onDestroy = [&](Hook&) {
      bystander->transform().SetParent(&parent->transform());
      child->transform().SetParent(&keeper->transform());
    };
  });
  engine.Frame();
  Ref<GameObject> bystanderRef = bystander;
  Ref<GameObject> childRef = child;
  engine::Destroy(parent);
  engine.Frame();
  engine.Frame();
  // child left the parent only during its OnDestroy, too late to be spared; bystander came in at
  // the same moment and shares the parent's end. Of the four objects three go, which leaves keeper
  // alone.
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(bystanderRef);
  EXPECT_TRUE(Has("by.OnDestroy"));
  // No transform is left pointing at a deleted one.
  EXPECT_EQ(keeper->transform().childCount(), 0u);
  ASSERT_EQ(engine.activeScene()->objects().size(), 1u);
  EXPECT_EQ(engine.activeScene()->objects().front().get(), keeper);
}

TEST_F(LifetimeTest, ObjectDestroyedAndAdoptedByADyingParentInItsOnDestroyGoesOnce) {
  GameObject* parent = nullptr;
  GameObject* other = nullptr;
  Build([&](Scene& s) {
    parent = s.CreateObject("parent");
    other = s.CreateObject("other");
    AddHook(other, "other");
    AddHook(parent, "p")->onDestroy = [&](Hook&) {
      // other now has a destroy request of its own and, one line later, a place in the dying
      // subtree. Only one of the two may lead to its OnDestroy, hence the count of 1 below.
      engine::Destroy(other);
      other->transform().SetParent(&parent->transform());
    };
  });
  engine.Frame();
  engine::Destroy(parent);
  engine.Frame();
  EXPECT_EQ(Count("other.OnDestroy"), 1);
  EXPECT_TRUE(engine.activeScene()->objects().empty());
}

TEST_F(LifetimeTest, ReparentingAcrossADestroyedSubtreeLeavesNoHalfDestroyedObject) {
  GameObject* doomedParent = nullptr;
  GameObject* movedIn = nullptr;
  GameObject* movedOut = nullptr;
  GameObject* live = nullptr;
  Build([&](Scene& s) {
    doomedParent = s.CreateObject("doomed");
    movedOut = s.CreateObject("out", &doomedParent->transform());
    movedIn = s.CreateObject("in");
    live = s.CreateObject("live");
    AddHook(movedIn, "in");
    AddHook(movedOut, "out");
  });
  engine.Frame();
  Ref<GameObject> inRef = movedIn;
  Ref<GameObject> outRef = movedOut;
  engine::Destroy(doomedParent);
  movedIn->transform().SetParent(&doomedParent->transform());
  // movedOut was below doomedParent when Destroy was called, so this later move to live does not
  // save it. If live kept it in its child list after the deletion, childCount would be 1 instead
  // of 0.
  movedOut->transform().SetParent(&live->transform());
  // Inside the frame both stay usable; what ends inside the doomed tree, or came out of it after
  // Destroy, is destroyed with it.
  EXPECT_TRUE(inRef);
  EXPECT_TRUE(movedIn->destroying());
  engine.Frame();
  engine.Frame();
  EXPECT_FALSE(inRef);
  EXPECT_FALSE(outRef);
  EXPECT_EQ(Count("in.OnDestroy"), 1);
  EXPECT_EQ(Count("out.OnDestroy"), 1);
  EXPECT_EQ(live->transform().childCount(), 0u);
  for (const auto& obj : engine.activeScene()->objects()) EXPECT_FALSE(obj->destroying()) << obj->name();
}

TEST_F(LifetimeTest, ObjectsMadeWhileTheSceneIsTornDownAreDestroyedToo) {
  // A prefab, so the hook has its journal before it wakes.
  const auto hooked = [this](const std::string& tag) {
    return engine::Prefab{tag, [this, tag](Scene& s, engine::Transform* parent) {
                            GameObject* o = s.CreateObject(tag, parent);
                            AddHook(o, tag)->onAwake = [](Hook& self) { self.StartRoutine(self.Ticking()); };
                            return o;
                          }};
  };
  Build([&](Scene& s) {
    // hooked is captured by reference, so maker has to be destroyed while the test body is still
    // running; LoadSceneNow below sees to that.
    AddHook(s.CreateObject("maker"), "maker")->onDestroy = [&](Hook& self) {
      engine::Destroy(self.scene().Instantiate(hooked("late")));  // destroyed at once
      self.scene().Instantiate(hooked("late2"));
    };
  });
  engine.Frame();
  // Outside a frame the load happens within this call: maker's OnDestroy runs and adds two objects
  // that still wake, and the teardown has to go on until those are gone too. The checks need no
  // Frame first.
  engine.LoadSceneNow("next", [](Scene&) {});
  EXPECT_EQ(Count("late.Awake"), 1);
  EXPECT_EQ(Count("late.OnDestroy"), 1);
  EXPECT_EQ(Count("late2.Awake"), 1);
  EXPECT_EQ(Count("late2.OnDestroy"), 1);
}

TEST_F(LifetimeTest, RoutineThatDeactivatesItsOwnObjectFinishesItsStepAndStops) {
  GameObject* o = nullptr;
  Hook* h = nullptr;
  Build([&](Scene& s) {
    o = s.CreateObject("o");
    h = AddHook(o, "h");
  });
  engine.Frame();
  h->StartRoutine(h->AfterAFrame([](Hook& self) { self.gameObject().SetActive(false); }));
  engine.Frame();
  EXPECT_TRUE(Has("h.after-body"));  // the step that stopped it runs to its next wait
  EXPECT_EQ(engine.activeScene()->routines().size(), 0u);
}

TEST_F(LifetimeTest, RoutineStopsItselfByItsOwnHandle) {
  Hook* h = nullptr;
  Build([&](Scene& s) { h = AddHook(s.CreateObject("o"), "h"); });
  engine.Frame();
  // The lambda needs a handle that StartRoutine returns only later. Both sides share one heap
  // slot, which is filled before the next frame resumes the routine and calls the lambda.
  auto handle = std::make_shared<RoutineHandle>();
  *handle = h->StartRoutine(h->AfterAFrame([handle](Hook& self) { self.StopRoutine(*handle); }));
  ASSERT_TRUE(*handle);
  engine.Frame();
  engine.Frame();
  EXPECT_FALSE(engine.activeScene()->routines().IsRunning(*handle));
  EXPECT_EQ(engine.activeScene()->routines().size(), 0u);
}

TEST_F(LifetimeTest, RoutineWhoseInnerRoutineDeactivatesAndDestroysTheOuterOwner) {
  GameObject* outerObject = nullptr;
  Hook* outer = nullptr;
  Hook* inner = nullptr;
  Build([&](Scene& s) {
    outerObject = s.CreateObject("outer");
    outer = AddHook(outerObject, "outer");
    inner = AddHook(s.CreateObject("inner"), "inner");
  });
  engine.Frame();
  Ref<GameObject> outerRef = outerObject;
  // outer, resumed, starts a routine on inner that runs at once and takes outer's object down.
  outer->StartRoutine(outer->AfterAFrame([inner, outerObject](Hook&) {
    // Calls are nested here: the frame resumes outer's routine, its body starts inner's, and that
    // one's body stops the outer routine, which is still on the stack. Outer must finish its step
    // before its coroutine frame is freed.
    inner->StartRoutine(inner->RunsNow([outerObject](Hook&) {
      outerObject->SetActive(false);
      engine::Destroy(outerObject);
    }));
  }));
  engine.Frame();
  engine.Frame();
  EXPECT_FALSE(outerRef);
  EXPECT_TRUE(Has("inner.resumed"));
  EXPECT_EQ(engine.activeScene()->routines().size(), 0u);
}

TEST_F(LifetimeTest, UpdateThatDestroysAndDeactivatesOthersSkipsThemAtOnce) {
  Hook* first = nullptr;
  GameObject* second = nullptr;
  GameObject* third = nullptr;
  Build([&](Scene& s) {
    // The checks for a missing Update need this hook to be updated before the other two; it is
    // created first.
    first = AddHook(s.CreateObject("first"), "first");
    second = s.CreateObject("second");
    AddHook(second, "second");
    third = s.CreateObject("third");
    AddHook(third, "third");
  });
  engine.Frame();
  first->onUpdate = [&](Hook& self) {
    engine::Destroy(second);
    third->SetActive(false);
    engine::Destroy(&self);  // and itself, mid-step
    // Must stay last: it destroys the lambda that is running, along with the captures used above.
    self.onUpdate = nullptr;
  };
  log.clear();
  engine.Frame();
  EXPECT_FALSE(Has("second.Update"));
  EXPECT_FALSE(Has("third.Update"));
  EXPECT_TRUE(Has("first.OnDestroy"));
  EXPECT_TRUE(Has("second.OnDestroy"));
  engine.Frame();
  // third is inactive but alive and still counted: 3 hooks less first and second leave 1.
  EXPECT_EQ(engine.activeScene()->behaviourCount(), 1u);
}

TEST_F(LifetimeTest, AwakeThatMovesASiblingUnderAnInactiveObjectDoesNotWakeIt) {
  GameObject* parent = nullptr;
  GameObject* moved = nullptr;
  GameObject* shelf = nullptr;
  Build([&](Scene& s) {
    parent = s.CreateObject("parent");
    parent->SetActive(false);
    shelf = s.CreateObject("shelf");
    shelf->SetActive(false);
    GameObject* mover = s.CreateObject("mover", &parent->transform());
    moved = s.CreateObject("moved", &parent->transform());
    AddHook(mover, "mover")->onAwake = [&](Hook&) { moved->transform().SetParent(&shelf->transform()); };
    AddHook(moved, "moved");
  });
  // The activation reaches mover first, and its Awake takes moved out of the subtree that is being
  // woken. The state of moved has to be looked at again at its turn, as shelf is inactive.
  parent->SetActive(true);
  EXPECT_TRUE(Has("mover.Awake"));
  EXPECT_FALSE(Has("moved.Awake"));
  shelf->SetActive(true);
  EXPECT_EQ(Count("moved.Awake"), 1);
  EXPECT_EQ(Count("moved.OnEnable"), 1);
}

TEST_F(LifetimeTest, OnDisableThatReactivatesItsObjectLeavesItWholeAndEnabled) {
  GameObject* o = nullptr;
  Build([&](Scene& s) {
    o = s.CreateObject("o");
    AddHook(o, "a")->onDisable = [&](Hook& self) {
      self.onDisable = nullptr;
      o->SetActive(true);
    };
    AddHook(o, "b");
  });
  engine.Frame();
  o->SetActive(false);
  EXPECT_TRUE(o->activeSelf());
  log.clear();
  engine.Frame();
  // Active again: both behaviours keep running, and each one's OnEnable matches its OnDisable.
  EXPECT_TRUE(Has("a.Update"));
  EXPECT_TRUE(Has("b.Update"));
  o->SetActive(false);
  EXPECT_TRUE(Has("a.OnDisable"));
  EXPECT_TRUE(Has("b.OnDisable"));
}

// --- scenes ------------------------------------------------------------------------------------

TEST_F(LifetimeTest, TwoLoadRequestsInOneFrameBuildOnlyTheLastScene) {
  int builtOne = 0;
  int builtTwo = 0;
  engine.RegisterScene(0, "zero", [](Scene&) {});
  engine.RegisterScene(1, "one", [&](Scene&) { ++builtOne; });
  engine.RegisterScene(2, "two", [&](Scene&) { ++builtTwo; });
  ASSERT_TRUE(engine.LoadSceneNow(0));
  engine.LoadScene(1);
  // LoadScene only records a request. This one replaces the request for scene 1 before Frame acts
  // on it, so the builder of "one" is never called.
  engine.LoadScene(2);
  engine.Frame();
  EXPECT_EQ(engine.activeSceneIndex(), 2);
  EXPECT_EQ(builtOne, 0);
  EXPECT_EQ(builtTwo, 1);
  engine.Frame();
  EXPECT_EQ(builtTwo, 1);  // the request was used up
}

TEST_F(LifetimeTest, ImmediateSceneLoadFromInsideTheFrameWaitsForTheFrameToEnd) {
  engine.RegisterScene(1, "one", [this](Scene& s) { AddHook(s.CreateObject("x"), "one"); });
  GameObject* o = nullptr;
  Build([&](Scene& s) {
    o = s.CreateObject("o");
    AddHook(o, "old")->onUpdate = [this](Hook& self) {
      self.onUpdate = nullptr;
      EXPECT_TRUE(engine.LoadSceneNow(1));  // accepted for the end of the frame
      self.log->push_back("still here");
    };
    // old was added first, so this hook's Update is still to come when the load is requested; a
    // teardown on the spot would lose it.
    AddHook(o, "old2");
  });
  engine.Frame();
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_TRUE(Has("still here"));
  EXPECT_TRUE(Has("old2.Update"));  // the old scene finished its frame
  EXPECT_TRUE(Has("old.OnDestroy"));
  EXPECT_TRUE(Has("one.Awake"));
}

TEST_F(LifetimeTest, SceneLoadRequestedFromARoutineAndFromAwakeOfTheNewScene) {
  int builtTwo = 0;
  engine.RegisterScene(1, "one", [this](Scene& s) {
    AddHook(s.CreateObject("x"), "one")->onAwake = [this](Hook&) { EXPECT_TRUE(engine.LoadSceneNow(2)); };
  });
  engine.RegisterScene(2, "two", [&](Scene&) { ++builtTwo; });
  Hook* h = nullptr;
  Build([&](Scene& s) { h = AddHook(s.CreateObject("o"), "h"); });
  engine.Frame();
  h->StartRoutine(h->AfterAFrame([this](Hook&) { EXPECT_TRUE(engine.LoadSceneNow(1)); }));
  engine.Frame();
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  // The request made in Awake arrives while scene 1 is being put in place at the end of the frame.
  // It is kept for the next frame instead of nesting one load in another: index 1 after this
  // frame, 2 after the next.
  EXPECT_EQ(builtTwo, 0);
  engine.Frame();
  EXPECT_EQ(engine.activeSceneIndex(), 2);
  EXPECT_EQ(builtTwo, 1);
}

TEST_F(LifetimeTest, ReplacedSceneTakesItsWaitingRoutinesAndItsRefsWithIt) {
  engine.RegisterScene(1, "one", [](Scene&) {});
  Hook* h = nullptr;
  GameObject* o = nullptr;
  Build([&](Scene& s) {
    o = s.CreateObject("o");
    h = AddHook(o, "h");
  });
  engine.Frame();
  Ref<GameObject> objectRef = o;
  Ref<Hook> hookRef = h;
  Ref<engine::Transform> transformRef = &o->transform();
  h->StartRoutine(h->Ticking());
  h->StartRoutine(h->AfterAFrame([](Hook&) {}));
  engine.LoadScene(1);
  engine.Frame();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(hookRef);
  EXPECT_FALSE(transformRef);
  EXPECT_EQ(engine.activeScene()->routines().size(), 0u);
  // h may still tick in the frame that ends with the load. Only a tick from the next frame on
  // would mean that a routine outlived its scene.
  log.clear();
  engine.Frame();
  EXPECT_FALSE(Has("h.tick"));
  // A stale Ref from the previous scene is ignored by Destroy through the free function.
  engine::Destroy(objectRef.get());
  engine.Frame();
}

}  // namespace
