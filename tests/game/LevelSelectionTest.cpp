// The level selection scene as its script builds it from the game data and the profile: which
// cards are won, locked, next or hidden, where the single next-stage tag and the initial scroll
// go, the section titles, the current game's counters, and the commands, compared exactly; a tap
// on a card by name starts its level, and a new game rebuilds the scene from the emptied profile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/components/COMP_Container.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_Slider.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/records/DTO_GameText.h"
#include "common/shared/Session.h"
#include "content/parts/Dialog.h"
#include "content/parts/Label.h"
#include "content/parts/SceneController.h"
#include "content/parts/Slider.h"
#include "content/parts/Views.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/TextMesh.h"
#include "game/scenes/SCRIPT_LevelSelection.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Session.h"
#include "tests/game/StageCardFixture.h"

namespace {

using game::Session;

// Serves as the index the scene is registered under and as the expected index wherever a command
// or tap must leave the scene unchanged.
constexpr int kSelection = static_cast<int>(common::GameScenes::SCN_LevelSelection);
constexpr int kDevTools = 1000;
// Chapter ids, not positions: the chapter with id 1000 stands first in the test data and the one
// with id 9 last.
constexpr int kBonus = 9;
constexpr float kRowHeight = 1.5f;
// The ids differ across titles, labels and dialogues, so a text looked up in the wrong group would
// not be found there.
enum TextId { kIntroTitle = 1, kChapterTitle = 2, kBonusTitle = 3, kNodesWord = 4, kTagText = 5, kNewGameText = 6 };

common::DTO_Text EnglishText(int id, const char* text) { return common::DTO_Text{id, {common::DTO_Version{"en", text}}}; }

// The development tools chapter first (never shown), introduction chapters 1 and 2, regular
// chapter 3 with six levels, an empty chapter 4 and the bonus chapter.
game::DTO_Game TestGame() {
  game::DTO_Game data;
  // Pairs of chapter id and number of levels. The development tools chapter has a level, so it
  // would show up as a card if it were not left out. Chapter 4 has none and must produce neither a
  // card nor a title.
  const std::vector<std::pair<int, int>> chapters{{kDevTools, 1}, {1, 2}, {2, 2}, {3, 6}, {4, 0}, {kBonus, 2}};
  for (const auto& [id, levels] : chapters) {
    game::DTO_Chapter chapter;
    chapter.id = id;
    for (int l = 1; l <= levels; ++l) {
      game::DTO_Level level;
      level.id = l;
      // Level l gets l + 2 nodes, so the node count on a card cannot be confused with its number:
      // level 4 shows "6 nodes".
      level.Nodes.resize(static_cast<std::size_t>(2 + l));
      chapter.Levels.push_back(level);
    }
    data.Chapters.push_back(chapter);
  }
  return data;
}

// A test changes the profile in the session, then calls Open, which builds the scene from it, and
// reads the result back from the objects by name. States, Titles and TagOn look at the active
// scene, so after a second Open they describe the new one.
class LevelSelectionTest : public support::HeadlessTest {
 protected:
  void SetUp() override {
    Reset();
    for (int index = 0; index <= static_cast<int>(common::GameScenes::SCN_LevelEditor); ++index) {
      if (index == kSelection) {
        // Registered with its real builder, so that a reload asked for by the script itself, as
        // after a new game, runs BuildSelection again.
        engine.RegisterScene(index, "SCN_LevelSelection", [this](engine::Scene& s) { BuildSelection(s); });
      } else {
        engine.RegisterScene(index, "scene " + std::to_string(index), [](engine::Scene&) {});
      }
    }
    input = &Script();
    FreshSessions();
  }
  void TearDown() override { Reset(); }

