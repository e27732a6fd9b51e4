// The shipped levels as the game reads them: the chapters the start-up configuration names, and
// for every stage card a preview sprite in its chapter's atlas, found by the level's PolygonId.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Session.h"

namespace {

// The ids the scene data configures: introduction chapters 1 and 2, bonus 100, editor 1000.
constexpr int kIntroductionChapters = 2;
constexpr int kBonusChapterId = 100;
constexpr int kDevelopmentToolsChapterId = 1000;

std::string SourceRoot() {
  const char* root = std::getenv("POLYLINK_SOURCE");
  return root != nullptr && *root != '\0' ? root : ".";
}

class ShippedLevels : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game::PersistentData::LoadGameData(engine::TextAssets(SourceRoot() + "/assets")));
    ASSERT_TRUE(game::Session::DTO_GameFromXML.has_value());
  }
  const game::DTO_Game& Game() const { return *game::Session::DTO_GameFromXML; }
};

TEST_F(ShippedLevels, ChaptersAreTheOnesTheGameIsConfiguredFor) {
  std::set<int> ids;
  for (const game::DTO_Chapter& c : Game().Chapters) ids.insert(c.id);
  for (int id = 1; id <= kIntroductionChapters; ++id) EXPECT_TRUE(ids.count(id)) << "introduction chapter " << id;
  EXPECT_TRUE(ids.count(kIntroductionChapters + 1)) << "the first regular chapter";
  EXPECT_TRUE(ids.count(kBonusChapterId));
  // The editor starts from level 1 of the development tools chapter and adds every node itself.
  const game::DTO_Chapter* dev = nullptr;
  for (const game::DTO_Chapter& c : Game().Chapters) {
    if (c.id == kDevelopmentToolsChapterId) dev = &c;
  }
  ASSERT_NE(dev, nullptr);
  ASSERT_FALSE(dev->Levels.empty());
  EXPECT_EQ(dev->Levels[0].id, 1);
  EXPECT_TRUE(dev->Levels[0].Nodes.empty());
}

TEST_F(ShippedLevels, EveryCardFindsItsPreviewInItsChaptersAtlas) {
  for (const game::DTO_Chapter& c : Game().Chapters) {
    if (c.id == kDevelopmentToolsChapterId) continue;
    const std::string folder = SourceRoot() + "/assets/art/previews/" +
                               (c.id == kBonusChapterId ? std::string("bonus") : "chapter" + std::to_string(c.id));
    const std::shared_ptr<engine::SpriteAtlas> atlas = engine::SpriteAtlas::LoadFolder(folder);
    ASSERT_NE(atlas, nullptr) << folder;
    // One picture per level and nothing else: a stray picture is a level that no longer exists.
    EXPECT_EQ(atlas->spriteCount(), c.Levels.size()) << folder;
    for (const game::DTO_Level& l : c.Levels) {
      ASSERT_TRUE(l.PolygonId.has_value()) << "chapter " << c.id << " level " << l.id;
      const std::shared_ptr<engine::Sprite> sprite = atlas->GetSprite(*l.PolygonId);
      ASSERT_NE(sprite, nullptr) << "chapter " << c.id << " level " << l.id << ": " << *l.PolygonId;
      // Square pictures, so every card scales its preview alike.
      EXPECT_GT(sprite->rect().width, 0.0f);
      EXPECT_EQ(sprite->rect().width, sprite->rect().height);
    }
  }
}

}  // namespace
