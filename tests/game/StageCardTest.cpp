// The stage card: a press through the real touch input shrinks any card and a lift sends the
// command of an open card once its click has sounded, never of a locked one; the medals pop in one
// after another by the medal show delay; each level shows and stars its own medals; the preview
// fits its picture; the next card wobbles in 2-degree steps and rests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/devtools/DEV_Log.h"
#include "common/helpers/RecursiveHelper.h"
#include "common/shared/Session.h"
#include "content/parts/SceneController.h"
#include "content/parts/Views.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "tests/game/StageCardFixture.h"

namespace {

using game::AccomplishmentLevel;

// Plays the card's listener. Commands pile up, so a second send would show, while arguments keeps
// just those of the last one.
class Recorder : public common::ABS_GameObjectBase {
 public:
  void ReceiveCommand(const std::string& command, const std::vector<std::string>& args) override {
    received.push_back(command);
    arguments = args;
  }
  std::vector<std::string> received;
  std::vector<std::string> arguments;
};

class StageCardTest : public support::HeadlessTest {
 protected:
  void SetUp() override {
    common::Session::Clear();
    input = &Script();
  }
  void TearDown() override {
    common::Session::Clear();
    common::DEV_Log::SetForcedOn(false);
  }

  // One card in the middle of the overlay, as the level selection leaves it, seen and touched
  // through the overlay camera.
  void BuildCard(cardtest::CardTemplateDef def = {}) {
    // Sets listener and card anew, so a loop that calls this for every case starts with an empty
    // recorder and an untouched card.
    Build([&](engine::Scene& s) {
      const content::Views views = content::AddViews(s, {.main = false, .curtains = false});
      content::AddSceneController(s, {.views = &views});
      listener = s.CreateObject("Listener")->AddComponent<Recorder>();
      engine::GameObject* root = s.Instantiate(cardtest::CardTemplate(def), nullptr);
      // Scripted touches find the card by this name and the expected log line contains it, so a
      // change here must be made there too.
      root->SetName("Card C3L4");
      common::RecursiveHelper::SetLayerRecursively(root, common::LayerIndex(common::Layer::Overlay));
      card = root->GetComponent<game::GCOMP_StageCard>();
      card->SetInputCamera(views.overlayCamera);
      card->Listener = listener;
      card->Command = "playlevel";
      card->Arguments = {"3", "4"};
      // Scaled before the first frame, because that frame takes the released size: 1.5 here.
      root->transform().SetLocalScale(engine::Vec3(1.5f));
    });
  }

  // Schedules the line for the next frame, so the caller must step at least one frame before it
  // takes effect.
  void Play(const std::string& line) {
    std::string error;
    ASSERT_TRUE(input->Parse(std::to_string(engine.time().frameCount + 1) + " " + line + "\n", &error)) << error;
  }

  static bool Shown(const common::COMP_AnimatedSprite* medal) { return medal->Sprite->enabled(); }
  // Maps angles above 180 to negative ones, so 354 reads as -6 and a swing through zero has no
  // jump.
  float Angle() const {
    const float z = card->transform().localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  }