  /// The test game, its text and an empty profile.
  static void FreshSessions() {
    // Starting from a reset lets a test call this between its cases without keeping medals or
    // flags of the case before.
    Reset();
    // With two introduction chapters, ids 1 and 2 get the "Intro {0}" title and id 3 is the first
    // regular chapter.
    Session::IntroductionChapters = 2;
    Session::BonusChapterId = kBonus;
    Session::DevelopmentToolsChapterId = kDevTools;
    Session::DTO_GameFromXML = TestGame();
    common::DTO_GameText text;
    text.Titles = {EnglishText(kIntroTitle, "Intro {0}"), EnglishText(kChapterTitle, "Chapter {0}"),
                   EnglishText(kBonusTitle, "Bonus"), EnglishText(kNodesWord, "nodes")};
    text.Labels = {EnglishText(kTagText, "Next!")};
    text.Dialogues = {EnglishText(kNewGameText, "Start again?")};
    common::Session::dto_GameText = text;
    game::DTO_Profile profile;
    profile.id = 1;
    Session::dto_Progress.Profile = profile;
  }
  static void Reset() {
    common::Session::Clear();
    common::Session::GameLanguage = common::Language::en;
    // Without a transition a dialog is open as soon as its command returns; the new game test
    // checks IsOpen without running a frame.
    common::Session::DialogTransitionType = common::DialogTransitionType::None;
    game::Session::Clear();
    // Puts an empty game in place of the test game, so that its chapters do not reach later tests.
    game::Session::DTO_GameFromXML = game::DTO_Game{};
  }

  // Runs at every load of the scene and points controller, script and container at the new
  // objects. Pointers copied before a reload must not be used after it.
  void BuildSelection(engine::Scene& s) {
    const content::Views views = content::AddViews(s, {.main = false, .curtains = false});
    controller = content::AddSceneController(s, {.views = &views}).controller;
    script = s.CreateObject("Level Selection")->AddComponent<game::SCRIPT_LevelSelection>();
    // A reference to the view's own list: the container, the labels and the dialog added through
    // it are the view's overlay objects.
    content::OverlayList& overlay = views.overlay->OverlayObjects;

    engine::GameObject* stages = s.CreateObject("Stages");
    container = stages->AddComponent<common::COMP_Container>();
    container->Content = &s.CreateObject("Content", &stages->transform())->transform();
    container->SizeUnits = common::UnitType::WorldUnits;
    container->Width = 9.0f;
    // Room for three rows of 1.5 units. The cards of chapters 1 to 3 need five rows (1 + 1 + 3 at
    // two per row), so there is something to scroll.
    container->Height = 4.5f;
    container->ItemsPerRow = 2;
    container->ItemRowHeight = kRowHeight;
    container->TitleRowHeight = 0.5f;
    container->Interactive = true;
    // The slider belongs to the container's overlay objects, not to the view's; the container
    // itself joins the view's list below.
    container->ScrollSlider = content::AddSlider(s, {.name = "ScrollSlider", .setUpBy = &container->OverlayObjects,
                                                     .position = {5.0f, 0.0f, 0.0f}});
    overlay.push_back(container);

    engine::GameObject* tag = s.CreateObject("Next Stage Tag");
    // The text is a child of the tag, so it goes along when the tag is hung on a card.
    engine::GameObject* tagText = s.CreateObject("Next Stage Tag Text", &tag->transform());
    script->NextStageTag = &tag->transform();
    script->NextStageTagSpriteRenderer = tag->AddComponent<engine::SpriteRenderer>();
    script->NextStageTagTextMesh = tagText->AddComponent<engine::TextMesh>();
    // The text mesh fills both fields, as the text and as its renderer.
    script->NextStageTagTextMeshRenderer = script->NextStageTagTextMesh.get();
    script->NextStageTagTextId = kTagText;
    script->NextStageTagOffset = {0.3f, 0.4f};
    script->NextStageTagOrderInLayer = 40;

    // All four counters start as "x", which tells a counter the script wrote from one it left
    // alone.
    for (auto [field, name] : {std::tuple{&script->MedalCountLabel, "LBL_Medals"}, std::tuple{&script->CoinCountLabel, "LBL_Coins"},
                               std::tuple{&script->CupCountLabel, "LBL_Cups"}, std::tuple{&script->CrownCountLabel, "LBL_Crowns"}}) {
      *field = content::AddLabel(s, {.name = name, .setUpBy = &overlay, .text = "x"});
    }
    // The script keeps the index into controller->SceneDialogues, not the dialog. Accepting sends
    // "startnewgame_accept" to the script, the same command the new game test sends by hand.
    script->StartNewGameDialogIndex =
        content::AddDialog(s, {.name = "StartNewGameDialog", .controller = controller, .setUpBy = &overlay,
                               .listener = script, .textId = kNewGameText, .acceptResponse = "startnewgame_accept"})
            .index;

    script->SceneController = controller;
    script->View2DOverlay = views.overlay;
    script->StageCard = cardtest::CardTemplate();
    script->TitlesTextGroup = common::GameTextGroup::Title;
    script->IntroTitleTextId = kIntroTitle;
    script->ChapterTitleTextId = kChapterTitle;
    script->BonusTitleTextId = kBonusTitle;
    script->NodeCountTitleTextId = kNodesWord;
    // Differs from 1, so the scale check can tell a scaled card from an untouched one.
    script->StageCardScale = 0.9f;
    script->ScrollSlider = container->ScrollSlider;
    // Short enough for the first scroll to settle within the 60 frames the card test waits.
    script->InitialScrollSmoothTime = 0.1f;
    script->StagesContainer = container;
    controller->SceneScript = script;
  }

