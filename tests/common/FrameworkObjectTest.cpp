// The scene-object base: layers for whole groups, and removal at the end of the frame.
#include <gtest/gtest.h>

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "common/helpers/RecursiveHelper.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "tests/support/Headless.h"

namespace {

// Checks two behaviours of scene objects in small headless scenes: setting a layer on a whole
// hierarchy, and removal that waits for the frame to end. The removal test holds references that
// turn false once their object is gone, and reads them before and after a frame.
class Visible : public common::ABS_BasicGameObject3D {};

class FrameworkObject : public support::HeadlessTest {};

TEST_F(FrameworkObject, SetLayerRecursivelyReachesInactiveGrandchildrenAndChangesNothingElse) {
  engine::GameObject *root = nullptr, *child = nullptr, *grandchild = nullptr, *outside = nullptr;
  engine.LoadSceneNow("layers", [&](engine::Scene& s) {
    root = s.CreateObject("root");
    child = s.CreateObject("child", &root->transform());
    grandchild = s.CreateObject("grandchild", &child->transform());
    outside = s.CreateObject("outside");
  });
  // Done before the layer call, so the walk has to pass through an inactive branch to reach the
  // grandchild.
  child->SetActive(false);
  common::RecursiveHelper::SetLayerRecursively(root, 31);
  EXPECT_EQ(root->layer(), 31);
  EXPECT_EQ(child->layer(), 31);
  EXPECT_EQ(grandchild->layer(), 31);
  EXPECT_EQ(outside->layer(), 0);
  EXPECT_FALSE(child->activeSelf());
  // This is the object's own flag, which stays true even under an inactive parent.
  EXPECT_TRUE(grandchild->activeSelf());
  common::RecursiveHelper::SetLayerRecursively(nullptr, 8);
}

TEST_F(FrameworkObject, RemovedObjectStaysUsableForTheRestOfTheFrame) {
  Visible* v = nullptr;
  engine.LoadSceneNow("remove", [&](engine::Scene& s) {
    v = s.CreateObject("v")->AddComponent<Visible>();
    s.CreateObject("child", &v->transform());
  });
  engine.Frame();
  engine::Ref<Visible> ref = v;
  // The child gets its own reference to show that removing the parent takes it along.
  engine::Ref<engine::GameObject> child = &v->transform().GetChild(0)->gameObject();
  v->Remove();
  EXPECT_TRUE(ref);
  EXPECT_EQ(ref->Transform(), &v->transform());
  engine.Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(child);
}

}  // namespace