  engine::ScriptedInput* input = nullptr;
  Recorder* listener = nullptr;
  game::GCOMP_StageCard* card = nullptr;
};

TEST_F(StageCardTest, APressShrinksEveryCardAndALiftSendsOnlyAnOpenCardsCommandAfterItsClick) {
  // At 60 frames a second the click lasts 120 frames, long enough to look at the card between the
  // lift and the command.
  constexpr float kClickSeconds = 2.0f;
  constexpr int kHoldFrames = 20;
  for (const bool interactive : {true, false}) {
    SCOPED_TRACE(interactive ? "open card" : "locked card");
    BuildCard({.selectedSoundSeconds = kClickSeconds});
    card->EnableInteractivity = interactive;
    Frames(1);
    const engine::Vec3 released = card->transform().localScale();
    EXPECT_EQ(card->ReleasedSize(), released) << "taken on the first frame, after the scene scaled the card";

    // The finger stays on the card, then lifts the frame after.
    Play("dragto Card C3L4 0 0 " + std::to_string(kHoldFrames));
    Frames(kHoldFrames);
    ASSERT_FALSE(input->failed()) << input->error();
    EXPECT_TRUE(card->IsPressed());
    // Only x and y follow the press scale: 1.5 * 0.8 = 1.2. Depth is expected to be 1.
    EXPECT_NEAR(card->transform().localScale().x, released.x * 0.8f, 1e-3f) << "shrunk by the press scale";
    EXPECT_NEAR(card->transform().localScale().z, 1.0f, 1e-3f);

    Frames(30);
    EXPECT_FALSE(card->IsPressed());
    EXPECT_NEAR(card->transform().localScale().x, released.x, 1e-3f) << "grown back after the lift";
    // The click is still playing: nothing has arrived yet.
    Frames(static_cast<int>(kClickSeconds * 60.0f) - 40);
    EXPECT_TRUE(listener->received.empty());
    // The 30 + 80 = 110 frames since the lift are short of the click's 120; these 20 bring them to
    // 130.
    Frames(20);
    if (interactive) {
      EXPECT_EQ(listener->received, std::vector<std::string>{"playlevel"});
      EXPECT_EQ(listener->arguments, (std::vector<std::string>{"3", "4"}));
    } else {
      EXPECT_TRUE(listener->received.empty()) << "a locked card sends nothing";
    }
  }
}

TEST_F(StageCardTest, MedalsPopInOneMedalShowDelayAfterAnother) {
  BuildCard({.medalShowDelay = 0.25f});
  const double start = engine.time().time;
  card->ShowAccomplishment(AccomplishmentLevel::IV, false, false, 1.0f);
  const auto medals = cardtest::Medals(*card);
  // -1 means not seen yet. A medal that does not appear keeps it and fails the lower bound below.
  std::vector<double> shownAt(medals.size(), -1.0);
  for (int frame = 0; frame < 150; ++frame) {
    Frames(1);
    for (std::size_t i = 0; i < medals.size(); ++i) {
      if (shownAt[i] < 0.0 && Shown(medals[i])) shownAt[i] = engine.time().time - start;
    }
  }
  // The start delay of 1 s plus 0, 1, 2 and 3 medal show delays of 0.25 s.
  const double expected[] = {1.0, 1.25, 1.5, 1.75};
  for (std::size_t i = 0; i < medals.size(); ++i) {
    // A wait ends in the first frame at or past its time, and float sums may cost one more.
    EXPECT_GE(shownAt[i], expected[i] - 1e-4) << medals[i]->gameObject().name();
    EXPECT_LE(shownAt[i], expected[i] + 2.0 / 60.0) << medals[i]->gameObject().name();
  }
}

TEST_F(StageCardTest, EachLevelShowsAndStarsItsOwnMedals) {
  struct Case {
    int level;
    const char* shown;    // medal A, B, C, coin: 1 pops in
    const char* active;   // 1 stays active
    const char* starred;  // 1 takes the star material
  };
  // At III the coin takes the star material although it is hidden and inactive. A value past IV,
  // here 7, shows and stars nothing but leaves all four active, unlike 0, which turns them off.
  const Case cases[] = {
      {0, "0000", "0000", "0000"}, {1, "1000", "1000", "1000"}, {2, "1100", "1100", "1100"},
      {3, "1110", "1110", "1111"}, {4, "1111", "1111", "1111"}, {7, "0000", "1111", "0000"},
  };
  // The check below compares against this very material, so a medal with another white one would
  // not count as starred.
  const auto star = engine::Material::Create(engine::Color::White(), nullptr, "star");
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    BuildCard();
    card->SetMaterials(star, nullptr, nullptr, nullptr, nullptr, nullptr, engine::Color::White(), engine::Color::White(),
                       engine::Color::White(), engine::Color::White());
    card->ShowAccomplishment(static_cast<AccomplishmentLevel>(c.level), false, false, 0.0f);
    // The coin waits three medal show delays.
    Frames(60);
    std::string shown;
    std::string active;
    std::string starred;
    for (const common::COMP_AnimatedSprite* medal : cardtest::Medals(*card)) {
      shown += Shown(medal) ? '1' : '0';
      active += medal->gameObject().activeSelf() ? '1' : '0';
      starred += medal->Sprite->sharedMaterial() == star ? '1' : '0';
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(active, c.active);
    EXPECT_EQ(starred, c.starred);
  }
}

TEST_F(StageCardTest, AWonOrNextCardIsOpenALockedOneIsCoveredAndOnlyTheNextOneWobbles) {
  using game::StageCardState;
  struct Case {
    StageCardState state;
    AccomplishmentLevel medal;  // only a won card shows it
    bool open;                  // node count and preview shown, curtain off, interactive
    const char* shown;          // medal A, B, C, coin: 1 pops in
    bool wobbling;
  };
  const Case cases[] = {
      {StageCardState::Won, AccomplishmentLevel::II, true, "1100", false},
      {StageCardState::Won, AccomplishmentLevel::IV, true, "1111", false},
      {StageCardState::Next, AccomplishmentLevel::III, true, "0000", true},
      {StageCardState::Locked, AccomplishmentLevel::IV, false, "0000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(static_cast<int>(c.state)) + ", medal " +
                 std::to_string(static_cast<int>(c.medal)));
    BuildCard();
    card->EnableInteractivity = !c.open;
    card->ShowState(c.state, c.medal, 0.0f);
    Frames(60);
    EXPECT_EQ(card->NodeCountTextMesh->gameObject().activeSelf(), c.open);
    EXPECT_EQ(card->Curtain->activeSelf(), !c.open);
    EXPECT_EQ(card->PreviewSprite->Sprite->enabled(), c.open);
    EXPECT_EQ(card->EnableInteractivity, c.open);
    EXPECT_EQ(card->IsWobbling(), c.wobbling);
    std::string shown;
    for (const common::COMP_AnimatedSprite* medal : cardtest::Medals(*card)) shown += Shown(medal) ? '1' : '0';
    EXPECT_EQ(shown, c.shown);
  }

  // The medals of a won card wait for its delay.
  BuildCard();
  card->ShowState(StageCardState::Won, AccomplishmentLevel::I, 1.0f);
  Frames(30);
  EXPECT_FALSE(Shown(card->MedalA.get())) << "half a second of a one-second delay";
  Frames(60);
  EXPECT_TRUE(Shown(card->MedalA.get()));
}

TEST_F(StageCardTest, ListsOfAnotherLengthThanFourAreRefusedWithALogLine) {
  BuildCard();
  common::DEV_Log::SetForcedOn(true);
  ::testing::internal::CaptureStderr();
  // Three delays for four medals. The 90 frames after it last longer than the 1 s asked for, so a
  // card that accepted the list would show medals by the end.
  card->ShowAccomplishment(AccomplishmentLevel::IV, false, true, std::vector<float>{1.0f, 1.0f, 1.0f});
  Frames(90);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("[Card C3L4] ShowAccomplishment needs one entry per medal"), std::string::npos) << log;
  for (const common::COMP_AnimatedSprite* medal : cardtest::Medals(*card)) {
    EXPECT_FALSE(Shown(medal)) << medal->gameObject().name();
    // Still active, where level 0 would have turned them off: a refused call leaves the medals as
    // they were built.
    EXPECT_TRUE(medal->gameObject().activeSelf()) << medal->gameObject().name();
  }
}