  /// Builds the scene and runs its first frame (the set-up).
  void Open() {
    ASSERT_TRUE(engine.LoadSceneNow(kSelection));
    Frames(1);
    ASSERT_TRUE(script->IsSetup());
  }

  static void Won(int chapter, int level, int medal) {
    Session::dto_Progress.Profile->Accomplishments.push_back(game::DTO_Accomplishment{chapter, level, medal});
  }
  static void WonChapter(int chapter, int levels) {
    for (int l = 1; l <= levels; ++l) Won(chapter, l, 4);
  }

  /// Every card in the order made, "C1L2:locked", with the medals left on a won card: "C1L1:won4".
  std::string States() const {
    std::string out;
    for (const auto& object : engine.activeScene()->objects()) {
      const std::string& name = object->name();
      // Cards are named like "Card C3L4"; the prefix has five characters, so substr(5) below
      // leaves "C3L4".
      if (name.rfind("Card ", 0) != 0) continue;
      const auto* card = object->GetComponent<game::GCOMP_StageCard>();
      std::string state;
      // The order of the checks matters. A hidden card is named before its parts are looked at,
      // and a wobbling card before medals are counted, since it would otherwise read as "won" with
      // a number.
      if (!object->activeSelf()) {
        // Locked takes both signs together: the curtain is up and the card takes no input.
        state = "hidden";
      } else if (card->Curtain->activeSelf() && !card->EnableInteractivity) {
        state = "locked";
      } else if (card->IsWobbling()) {
        state = "next";
      } else {
        int medals = 0;
        // Each active medal adds 1. A card that is neither locked nor wobbling and has no medal
        // would read "won0", which no case expects.
        for (const common::COMP_AnimatedSprite* medal : cardtest::Medals(*card)) medals += medal->gameObject().activeSelf();
        state = "won" + std::to_string(medals);
      }
      out += (out.empty() ? "" : " ") + name.substr(5) + ":" + state;
    }
    return out;
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> out;
    for (const auto& object : engine.activeScene()->objects()) {
      if (object->name().rfind("Title:", 0) == 0) out.push_back(object->name().substr(6));
    }
    return out;
  }
  /// The card the tag sits on ("" when the tag is hidden).
  std::string TagOn() const {
    const engine::Transform* tag = script->NextStageTag.get();
    // A tag that is switched off or hangs on nothing counts as hidden. Otherwise its parent is the
    // card, and the name without "Card " is returned.
    if (!tag->gameObject().activeSelf() || tag->parent() == nullptr) return "";
    return tag->parent()->gameObject().name().substr(5);
  }
  // Finds a card by its key, such as "C1L1", and returns null when the scene has none, so callers
  // pass only keys they expect to exist.
  engine::GameObject* Card(const std::string& key) const {
    for (const auto& object : engine.activeScene()->objects()) {
      if (object->name() == "Card " + key) return object.get();
    }
    return nullptr;
  }
  void Play(const std::string& line) {
    std::string error;
    // A script line begins with its frame number. The next frame is used because the current one
    // has already run: at frame 120, "key escape" becomes "121 key escape".
    ASSERT_TRUE(input->Parse(std::to_string(engine.time().frameCount + 1) + " " + line + "\n", &error)) << error;
  }

