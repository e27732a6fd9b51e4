// COMP_CreditsRoll: the column of credits of the completed game. It is built once, in credit order,
// from the credit titles of the game text in the player's language; it starts with its top-left
// corner on the bottom edge of the view and, played, rises until its last line has left at the top.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "SceneUiFixture.h"
#include "common/behaviours/BEH_SimpleAnimation.h"
#include "common/components/COMP_CreditsRoll.h"
#include "common/components/COMP_View2DOverlay.h"
#include "engine/render/RenderBackend.h"
#include "common/devtools/DEV_Log.h"
#include "common/helpers/XMLHelper.h"
#include "common/records/DTO_GameText.h"
#include "common/shared/Session.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"

namespace {

using common::Language;
using engine::Vec3;

// Credit titles 1 to 5 and the closing line 9 in two languages; a title of another group shares id 1.
constexpr const char* kGameText = R"(<?xml version="1.0" encoding="utf-8"?>
<GameText>
  <Titles><Text id="1"><Versions><Version language="en"><Text>Not a credit</Text></Version></Versions></Text></Titles>
  <CreditTitles>
    <Text id="1"><Versions><Version language="en"><Text>Game design</Text></Version><Version language="es"><Text>Diseño</Text></Version></Versions></Text>
    <Text id="2"><Versions><Version language="en"><Text>Programming</Text></Version><Version language="es"><Text>Programación</Text></Version></Versions></Text>
    <Text id="3"><Versions><Version language="en"><Text>Art</Text></Version><Version language="es"><Text>Arte</Text></Version></Versions></Text>
    <Text id="4"><Versions><Version language="en"><Text>Sound</Text></Version><Version language="es"><Text>Sonido</Text></Version></Versions></Text>
    <Text id="5"><Versions><Version language="en"><Text>Testing</Text></Version><Version language="es"><Text>Pruebas</Text></Version></Versions></Text>
    <Text id="9"><Versions><Version language="en"><Text>Thank you for playing</Text></Version><Version language="es"><Text>Gracias por jugar</Text></Version></Versions></Text>
  </CreditTitles>
</GameText>)";

// The roll object is put on this layer, and the first test expects every text the roll creates to
// carry it too.
constexpr int kOverlayLayer = 8;
// Half the height of the view: the camera shows 2 * 5 = 10 units from bottom to top, so the bottom
// edge lies at y = -5.
constexpr float kCameraSize = 5.0f;
// At 60 frames a second a full roll lasts 240 frames, and the frame counts in the tests below are
// chosen around that number.
constexpr float kRollSeconds = 4.0f;
constexpr float kLeftMargin = 0.5f;
constexpr float kTitleGap = 0.1f;
constexpr float kCreditGap = 0.4f;
const engine::Color kTitleColor{1.0f, 0.9f, 0.0f, 1.0f};
const engine::Color kRecipientColor{0.8f, 0.8f, 1.0f, 1.0f};
const engine::Color kClosingColor{0.0f, 1.0f, 0.5f, 1.0f};

// Fixture for one roll on its own. A test calls Build, then Setup on the roll, and only then reads
// positions, because the column and its start place exist from Setup on. Frames are run by hand,
// so movement can be checked at chosen moments.
class CreditsRollTest : public uitest::UiTest {
 protected:
  // The base set-up comes first and the text is parsed afresh for each test, since Session is
  // static state shared by the whole program. The assertion stops a test whose XML did not parse
  // before it reads titles that are not there.
  void SetUp() override {
    UiTest::SetUp();
    common::Session::dto_GameText = common::XMLHelper::FromXml<common::DTO_GameText>(kGameText, "GameText");
    ASSERT_TRUE(common::Session::dto_GameText);
  }

  // Defaults describe the usual roll; a test names just the fields it changes. The lists differ in
  // length on purpose, and the first recipient entry has stray spaces around its names to exercise
  // the trimming.
  struct Options {
    std::vector<int> titles{1, 2, 3, 4, 5};
    std::vector<std::string> recipients{" Ann |  Bob ", "Cy", "Dee|Eve|Fay", "Gus"};
    int closing = 9;
    bool mover = true;
    bool autoStart = false;
  };

