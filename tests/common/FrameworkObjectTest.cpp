// The scene-object base: layers for whole groups, and removal at the end of the frame.
#include <gtest/gtest.h>

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "common/helpers/RecursiveHelper.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace {

class Visible : public common::ABS_BasicGameObject3D {};

TEST(FrameworkObject, SetLayerRecursivelyReachesInactiveGrandchildrenAndChangesNothingElse) {
  engine::Engine eng(engine::EngineOptions{.fixedDeltaTime = 1.0f / 60.0f});
  engine::GameObject *root = nullptr, *child = nullptr, *grandchild = nullptr, *outside = nullptr;
  eng.LoadSceneNow("layers", [&](engine::Scene& s) {
    root = s.CreateObject("root");
    child = s.CreateObject("child", &root->transform());
    grandchild = s.CreateObject("grandchild", &child->transform());
    outside = s.CreateObject("outside");
  });
  child->SetActive(false);
  common::RecursiveHelper::SetLayerRecursively(root, 31);
  EXPECT_EQ(root->layer(), 31);
  EXPECT_EQ(child->layer(), 31);
  EXPECT_EQ(grandchild->layer(), 31);
  EXPECT_EQ(outside->layer(), 0);
  EXPECT_FALSE(child->activeSelf());
  EXPECT_TRUE(grandchild->activeSelf());
  common::RecursiveHelper::SetLayerRecursively(nullptr, 8);
}

TEST(FrameworkObject, RemovedObjectStaysUsableForTheRestOfTheFrame) {
  engine::Engine eng(engine::EngineOptions{.fixedDeltaTime = 1.0f / 60.0f});
  Visible* v = nullptr;
  eng.LoadSceneNow("remove", [&](engine::Scene& s) {
    v = s.CreateObject("v")->AddComponent<Visible>();
    s.CreateObject("child", &v->transform());
  });
  eng.Frame();
  engine::Ref<Visible> ref = v;
  engine::Ref<engine::GameObject> child = &v->transform().GetChild(0)->gameObject();
  v->Remove();
  EXPECT_TRUE(ref);
  EXPECT_EQ(ref->Transform(), &v->transform());
  eng.Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(child);
}

}  // namespace