  engine::ScriptedInput* input = nullptr;
  common::COMP_SceneController* controller = nullptr;
  game::SCRIPT_LevelSelection* script = nullptr;
  common::COMP_Container* container = nullptr;
};

TEST_F(LevelSelectionTest, CardsOpenOneAfterAnotherAcrossChaptersAndTheTagAndScrollEndOnTheLastNextCard) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and reach the profile through the
    // static session. Each runs after FreshSessions and before Open.
    void (*profile)();
    const char* states;
    const char* tagOn;
  };
  const Case cases[] = {
      {"a fresh profile", [] {},
       "C1L1:next C1L2:locked C2L1:locked C2L2:locked C3L1:locked C3L2:locked C3L3:locked C3L4:locked C3L5:locked "
       "C3L6:locked C9L1:hidden C9L2:hidden",
       "C1L1"},
      {"chapter 1 won", [] { WonChapter(1, 2); },
       "C1L1:won4 C1L2:won4 C2L1:next C2L2:locked C3L1:locked C3L2:locked C3L3:locked C3L4:locked C3L5:locked "
       "C3L6:locked C9L1:hidden C9L2:hidden",
       "C2L1"},
      {"levels 1 to 3 and 5 of six won",
       [] {
         WonChapter(1, 2);
         WonChapter(2, 2);
         Won(3, 1, 1);
         Won(3, 2, 2);
         Won(3, 3, 3);
         // Leaves a gap at level 4. A card opens when the one before it is won, so level 4 is open
         // through level 3 and level 6 through level 5. Two cards are next, and the tag takes the
         // later one, C3L6.
         Won(3, 5, 3);
       },
       "C1L1:won4 C1L2:won4 C2L1:won4 C2L2:won4 C3L1:won1 C3L2:won2 C3L3:won3 C3L4:next C3L5:won3 C3L6:next "
       "C9L1:hidden C9L2:hidden",
       "C3L6"},
      {"a level stored with medal 0 is as if never won", [] { Won(1, 1, 0); },
       "C1L1:next C1L2:locked C2L1:locked C2L2:locked C3L1:locked C3L2:locked C3L3:locked C3L4:locked C3L5:locked "
       "C3L6:locked C9L1:hidden C9L2:hidden",
       "C1L1"},
      {"a number above IV is no medal either", [] { Won(1, 1, 7); },
       "C1L1:next C1L2:locked C2L1:locked C2L2:locked C3L1:locked C3L2:locked C3L3:locked C3L4:locked C3L5:locked "
       "C3L6:locked C9L1:hidden C9L2:hidden",
       "C1L1"},
      {"the game completed shows the bonus chapter",
       [] {
         WonChapter(1, 2);
         WonChapter(2, 2);
         WonChapter(3, 6);
         // The bonus cards depend on this flag. Once they are shown, C9L1 is open because the last
         // regular card before it is won, and C9L2 waits for C9L1.
         Session::dto_Progress.Profile->GameCompleted = true;
       },
       "C1L1:won4 C1L2:won4 C2L1:won4 C2L2:won4 C3L1:won4 C3L2:won4 C3L3:won4 C3L4:won4 C3L5:won4 C3L6:won4 "
       "C9L1:next C9L2:locked",
       "C9L1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshSessions();
    c.profile();
    Open();
    // Gives the initial scroll time to come to rest before positions are compared.
    Frames(60);
    EXPECT_EQ(States(), c.states);
    EXPECT_EQ(TagOn(), c.tagOn);
    // A case without a tag has no target card, and Card("") would return null.
    if (*c.tagOn == '\0') continue;
    // The scroll target is the tagged card, brought to two rows below the top of the container
    // unless the slider's end stops it first.
    const engine::Transform& target = Card(c.tagOn)->transform();
    EXPECT_EQ(script->ScrollToStageCardPosition(), engine::Vec2(target.localPosition()));
    // The content's shift plus the card's place within the content is the card's place in the
    // container. For C3L6 that must be -2 * 1.5 = -3.0.
    const float fromTop = container->Content->localPosition().y + target.localPosition().y;
    if (std::string(c.tagOn) == "C3L6") {
      EXPECT_NEAR(fromTop, -2.0f * kRowHeight, 1e-3f);
    }
    EXPECT_NEAR(Card(c.tagOn)->transform().localScale().x, 0.9f, 1e-5f) << "the stage card scale";
  }
}