  // The roll on the overlay layer, seen through a 16:9 camera 10 units high, as an overlay container
  // hands it over (its layer and input camera) before it sets it up.
  void Build(const Options& o) {
    // Every call loads a new scene and overwrites camera and roll, so texts fetched before a
    // second Build belong to the earlier roll and must be fetched again.
    eng.LoadSceneNow("credits", [&](engine::Scene& s) {
      engine::GameObject* cameraObject = s.CreateObject("Overlay Camera");
      cameraObject->transform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
      camera = cameraObject->AddComponent<engine::Camera>();
      camera->SetOrthographicSize(kCameraSize);

      engine::GameObject* rollObject = s.CreateObject("Credits");
      rollObject->SetLayer(kOverlayLayer);
      roll = rollObject->AddComponent<common::COMP_CreditsRoll>();
      roll->AutoStart = o.autoStart;
      roll->RollDuration = kRollSeconds;
      roll->LeftMargin = kLeftMargin;
      roll->OrderInLayer = 7;
      roll->TitleTextGroup = common::GameTextGroup::CreditTitle;
      roll->TitleTextId = o.titles;
      roll->Recipient = o.recipients;
      roll->ClosingLineTextId = o.closing;
      roll->CreditSeparation = kCreditGap;
      roll->TitleColor = kTitleColor;
      roll->TitleFontStyle = engine::FontStyle::Bold;
      roll->TitleCharacterSize = 0.1f;
      roll->TitleLineSpacing = 1.0f;
      roll->TitleBottomMargin = kTitleGap;
      roll->RecipientColor = kRecipientColor;
      roll->RecipientCharacterSize = 0.08f;
      roll->RecipientLineSpacing = 1.2f;
      roll->ClosingLineColor = kClosingColor;
      roll->ClosingLineFontStyle = engine::FontStyle::Italic;
      roll->ClosingLineCharacterSize = 0.12f;
      roll->ClosingLineLineSpacing = 1.0f;
      roll->TextMaterial = material;
      roll->TextFont = uitest::GameFont();
      // The mover acts on the roll's own transform, which is the one the tests measure. Its
      // AutoStart is off, so that movement comes from the roll's Play and not from the mover by
      // itself.
      if (o.mover) {
        auto* mover = rollObject->AddComponent<common::BEH_SimpleAnimation>();
        mover->TargetTransform = &rollObject->transform();
        mover->AnimationSpeed = 1.0f;
        mover->AutoStart = false;
        roll->SimpleAnimation = mover;
      }
    });
    // The camera has to be handed over before Setup, since the start place and the roll speed both
    // depend on the size of its view.
    roll->SetInputCamera(camera);
  }

  // Lists the children in their order under the roll, which the tests take as credit order: title,
  // recipients, title, recipients and so on, then the closing line. A child without a text mesh
  // gives a null entry, so callers that care check for null first.
  std::vector<engine::TextMesh*> Texts() const {
    std::vector<engine::TextMesh*> out;
    for (engine::Transform* child : roll->transform().children()) out.push_back(child->gameObject().GetComponent<engine::TextMesh>());
    return out;
  }
  float Y() const { return roll->transform().localPosition().y; }
  // With the 16:9 window this is 2 * 5 * 16 / 9, about 17.78 units. It follows the camera's
  // current aspect, so it changes after a resize.
  float ScreenWidth() const { return 2.0f * kCameraSize * camera->aspect(); }

