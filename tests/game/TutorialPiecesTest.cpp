// The win-button highlight over a real board (shown once the board has stayed ready through the
// confirmation, hidden by a removed line) and the tutorial's node and line pictures in the board's
// materials.
#include <memory>
#include <optional>

#include "common/behaviours/BEH_SimpleAnimation.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/components/GCOMP_TutorialConnectionLine.h"
#include "game/components/GCOMP_TutorialNode.h"
#include "game/components/GCOMP_WinButtonHighlight.h"
#include "tests/game/BoardFixture.h"
#include "tests/support/Headless.h"

namespace boardtest {
namespace {

using game::GCOMP_WinButtonHighlight;

// The first fixture puts a highlight into the scene of a real board, connects nodes and taps
// lines, and measures in game time when the highlight shows and hides. The second does without a
// board: it fills the static session with materials and colours, loads small scenes with a
// tutorial node or line, and compares their renderers with the session. That session must be
// filled before such a scene is loaded, and it is cleared after each test so that nothing carries
// over.
constexpr NodeType P = NodeType::Positive;

class WinButtonHighlightTest : public BoardFixture {
 protected:
  void BuildExtras(engine::Scene& s) override {
    engine::GameObject* root = s.CreateObject("Highlight");
    highlight = root->AddComponent<GCOMP_WinButtonHighlight>();
    // The board has to exist by the time BuildExtras runs, because it is handed over here. The
    // lonely highlight below is left without one on purpose.
    highlight->LevelController = board;
    // With the wait of 0.5 the two checks lie 1.5 seconds apart, which is the lower bound the test
    // measures against.
    highlight->ConfirmationDelay = 1.0f;
    highlight->UpdateWait = 0.5f;
    engine::GameObject* glow = s.CreateObject("Glow", &root->transform());
    part = glow->AddComponent<common::BEH_SimpleAnimation>();
    part->TargetTransform = &glow->transform();
    // The part does not move by itself, so a rise seen later shows that the highlight started the
    // animation.
    part->AutoStart = false;
    part->MovementSpeed = engine::Vec3(0.0f, 0.5f, 0.0f);
    part->Duration = 0.25f;
    highlight->HighlighParts = {part};
    auto* source = root->AddComponent<engine::AudioSource>();
    // The clip is silent but has a length, so IsPlaying can be true in the frame in which the
    // highlight shows.
    source->SetClip(engine::AudioClip::Silent(0.2f, "Highlight"));
    sound = root->AddComponent<common::COMP_Sound>();
    sound->_audioSource = source;
    highlight->ObjectSound = sound;

    lonely = s.CreateObject("Lonely highlight")->AddComponent<GCOMP_WinButtonHighlight>();
  }

  // Both conditions are needed: two crossing lines use up the available connections and still
  // leave a problem.
  bool Ready() const { return board->ConnectionsAvailableInLevel() == 0 && !board->HasProblemLine(); }

  /// Seconds of game time from the board's becoming ready to the highlight's showing, or nothing
  /// when it does not show within `seconds`.
  std::optional<float> SecondsToShow(float seconds) {
    std::optional<float> readyAt;
    const float end = engine.time().time + seconds;
    while (engine.time().time < end) {
      engine.Frame();
      // Just the first ready frame is kept. The board is checked before the highlight, so if both
      // change in one frame the delay is 0.
      if (!readyAt && Ready()) readyAt = engine.time().time;
      // A highlight that shows before the board was seen ready also gives nothing, so the caller's
      // has_value check fails for one that comes too early.
      if (highlight->IsActive()) return readyAt ? std::optional<float>(engine.time().time - *readyAt) : std::nullopt;
    }
    return std::nullopt;
  }