// Chapter 3 is titled "Chapter 1" because the two introductions are not counted. The development
// tools chapter and the empty chapter 4 get no title, and the bonus title appears only after the
// scene is rebuilt with the game completed.
TEST_F(LevelSelectionTest, TitlesCountIntroductionChaptersByIdAndRegularChaptersAgainFromOne) {
  Open();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Intro 1", "Intro 2", "Chapter 1"})) << "no bonus title yet";
  Session::dto_Progress.Profile->GameCompleted = true;
  Open();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Intro 1", "Intro 2", "Chapter 1", "Bonus"}));
  // Cards carry their node count and their place in the chapter.
  const auto* card = Card("C3L4")->GetComponent<game::GCOMP_StageCard>();
  EXPECT_EQ(card->NodeCountTextMesh->LabelText, "6 nodes");
  EXPECT_EQ(card->StageNumberTextMesh->LabelText, "4");
}

// Coins must read 3, the current game's number, and not the cumulative 30. Cups exist only in the
// cumulative list, so their label keeps "x", and the cat entry has no label here and must do no
// harm.
TEST_F(LevelSelectionTest, TheCountersAreTheCurrentGamesAndATypeWithoutAnEntryKeepsItsText) {
  game::DTO_Profile& profile = *Session::dto_Progress.Profile;
  profile.Achievements = {{game::AchievementType::Coin, 3}, {game::AchievementType::Medal, 5}, {game::AchievementType::Cat, 2}};
  profile.CumulativeAchievements = {{game::AchievementType::Cup, 9}, {game::AchievementType::Coin, 30}};
  Open();
  EXPECT_EQ(script->CoinCountLabel->LabelText, "3");
  EXPECT_EQ(script->MedalCountLabel->LabelText, "5");
  EXPECT_EQ(script->CupCountLabel->LabelText, "x");
  EXPECT_EQ(script->CrownCountLabel->LabelText, "x");
}