  // The "Play: " lines the development log received while `action` ran.
  template <class Action>
  std::vector<std::string> PlayLines(Action action) {
    // Logging is switched on just for the action, and the captured error output must be collected
    // before another capture starts. Other log lines may appear in it, which is why the result is
    // filtered by prefix.
    common::DEV_Log::Enabled = true;
    ::testing::internal::CaptureStderr();
    action();
    const std::string out = ::testing::internal::GetCapturedStderr();
    common::DEV_Log::Enabled = false;
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < out.size()) {
      std::size_t end = out.find('\n', begin);
      // A last line without a line break runs to the end of the text; begin then becomes size + 1
      // and the loop ends.
      if (end == std::string::npos) end = out.size();
      const std::string line = out.substr(begin, end - begin);
      // Searching backwards from position 0 can match at the very start only, so this is a prefix
      // test.
      if (line.rfind("Play: ", 0) == 0) lines.push_back(line);
      begin = end + 1;
    }
    return lines;
  }

  // A "Play: {speed}|{duration}|{mover}" line as the speed, the rest of the line, and whether it parsed.
  static bool ParsePlayLine(const std::string& line, float& speed, std::string& rest) {
    // Expects a line that starts with the six characters "Play: ", as PlayLines returns them. For
    // "Play: 2.5|4|True" the bar is at index 9, the number is the three characters from index 6,
    // "2.5", and the rest is "|4|True" with its leading bar.
    const std::size_t bar = line.find('|');
    if (bar == std::string::npos) return false;
    const std::string number = line.substr(6, bar - 6);
    char* end = nullptr;
    speed = std::strtof(number.c_str(), &end);
    rest = line.substr(bar);
    // The number counts as parsed only if strtof used all of it, so "2.5x" fails. The empty case
    // needs its own test, because strtof then leaves end at the start, which equals start plus
    // size 0.
    return end == number.c_str() + number.size() && !number.empty();
  }

  // Kept by the fixture so that the texts can be compared with this very instance, not just with a
  // material that looks alike.
  std::shared_ptr<engine::Material> material = engine::Material::Create(engine::Color::White(), nullptr, "credits");
  engine::Camera* camera = nullptr;
  common::COMP_CreditsRoll* roll = nullptr;
};

// Builds the same roll once per language and compares texts, object names and styles. The
// recipients are the same in both runs, since they come from the component and not from the game
// text.
TEST_F(CreditsRollTest, BuildsOneTitleAndRecipientsPerCreditThenTheClosingLineInTheGameLanguage) {
  struct Case {
    Language language;
    std::vector<std::string> titles;
    std::string closing;
  };
  const Case cases[] = {
      {Language::en, {"Game design", "Programming", "Art", "Sound"}, "Thank you for playing"},
      {Language::es, {"Diseño", "Programación", "Arte", "Sonido"}, "Gracias por jugar"},
  };
  // Each entry is split at the bars, its names are trimmed, and every name is followed by a line
  // break, the last one included: " Ann |  Bob " becomes "Ann\nBob\n".
  const std::vector<std::string> recipients{"Ann\nBob\n", "Cy\n", "Dee\nEve\nFay\n", "Gus\n"};
  for (const Case& c : cases) {
    // Must be set before Setup, which picks the language version of each title while it builds the
    // column.
    common::Session::GameLanguage = c.language;
    Build({});  // five titles but four recipient entries: four credits
    ASSERT_TRUE(roll->Setup());
    const std::vector<engine::TextMesh*> texts = Texts();
    // Four credits of two texts each and one closing line make nine.
    ASSERT_EQ(texts.size(), 9u) << "language " << static_cast<int>(c.language);
    for (std::size_t i = 0; i < 4; ++i) {
      // Titles sit at even places and recipients at odd ones: for i = 2 these are texts[4], "Art",
      // and texts[5], the three names.
      engine::TextMesh* title = texts[2 * i];
      engine::TextMesh* names = texts[2 * i + 1];
      ASSERT_NE(title, nullptr);
      ASSERT_NE(names, nullptr);
      EXPECT_EQ(title->text(), c.titles[i]);
      EXPECT_EQ(title->gameObject().name(), "Title:" + c.titles[i]);
      EXPECT_EQ(title->color(), kTitleColor);
      EXPECT_EQ(title->fontStyle(), engine::FontStyle::Bold);
      EXPECT_FLOAT_EQ(title->characterSize(), 0.1f);
      EXPECT_EQ(names->text(), recipients[i]);
      EXPECT_EQ(names->gameObject().name(), "Recipient:" + recipients[i]);
      EXPECT_EQ(names->color(), kRecipientColor);
      EXPECT_FLOAT_EQ(names->characterSize(), 0.08f);
      EXPECT_FLOAT_EQ(names->lineSpacing(), 1.2f);
    }
    engine::TextMesh* closing = texts.back();
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->text(), c.closing);
    EXPECT_EQ(closing->gameObject().name(), "Closing Line:" + c.closing);
    EXPECT_EQ(closing->color(), kClosingColor);
    EXPECT_EQ(closing->fontStyle(), engine::FontStyle::Italic);
    for (engine::TextMesh* t : texts) {
      // Build sets character sizes but no font size, so the 50 comes from the roll itself and is
      // the same for titles, recipients and closing line.
      EXPECT_EQ(t->fontSize(), 50);
      EXPECT_EQ(t->anchor(), engine::TextAnchor::UpperLeft);
      EXPECT_EQ(t->font(), uitest::GameFont());
      EXPECT_EQ(t->sharedMaterial(), material);
      EXPECT_EQ(t->sortingOrder(), 7);
      EXPECT_EQ(t->gameObject().layer(), kOverlayLayer) << t->gameObject().name();
    }
  }
}

