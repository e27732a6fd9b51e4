// The achiever and top-achiever badges in the welcome and options scenes as the game builds them
// after a real start-up, found by name as a replay finds them: shown once the profile holds the
// title, absent without it, the caption in the player's language on one line, and the badge inside
// the screen's safe margin clear of every other picture and text of the interface, at 16:9, 4:3 and
// in portrait (where the options give it a row below back).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/components/COMP_Label.h"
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
#include "engine/platform/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/shared/Session.h"

namespace {

using namespace contenttest;
using Scenes = common::GameScenes;

// Long enough for the curtain to open and the overlay to be laid out.
constexpr int kSettleFrames = 60;
// A drawn thing of the interface: its box in overlay world units and whose it is.
struct Drawn {
  std::string name;
  Box box;
  bool badge;
};

struct Case {
  const char* name;
  bool achiever, top;
  common::Language language;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class AchieverBadgeScene : public contenttest::GameSceneTest, public ::testing::WithParamInterface<Case> {
 protected:
  engine::GameObject* Shown(const std::string& name) const {
    const std::optional<engine::ScriptedInput::OnScreen> at = engine::ScriptedInput::Locate(*engine.activeScene(), name);
    return at ? at->object : nullptr;
  }

  /// Every picture and text the overlay camera draws now, but the full-screen ones (the veil, the
  /// curtain, a dialog's dim).
  std::vector<Drawn> DrawnOnTheOverlay(const Box& screen) const {
    std::vector<Drawn> drawn;
    const auto add = [&](const engine::GameObject& object, Box box) {
      if (box.top - box.bottom >= screen.top - screen.bottom - 0.01f) return;
      drawn.push_back({object.name(), box, Under(object, "Achiever Badge")});
    };
    for (const auto& object : engine.activeScene()->objects()) {
      if (const std::optional<Box> box = DrawnBox(*object)) add(*object, *box);
    }
    return drawn;
  }

  /// What the case expects of the scene that stands now.
  void ExpectTheBadge(const Case& c) {
    const std::string expectedCaption[] = {
        common::Methods::GetText(common::GameTextGroup::Label, 15, c.language).front(),
        common::Methods::GetText(common::GameTextGroup::Label, 16, c.language).front()};
    const bool shown[] = {c.achiever, c.top};
    const char* pictures[] = {"Achiever", "Top Achiever"};
    const char* captions[] = {"LBL_Achiever", "LBL_TopAchiever"};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(pictures[i]);
      EXPECT_EQ(Shown(pictures[i]) != nullptr, shown[i]);
      engine::GameObject* caption = Shown(captions[i]);
      ASSERT_EQ(caption != nullptr, shown[i]);
      if (caption == nullptr) continue;
      const auto* label = caption->GetComponent<common::COMP_Label>();
      ASSERT_TRUE(label != nullptr && label->TextMesh);
      EXPECT_EQ(label->TextMesh->text(), expectedCaption[i]);
      EXPECT_EQ(label->TextMesh->lineCount(), 1) << "a caption keeps to one line";
    }
    EXPECT_EQ(Shown("Achiever Badge") != nullptr, c.achiever || c.top);

    const Box screen = OverlayScreen(*engine.activeScene());
    const std::vector<Drawn> drawn = DrawnOnTheOverlay(screen);
    int badgeParts = 0;
    for (const Drawn& part : drawn) {
      if (!part.badge) continue;
      ++badgeParts;
      SCOPED_TRACE(part.name);
      EXPECT_GE(part.box.left, screen.left + kSafeMargin - 0.001f) << part.box;
      EXPECT_LE(part.box.right, screen.right - kSafeMargin + 0.001f) << part.box;
      EXPECT_LE(part.box.top, screen.top - kSafeMargin + 0.001f) << part.box;
      for (const Drawn& other : drawn) {
        if (other.badge) continue;
        EXPECT_FALSE(part.box.Overlaps(other.box)) << part.box << " over " << other.name << " at " << other.box;
      }
    }
    // A picture, its plate and its caption per title.
    EXPECT_EQ(badgeParts, 3 * ((c.achiever ? 1 : 0) + (c.top ? 1 : 0)));
  }
};

TEST_P(AchieverBadgeScene, ShowsTheTitlesTheProfileHoldsClearOfEverythingElse) {
  const Case& c = GetParam();
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{720, 1280}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Reset();
    engine.renderer().Resize(width, height);
    engine::ScriptedInput* input = &Script();
    ASSERT_TRUE(StartUp());
    game::DTO_Profile& profile = *game::Session::dto_Progress.Profile;
    profile.Achiever = c.achiever;
    profile.TopAchiever = c.top;
    profile.Language = std::string(common::EnumName(c.language));
    common::Session::GameLanguage = c.language;

    ASSERT_TRUE(engine.LoadSceneNow(static_cast<int>(Scenes::SCN_Welcome)));
    Frames(kSettleFrames);
    {
      SCOPED_TRACE("welcome");
      ExpectTheBadge(c);
    }
    // The options, as the player reaches them.
    input->Tap(engine.time().frameCount + 1, "BTN_Options");
    for (int i = 0; i < 300 && engine.activeSceneIndex() != static_cast<int>(Scenes::SCN_GameOptions); ++i) Frames(1);
    ASSERT_FALSE(input->failed()) << input->error();
    ASSERT_EQ(engine.activeSceneIndex(), static_cast<int>(Scenes::SCN_GameOptions));
    Frames(kSettleFrames);
    {
      SCOPED_TRACE("options");
      ExpectTheBadge(c);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Titles, AchieverBadgeScene,
                         ::testing::Values(Case{"NoTitle", false, false, common::Language::en},
                                           Case{"Achiever", true, false, common::Language::en},
                                           Case{"TopAchiever", true, true, common::Language::en},
                                           Case{"TopAchieverSpanish", true, true, common::Language::es},
                                           Case{"TopAchieverChinese", true, true, common::Language::zh}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
