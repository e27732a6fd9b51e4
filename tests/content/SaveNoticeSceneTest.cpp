// The save notice as the game's scenes build it after a real start-up: in every scene that a failed
// save reaches, the message shows in the player's language with the reason, inside the screen's
// safe margin and clear of every button, at 16:9 and 4:3 in the three languages.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/constants/Enums.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "content/GameSceneFixture.h"
#include "content/OverlayBoxes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/shared/Session.h"

namespace {

using namespace contenttest;
using Scenes = common::GameScenes;

// Long enough for the curtain to open and the overlay to be laid out, well within the notice's time.
constexpr int kSettleFrames = 60;
struct Case {
  const char* name;
  common::Language language;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SaveNoticeScene : public contenttest::GameSceneTest, public ::testing::WithParamInterface<Case> {
 protected:
  void ExpectTheNotice(const std::string& expected) {
    const engine::GameObject* label = engine.activeScene()->Find("LBL_SaveFailed");
    ASSERT_NE(label, nullptr);
    const auto* mesh = label->GetComponent<engine::TextMesh>();
    ASSERT_TRUE(DrawnBox(*label).has_value()) << "the message shows";
    std::string text = mesh->text();
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
      // Chinese breaks between characters, which need no blank: a line ending in a character of
      // three bytes or more (U+0800 on, lead byte 0xE0 on) was broken there.
      std::size_t lead = at;
      while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
      const bool cjk = lead > 0 && static_cast<unsigned char>(text[lead - 1]) >= 0xE0;
      text.replace(at, 1, cjk ? "" : " ");
    }
    EXPECT_EQ(text, expected);

    const Box screen = OverlayScreen(*engine.activeScene());
    std::vector<std::pair<std::string, Box>> notice;
    std::vector<std::pair<std::string, Box>> buttons;
    for (const auto& object : engine.activeScene()->objects()) {
      const std::optional<Box> box = DrawnBox(*object);
      if (!box) continue;
      if (Under(*object, "LBL_SaveFailed")) {
        notice.emplace_back(object->name(), *box);
      } else if (InAButton(*object)) {
        buttons.emplace_back(object->name(), *box);
      }
    }
    ASSERT_EQ(notice.size(), 2u) << "the message and its plate";
    for (const auto& [name, box] : notice) {
      SCOPED_TRACE(name);
      EXPECT_GE(box.left, screen.left + kSafeMargin - 0.001f) << box;
      EXPECT_LE(box.right, screen.right - kSafeMargin + 0.001f) << box;
      EXPECT_GE(box.bottom, screen.bottom + kSafeMargin - 0.001f) << box;
      EXPECT_LE(box.top, screen.top - kSafeMargin + 0.001f) << box;
      for (const auto& [other, at] : buttons) EXPECT_FALSE(box.Overlaps(at)) << box << " over " << other << " at " << at;
    }
  }
};

TEST_P(SaveNoticeScene, TellsWhyInThePlayersLanguageClearOfEveryButton) {
  const Case& c = GetParam();
  const auto text = [&](int id) { return common::Methods::GetText(common::GameTextGroup::Label, id, c.language).front(); };
  const auto with = [](std::string message, const std::string& reason) { return message.replace(message.find("{0}"), 3, reason); };
  struct SceneCase {
    Scenes scene;
    int messageId;
  };
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
    for (const SceneCase s : {SceneCase{Scenes::SCN_Welcome, 18}, SceneCase{Scenes::SCN_LevelSelection, 18},
                              SceneCase{Scenes::SCN_PlayLevel, 17}, SceneCase{Scenes::SCN_LevelCompletion, 18},
                              SceneCase{Scenes::SCN_GameOptions, 18}}) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", scene " + std::to_string(static_cast<int>(s.scene)));
      Reset();
      engine.renderer().Resize(width, height);
      ASSERT_TRUE(StartUp());
      game::Session::dto_Progress.Profile->Language = std::string(common::EnumName(c.language));
      game::Session::dto_Progress.Profile->ShowTutorial = false;
      common::Session::GameLanguage = c.language;
      // The longest reason of the three.
      game::Session::LastSaveFailure = game::SaveFailure{.path = "progress.dat", .error = EACCES, .number = 1};
      ASSERT_TRUE(engine.LoadSceneNow(static_cast<int>(s.scene)));
      Frames(kSettleFrames);
      ASSERT_EQ(engine.activeSceneIndex(), static_cast<int>(s.scene));
      ExpectTheNotice(with(text(s.messageId), text(20)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, SaveNoticeScene,
                         ::testing::Values(Case{"English", common::Language::en}, Case{"Spanish", common::Language::es},
                                           Case{"Chinese", common::Language::zh}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