// Walks down the column with a running top edge, starting at 0, and expects each text exactly
// where the heights and gaps before it lead.
TEST_F(CreditsRollTest, StacksItsTextsDownwardsWithTheirGaps) {
  Build({});
  ASSERT_TRUE(roll->Setup());
  const std::vector<engine::TextMesh*> texts = Texts();
  ASSERT_EQ(texts.size(), 9u);
  float top = 0.0f;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Vec3 at = texts[i]->transform().localPosition();
    const float height = texts[i]->worldSize().y;
    EXPECT_GT(height, 0.0f) << texts[i]->gameObject().name();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_NEAR(at.y, top, 1e-4f) << texts[i]->gameObject().name();
    const bool last = i + 1 == texts.size();
    // A title is followed by the small gap, a recipient text by the large one, and the closing
    // line by none. The eight gaps of this column therefore add up to 4 * 0.1 + 4 * 0.4 = 2 units.
    top -= height + (last ? 0.0f : (i % 2 == 0 ? kTitleGap : kCreditGap));
  }
  // The running edge goes down into negative values while the height is positive, hence the sign.
  EXPECT_NEAR(roll->ColumnHeight(), -top, 1e-4f);
  // The real font: three names and their closing break stand taller than one name and its break.
  EXPECT_GT(texts[5]->worldSize().y, texts[3]->worldSize().y * 1.5f);
}

TEST_F(CreditsRollTest, BuildsAsManyCreditsAsBothListsHaveAndAClosingLineOnlyForAnIdOfZeroOrMore) {
  struct Case {
    std::vector<int> titles;
    std::vector<std::string> recipients;
    int closing;
    std::size_t texts;
    bool closingLine;
  };
  // The shorter list decides the number of credits: two titles with four recipients give 2 * 2
  // texts plus the closing line, five in all.
  const Case cases[] = {
      {{1, 2, 3, 4, 5}, {"a", "b", "c", "d"}, -1, 8, false},
      {{1, 2}, {"a", "b", "c", "d"}, 9, 5, true},
      {{}, {"a"}, 0, 1, true},  // no credits; id 0 has no text and still makes the closing line
      {{}, {}, -1, 0, false},
  };
  for (const Case& c : cases) {
    Build({.titles = c.titles, .recipients = c.recipients, .closing = c.closing});
    ASSERT_TRUE(roll->Setup());
    const std::vector<engine::TextMesh*> texts = Texts();
    EXPECT_EQ(texts.size(), c.texts) << "closing " << c.closing;
    // The emptiness test guards back(). Without a closing line the last text is a recipient, whose
    // name has another prefix.
    const bool hasClosing = !texts.empty() && texts.back()->gameObject().name().rfind("Closing Line:", 0) == 0;
    EXPECT_EQ(hasClosing, c.closingLine) << "closing " << c.closing;
  }
}