  GCOMP_WinButtonHighlight* highlight = nullptr;
  GCOMP_WinButtonHighlight* lonely = nullptr;
  common::BEH_SimpleAnimation* part = nullptr;
  common::COMP_Sound* sound = nullptr;
};

TEST_F(WinButtonHighlightTest, ShownAfterTheConfirmationAndHiddenByARemovedLine) {
  // Times are seen at frame ends, so the bounds below allow one frame of slack on either side.
  constexpr float kFrame = 1.0f / 60.0f;
  StartStill(Level(60, 2, {N(1, P, {2}), N(2, P, {1})}));
  Place(1, -1, 0);
  Place(2, 1, 0);
  Frames(1);
  // Without a board to watch the highlight switches itself off; the watching one starts hidden.
  EXPECT_FALSE(lonely->gameObject().activeSelf());
  EXPECT_FALSE(part->gameObject().activeSelf());
  // At 60 frames a second this is 2.5 seconds, longer than the longest delay of 2.0, so a
  // highlight that ignored the board would have shown by now.
  Frames(150);
  EXPECT_FALSE(highlight->IsActive());

  // The second round proves that hiding starts the confirmation anew: the delay must again be at
  // least 1.5 seconds, not shortened by the first round.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first connection" : "made again");
    ASSERT_TRUE(board->ConnectNodes(Node(1), Node(2), false));
    Silence();
    const std::optional<float> delay = SecondsToShow(3.0f);
    ASSERT_TRUE(delay.has_value());
    // Found ready at two checks ConfirmationDelay + UpdateWait apart; the first check comes at
    // most one UpdateWait after the board is ready.
    EXPECT_GE(*delay, 1.5f - kFrame);
    EXPECT_LE(*delay, 2.0f + kFrame);
    EXPECT_TRUE(part->gameObject().activeSelf());
    EXPECT_TRUE(sound->IsPlaying());
    // Its animation runs: the part rises at its own speed.
    const float y = part->transform().localPosition().y;
    Frames(6);
    EXPECT_GT(part->transform().localPosition().y, y);

    // A tap on the handle in the middle of the line is how a player removes it.
    Tap(LineBetween(1, 2)->ConnectionLineHandle.get());
    ASSERT_TRUE(board->ConnectionLines().empty());
    // Thirty frames make up the UpdateWait of 0.5 seconds; one more lets the check that notices
    // the removed line take place.
    Frames(31);
    EXPECT_FALSE(highlight->IsActive());
    EXPECT_FALSE(part->gameObject().activeSelf());
  }
}

TEST_F(WinButtonHighlightTest, AProblemLineKeepsItHidden) {
  // Two lines crossing: every connection made, yet never ready.
  StartStill(Level(60, 2, {N(1, P, {2}), N(2, P, {1}), N(3, P, {4}), N(4, P, {3})}));
  Place(1, -1, 0, true);
  Place(2, 1, 0, true);
  Place(3, 0, -1, true);
  Place(4, 0, 1, true);
  Frames(1);
  ASSERT_TRUE(board->ConnectNodes(Node(1), Node(2), false));
  ASSERT_TRUE(board->ConnectNodes(Node(3), Node(4), false));
  // With no connection left to make, the problem line is the one thing that still keeps the board
  // from being ready.
  EXPECT_EQ(board->ConnectionsAvailableInLevel(), 0);
  // Four seconds are twice the longest delay a ready board would need.
  EXPECT_FALSE(SecondsToShow(4.0f).has_value());
  EXPECT_TRUE(board->HasProblemLine());
}

class TutorialPiecesTest : public support::HeadlessTest {
 protected:
  void SetUp() override {
    game::Session::Clear();
    // Each look gets a material of its own, so a renderer that took the wrong one holds a
    // different pointer. The colours below differ from one another for the same reason.
    game::Session::NodePositiveMaterial = engine::Material::Create();
    game::Session::NodeNegativeMaterial = engine::Material::Create();
    game::Session::NodeNeutralMaterial = engine::Material::Create();
    game::Session::NodeMarkerMaterial = engine::Material::Create();
    game::Session::NodeRimMaterial = engine::Material::Create();
    game::Session::ConnectionLineMaterial = engine::Material::Create();
    game::Session::ConnectionLineHandleMaterial = engine::Material::Create();
    game::Session::PositiveNodeColor = engine::Color(1, 0, 0, 1);
    game::Session::NegativeNodeColor = engine::Color(0, 0, 1, 1);
    game::Session::NeutralNodeColor = engine::Color(0, 1, 0, 1);
    game::Session::NodeMarkerColor = engine::Color(1, 1, 0, 1);
    game::Session::NodeRimColor = engine::Color(0, 1, 1, 1);
    game::Session::ConnectionLineNormalColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    game::Session::ConnectionLineProblemColor = engine::Color(1, 0.2f, 0.2f, 1);
    game::Session::ConnectionLineHandleColor = engine::Color(0.9f, 0.9f, 0.9f, 1);
  }
  void TearDown() override { game::Session::Clear(); }
};

TEST_F(TutorialPiecesTest, ANodeTakesItsTypesLookAndTheBoardsOrders) {
  struct Case {
    NodeType type;
    std::shared_ptr<engine::Material> material;
    engine::Color color;
  };
  // The rows copy materials and colours out of the session, so they have to be made after SetUp
  // has filled it.
  const Case cases[] = {{NodeType::Positive, game::Session::NodePositiveMaterial, game::Session::PositiveNodeColor},
                        {NodeType::Negative, game::Session::NodeNegativeMaterial, game::Session::NegativeNodeColor},
                        {NodeType::Neutral, game::Session::NodeNeutralMaterial, game::Session::NeutralNodeColor}};
  for (const Case& c : cases) {
    game::GCOMP_TutorialNode* node = nullptr;
    // No frame runs between this load and the checks, so the node must have taken its look by the
    // time the load returns.
    engine.LoadSceneNow("tutorial", [&](engine::Scene& s) {
      engine::GameObject* root = s.CreateObject("TutorialNode");
      node = root->AddComponent<game::GCOMP_TutorialNode>();
      node->NodeType = c.type;
      // The parts stack up from this order: the orb at 20, the marker at 21, the rim and the
      // counters at 22.
      node->OrderInLayer = 20;
      node->Orb = AddPart(s, root->transform(), "Orb");
      node->Rim = AddPart(s, root->transform(), "Rim");
      node->Marker = AddPart(s, root->transform(), "Marker");
      node->ConnectionCounters = {s.CreateObject("Count", &root->transform())->AddComponent<engine::MeshRenderer>()};
    });
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(node->Orb->sharedMaterial(), c.material);
    EXPECT_EQ(node->Orb->color(), c.color);
    EXPECT_EQ(node->Orb->sortingOrder(), 20);
    EXPECT_EQ(node->Marker->sharedMaterial(), game::Session::NodeMarkerMaterial);
    EXPECT_EQ(node->Marker->color(), game::Session::NodeMarkerColor);
    EXPECT_EQ(node->Marker->sortingOrder(), 21);
    EXPECT_EQ(node->Rim->sharedMaterial(), game::Session::NodeRimMaterial);
    EXPECT_EQ(node->Rim->color(), game::Session::NodeRimColor);
    EXPECT_EQ(node->Rim->sortingOrder(), 22);
    EXPECT_EQ(node->ConnectionCounters[0]->sortingOrder(), 22);
  }
}

TEST_F(TutorialPiecesTest, ALineShowsTheProblemColourFromTheFrameItIsAskedFor) {
  game::GCOMP_TutorialConnectionLine* line = nullptr;
  engine.LoadSceneNow("tutorial", [&](engine::Scene& s) {
    engine::GameObject* root = s.CreateObject("TutorialLine");
    line = root->AddComponent<game::GCOMP_TutorialConnectionLine>();
    // The line itself takes 7 and its handle 8, which draws the handle over the line.
    line->OrderInLayer = 7;
    line->Line = AddPart(s, root->transform(), "Line");
    line->Handle = AddPart(s, root->transform(), "Handle");
  });
  EXPECT_EQ(line->Line->sharedMaterial(), game::Session::ConnectionLineMaterial);
  EXPECT_EQ(line->Line->sortingOrder(), 7);
  EXPECT_EQ(line->Handle->sharedMaterial(), game::Session::ConnectionLineHandleMaterial);
  EXPECT_EQ(line->Handle->color(), game::Session::ConnectionLineHandleColor);
  EXPECT_EQ(line->Handle->sortingOrder(), 8);
  // Material and order are there right after the load, but the line's colour is checked after a
  // frame.
  engine.Frame();
  EXPECT_EQ(line->Line->color(), game::Session::ConnectionLineNormalColor);
  // Setting the field is all a caller does; the next frame picks it up.
  line->ShowInProblemColor = true;
  engine.Frame();
  EXPECT_EQ(line->Line->color(), game::Session::ConnectionLineProblemColor);
  // Going back to the normal colour shows that the problem colour follows the field and does not
  // stick.
  line->ShowInProblemColor = false;
  engine.Frame();
  EXPECT_EQ(line->Line->color(), game::Session::ConnectionLineNormalColor);
}

}  // namespace
}  // namespace boardtest