TEST_F(StageCardTest, ThePreviewFitsItsLongerSideAndAMissingPictureLeavesItAsItWas) {
  auto atlas = std::make_shared<engine::SpriteAtlas>("chapter 3");
  // 200 x 100 pixels at 100 per unit: 2 by 1 units.
  atlas->Add(engine::Sprite::Create(engine::Texture::Create(200, 100, "poly"), {}, {0.5f, 0.5f}, 100.0f, "POLY3"));
  const auto previewLook = engine::Material::Create(engine::Color::White(), nullptr, "preview");
  BuildCard();
  card->SetMaterials(nullptr, previewLook, nullptr, nullptr, nullptr, nullptr, engine::Color::White(),
                     engine::Color::White(), engine::Color::White(), engine::Color::White());
  common::COMP_AnimatedSprite* preview = card->PreviewSprite.get();
  const engine::Vec3 before = preview->transform().localScale();

  card->SetPreviewImage(atlas, "POLY9", 3.0f);
  EXPECT_EQ(preview->Sprite->sprite(), nullptr);
  EXPECT_EQ(preview->transform().localScale(), before);

  card->SetPreviewImage(atlas, "POLY3", 3.0f);
  EXPECT_EQ(preview->Sprite->sprite(), atlas->GetSprite("POLY3"));
  EXPECT_EQ(preview->Sprite->sharedMaterial(), previewLook);
  // 3 over the longer side (2), times the card's scale (1.5).
  EXPECT_NEAR(preview->transform().localScale().x, 2.25f, 1e-5f);
  EXPECT_NEAR(preview->transform().localScale().y, 2.25f, 1e-5f);
  // Depth is expected to be exactly 0, so it does not take the 2.25 of the other two axes.
  EXPECT_EQ(preview->transform().localScale().z, 0.0f);
}

TEST_F(StageCardTest, TheWobbleSwingsInTwoDegreeStepsThenRestsUntilStopped) {
  BuildCard();
  Frames(1);
  card->AnimateCard(true);
  // The first step runs at once; then one step at the end of every frame.
  std::vector<float> angles{Angle()};
  for (int i = 0; i < 11; ++i) {
    Frames(1);
    angles.push_back(Angle());
  }
  // One full swing: three steps down to -6, six up to 6 and three back to 0, 12 values in all.
  // AnimateCard gave the first, the 11 frames the others.
  const std::vector<float> swing{-2, -4, -6, -4, -2, 0, 2, 4, 6, 4, 2, 0};
  ASSERT_EQ(angles.size(), swing.size());
  for (std::size_t i = 0; i < swing.size(); ++i) EXPECT_NEAR(angles[i], swing[i], 1e-3f) << "step " << i;

  // The rest lasts about 600 frames. These 590 stay inside it and 15 more reach 605, within the
  // first five steps of the next swing; the sixth would pass 0 again.
  Frames(590);
  EXPECT_NEAR(Angle(), 0.0f, 1e-3f) << "resting 10 seconds";
  Frames(15);
  EXPECT_NE(Angle(), 0.0f) << "swinging again";
  EXPECT_TRUE(card->IsWobbling());

  // Started while a swing is under way. Two wobbles running side by side would turn the card twice
  // in the next frame.
  card->AnimateCard(true);
  const float restarted = Angle();
  Frames(1);
  EXPECT_NEAR(Angle() - restarted, -2.0f, 1e-3f) << "a second start replaces the wobble, it does not add one";

  // Stopping freezes the card at its current angle; it is not turned back to 0.
  card->AnimateCard(false);
  const float stopped = Angle();
  Frames(5);
  EXPECT_FALSE(card->IsWobbling());
  EXPECT_EQ(Angle(), stopped);
}

}  // namespace