TEST_F(CreditsRollTest, StartsBelowTheViewAndRisesUntilItsLastLineHasLeftAtTheTop) {
  Build({});
  ASSERT_TRUE(roll->Setup());
  const float height = roll->ColumnHeight();
  ASSERT_GT(height, 1.0f);
  // Top-left corner on the bottom edge, LeftMargin in from the left edge.
  const Vec3 start = roll->transform().localPosition();
  // With a view 17.78 units wide the left edge is at -8.89, so the column starts at about x =
  // -8.39.
  EXPECT_NEAR(start.x, kLeftMargin - ScreenWidth() * 0.5f, 1e-4f);
  EXPECT_NEAR(start.y, -kCameraSize, 1e-4f);
  // The same place seen through the camera: the viewport runs from 0 to 1, so x is multiplied by
  // the view width to get back to units.
  const Vec3 corner = camera->WorldToViewportPoint(roll->transform().position());
  EXPECT_NEAR(corner.y, 0.0f, 1e-4f);
  EXPECT_NEAR(corner.x * ScreenWidth(), kLeftMargin, 1e-4f);
  // The way is the full view height plus the column's own height. A column 6 units high would
  // travel 16 units in 4 seconds, at 4 units a second.
  const float speed = (2.0f * kCameraSize + height) / kRollSeconds;
  EXPECT_NEAR(roll->RollSpeed(), speed, 1e-4f);

  std::vector<std::string> lines = PlayLines([&] { roll->Play(); });
  ASSERT_EQ(lines.size(), 1u);
  float logged = 0.0f;
  std::string rest;
  ASSERT_TRUE(ParsePlayLine(lines[0], logged, rest)) << lines[0];
  EXPECT_NEAR(logged, speed, 1e-3f) << lines[0];
  // The duration is logged without decimals, and the last field tells whether the roll has a
  // mover.
  EXPECT_EQ(rest, "|4|True");

  // The mover's first and last frames are its own business; in between the column rises at the
  // roll speed. One frame's movement of tolerance at the ends.
  const float frameStep = speed / 60.0f;
  // The first second is left out of the speed check, which compares the positions after 60 and
  // after 120 frames.
  RunFrames(60);
  const float oneSecond = Y();
  RunFrames(60);
  EXPECT_NEAR(Y() - oneSecond, speed, 1e-3f) << "the rise over one second";
  // Brings the total to 246 frames, six more than the 240 of the roll, so the movement has ended
  // by now.
  RunFrames(126);
  const float end = Y();
  EXPECT_NEAR(end - start.y, 2.0f * kCameraSize + height, frameStep * 1.5f);
  // The column's bottom is at the top edge of the view, and it stays there.
  EXPECT_NEAR(camera->WorldToViewportPoint(roll->transform().position() - Vec3(0.0f, height, 0.0f)).y, 1.0f,
              frameStep * 1.5f / (2.0f * kCameraSize));
  RunFrames(60);
  EXPECT_FLOAT_EQ(Y(), end);
  EXPECT_FLOAT_EQ(roll->transform().localPosition().x, start.x);
}

TEST_F(CreditsRollTest, PlayWithoutAMoverOnlyWritesTheLogLine) {
  Build({.mover = false});
  ASSERT_TRUE(roll->Setup());
  const float start = Y();
  const std::vector<std::string> lines = PlayLines([&] { roll->Play(); });
  ASSERT_EQ(lines.size(), 1u);
  float logged = 0.0f;
  std::string rest;
  ASSERT_TRUE(ParsePlayLine(lines[0], logged, rest)) << lines[0];
  EXPECT_NEAR(logged, roll->RollSpeed(), 1e-3f);
  EXPECT_EQ(rest, "|4|False");
  // Two seconds, half the roll's duration: long enough for any movement to show.
  RunFrames(120);
  EXPECT_FLOAT_EQ(Y(), start);
}