TEST_F(LevelSelectionTest, CommandsAreComparedExactlyAndPlayLevelNeedsAnExistingLevelByTwoIds) {
  struct Case {
    const char* command;
    std::vector<std::string> args;
    // The scene index expected after the command; kSelection means that the command was ignored.
    int scene;
  };
  const Case cases[] = {
      {"playlevel", {"3", "4"}, 3},      {"playlevel", {"3"}, kSelection}, {"playlevel", {"3", "4", "1"}, kSelection},
      {"playlevel", {"3", "99"}, kSelection}, {"PlayLevel", {"3", "4"}, kSelection}, {"goback", {}, 1},
      {"GOBACK", {}, kSelection},        {"editlevel", {}, 6},             {"nosuchcommand", {}, kSelection},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + std::string(" with ") + std::to_string(c.args.size()) + " arguments");
    // Cleared for each case, so a level found afterwards was chosen by this command and not by an
    // earlier one.
    Session::dto_Level.reset();
    // An accepted command leaves the scene, so every case opens it anew; this also renews the
    // script pointer used next.
    Open();
    script->ReceiveCommand(c.command, c.args);
    Frames(3);
    EXPECT_EQ(engine.activeSceneIndex(), c.scene);
    if (c.scene == 3) {
      // An ASSERT, because the ids are read through both values right after.
      ASSERT_TRUE(Session::dto_Chapter && Session::dto_Level);
      EXPECT_EQ(Session::dto_Chapter->id, 3);
      EXPECT_EQ(Session::dto_Level->id, 4);
    }
  }
}

// The locked card is tapped first, since a tap on the open one leaves the scene.
TEST_F(LevelSelectionTest, ATapOnAnOpenCardStartsItsLevelAndEscGoesBack) {
  Open();
  Frames(30);
  Play("tap Card C1L2");
  Frames(40);
  // Remaining on the scene says something about the locked card only if the tap was really carried
  // out, so script errors are ruled out first.
  ASSERT_FALSE(input->failed()) << input->error();
  EXPECT_EQ(engine.activeSceneIndex(), kSelection) << "a locked card";
  Play("tap Card C1L1");
  Frames(40);
  ASSERT_FALSE(input->failed()) << input->error();
  EXPECT_EQ(engine.activeSceneIndex(), 3);
  ASSERT_TRUE(Session::dto_Level);
  EXPECT_EQ(Session::dto_Level->id, 1);

  // The tap has left for scene 3, so the selection is opened again before the key is played.
  Open();
  Play("key escape");
  Frames(3);
  EXPECT_EQ(engine.activeSceneIndex(), 1);
}

TEST_F(LevelSelectionTest, ANewGameEmptiesTheMedalsAndRebuildsTheSceneWithOnlyTheFirstCardOpen) {
  WonChapter(1, 2);
  // Gives the new game something to clear besides the won levels: the achievements are a separate
  // list in the profile.
  Session::dto_Progress.Profile->Achievements = {{game::AchievementType::Medal, 8}};
  Open();
  script->ReceiveCommand("openstartnewgamedialog", {});
  EXPECT_TRUE(controller->SceneDialogues[static_cast<std::size_t>(script->StartNewGameDialogIndex)]->IsOpen());
  // Sent directly instead of pressing the dialog's button; it is the response the dialog was built
  // with.
  script->ReceiveCommand("startnewgame_accept", {});
  Frames(3);
  // BuildSelection has replaced script during the reload, so this asks the new scene's script.
  ASSERT_TRUE(script->IsSetup()) << "the scene was built again";
  EXPECT_TRUE(Session::dto_Progress.Profile->Accomplishments.empty());
  // 31 characters cover "C1L1:next", "C1L2:locked" and the start of the third card, enough to show
  // that only the first card is open.
  EXPECT_EQ(States().substr(0, 31), "C1L1:next C1L2:locked C2L1:lock");
  EXPECT_EQ(TagOn(), "C1L1");
  // Loads the progress file into the session again, so the two checks below see what was saved and
  // not what was left in memory.
  ASSERT_TRUE(game::PersistentData::LoadProgressData(engine));
  EXPECT_TRUE(Session::dto_Progress.Profile->Accomplishments.empty()) << "written to the progress file";
  EXPECT_TRUE(Session::dto_Progress.Profile->Achievements.empty());
}

}  // namespace