TEST_F(CreditsRollTest, WithAutoStartEverySetupPlaysAgainButBuildsOnce) {
  Build({.autoStart = true});
  std::vector<std::string> lines = PlayLines([&] { EXPECT_TRUE(roll->Setup()); });
  // Read after Setup but before a frame has run, so this is still the start place although the
  // roll is already playing.
  const float start = Y();
  EXPECT_EQ(lines.size(), 1u);
  const std::size_t built = Texts().size();
  const float speed = roll->RollSpeed();
  RunFrames(120);
  // Two seconds of rising would cover about twice the speed; asking for 1.5 leaves room for the
  // mover's first frame.
  EXPECT_GT(Y(), start + speed * 1.5f) << "the first Setup did not start the roll";

  lines = PlayLines([&] { EXPECT_TRUE(roll->Setup()); });
  EXPECT_EQ(lines.size(), 1u) << "the second Setup did not play";
  EXPECT_EQ(Texts().size(), built) << "the column was built twice";
  // The replay runs a full RollDuration from now: it is still rising when the first run would
  // have ended.
  RunFrames(150);
  const float late = Y();
  RunFrames(10);
  EXPECT_GT(Y(), late);
  // Now 150 + 10 + 120 = 280 frames into the replay, past its 240, so it has to stand still.
  RunFrames(120);
  const float stopped = Y();
  RunFrames(10);
  EXPECT_FLOAT_EQ(Y(), stopped);
}

// Resizes once while the roll waits and once while it is moving. Waiting, it must take the start
// place of the new shape; moving, it must keep its course.
TEST_F(CreditsRollTest, ANewWindowShapeMovesItsStartAndAnUnderwayRollCarriesOn) {
  Build({});
  // Set up by the overlay view, which watches the camera's frame.
  engine::Ref<common::COMP_View2DOverlay> overlay;
  {
    auto* view = eng.activeScene()->CreateObject("Overlay")->AddComponent<common::COMP_View2DOverlay>();
    view->OverlayCamera = camera;
    view->OverlayObjects = {roll};
    overlay = view;
  }
  overlay->Setup();
  ASSERT_TRUE(roll->IsSetup());
  eng.Frame();

  // Only x depends on the window's shape: for 1024x768 the view is 13.33 units wide and the start
  // is 0.5 - 6.67 = -6.17. The view height stays 10, so y and the speed must not change.
  const auto expectStartFor = [&](int width, int height) {
    const float sw = 2.0f * kCameraSize * static_cast<float>(width) / static_cast<float>(height);
    const std::string name = std::to_string(width) + "x" + std::to_string(height);
    EXPECT_NEAR(roll->transform().localPosition().x, kLeftMargin - sw / 2.0f, 1e-4f) << name;
    EXPECT_NEAR(Y(), -kCameraSize, 1e-4f) << name;
    EXPECT_NEAR(roll->RollSpeed(), (2.0f * kCameraSize + roll->ColumnHeight()) / kRollSeconds, 1e-4f) << name;
  };
  eng.renderer().Resize(1024, 768);
  // The new size reaches the roll through the overlay during a frame, so one has to run before
  // anything is checked.
  eng.Frame();
  expectStartFor(1024, 768);

  roll->Play();
  RunFrames(30);
  const Vec3 underway = roll->transform().localPosition();
  // Makes sure the roll has clearly left its start, as the checks below would otherwise say
  // nothing about a moving one.
  ASSERT_GT(underway.y, -kCameraSize + 0.1f) << "rising";
  eng.renderer().Resize(1920, 1080);
  eng.Frame();
  EXPECT_GT(Y(), underway.y) << "still rising from where it was";
  // The start for 1920x1080 would be at about x = -8.39, well away from the -6.17 at which this
  // roll was started.
  EXPECT_NEAR(roll->transform().localPosition().x, underway.x, 1e-4f) << "not sent back to a start";
}

}  // namespace
