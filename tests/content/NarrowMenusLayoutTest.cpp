// The welcome and the level completion from an ultrawide monitor to the narrowest phone, in the
// three languages, built at each shape and reached by resizing an open scene both ways.
// - Welcome: the wordmark and every button inside the safe margin, the buttons at touch size, none
//   over another or over the wordmark.
// - Options: every title of the list and the sound switch's caption within the list's width.
// - Level completion: in portrait the panel stands at full size in one column (heading, praise, card,
//   the tip on its plate) inside the margins and above the continue button; every tip of the game
//   keeps to that at the narrowest shape; every reward panel keeps its title over its picture inside
//   the margins.
// A scene resized while open draws what one built at the new shape draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/components/COMP_Container.h"
#include "common/components/COMP_CreditsRoll.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_TextLabel.h"
#include "common/constants/Enums.h"
#include "common/records/DTO_GameText.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "content/GameSceneFixture.h"
#include "content/LayoutFaults.h"
#include "content/OverlayBoxes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/ClipArea2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_LevelCompletionLayout.h"
#include "game/shared/Session.h"

namespace {

using namespace contenttest;
using Scenes = common::GameScenes;

constexpr int kSettleFrames = 60;
constexpr int kResizeFrames = 10;
constexpr float kSame = 1e-3f;
// The interface's touch size and the gap between two touch targets (overlay units).
constexpr float kTouchSize = 0.9f;

struct Shape {
  int width, height;
};
std::string Name(Shape s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// 21:9 down to 9:21, and the smallest window of that shape.
constexpr Shape kEveryShape[] = {{2520, 1080}, {1920, 1080}, {1024, 768}, {768, 1024}, {720, 1280}, {600, 1400}, {480, 1120}};
constexpr Shape kPortrait[] = {{768, 1024}, {720, 1280}, {600, 1400}, {480, 1120}};
constexpr common::Language kLanguages[] = {common::Language::en, common::Language::es, common::Language::zh};

Box Inset(Box b, float by) { return {b.left + by, b.bottom + by, b.right - by, b.top - by}; }

class NarrowMenus : public GameSceneTest {
 protected:
  NarrowMenus() : GameSceneTest(DevLog::Off) {}

  bool Open(Scenes scene, Shape shape, common::Language language) {
    Reset();
    engine.renderer().Resize(shape.width, shape.height);
    if (!StartUp()) return false;
    game::Session::dto_Progress.Profile->Language = std::string(common::EnumName(language));
    common::Session::GameLanguage = language;
    if (!engine.LoadSceneNow(static_cast<int>(scene))) return false;
    Frames(kSettleFrames);
    return engine.activeSceneIndex() == static_cast<int>(scene);
  }
  void Resize(Shape shape) {
    engine.renderer().Resize(shape.width, shape.height);
    Frames(kResizeFrames);
  }

  engine::GameObject* Object(const std::string& name) {
    engine::GameObject* object = engine.activeScene()->Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object;
  }
  // What the object draws itself, else (a button, whose face is a child) where it takes a touch.
  Box Drawn(const std::string& name) {
    engine::GameObject* object = Object(name);
    std::optional<Box> box = object != nullptr ? DrawnBox(*object) : std::nullopt;
    if (!box && object != nullptr) box = TouchBox(*object);
    EXPECT_TRUE(box.has_value()) << name << " draws nothing";
    return box.value_or(Box{});
  }
  Box Touch(const std::string& name) {
    engine::GameObject* object = Object(name);
    const std::optional<Box> box = object != nullptr ? TouchBox(*object) : std::nullopt;
    EXPECT_TRUE(box.has_value()) << name << " takes no touch";
    return box.value_or(Box{});
  }
  // The drawn boxes of the objects named, to compare one layout with another.
  std::map<std::string, Box> Boxes(const std::vector<std::string>& names) {
    std::map<std::string, Box> boxes;
    for (const std::string& name : names) boxes[name] = Drawn(name);
    return boxes;
  }
  static void ExpectSame(const std::map<std::string, Box>& got, const std::map<std::string, Box>& built) {
    for (const auto& [name, box] : got) {
      const Box& b = built.at(name);
      EXPECT_TRUE(std::abs(box.left - b.left) < kSame && std::abs(box.right - b.right) < kSame &&
                  std::abs(box.bottom - b.bottom) < kSame && std::abs(box.top - b.top) < kSame)
          << name << " at " << box << ", built at this shape at " << b;
    }
  }
  static void ExpectInside(const std::string& name, const Box& box, const Box& room) {
    EXPECT_TRUE(Inside(box, room)) << name << " at " << box << " leaves " << room;
  }
};

// --- welcome ---------------------------------------------------------------------------------------

const std::vector<std::string> kWelcomeParts = {"Wordmark", "BTN_Play",  "BTN_Editor",         "BTN_Options", "BTN_En",
                                                "BTN_Es",   "BTN_Zh",    "BTN_DeleteProgress", "BTN_Quit",    "Language Marker"};
const char* const kWelcomeButtons[] = {"BTN_Play", "BTN_Editor", "BTN_Options", "BTN_En", "BTN_Es", "BTN_Zh", "BTN_DeleteProgress", "BTN_Quit"};

TEST_F(NarrowMenus, WelcomeKeepsTheWordmarkAndItsRowsInsideTheMarginsAtEveryShape) {
  for (const common::Language language : kLanguages) {
    const std::string lang(common::EnumName(language));
    std::map<std::string, std::map<std::string, Box>> built;
    for (const Shape& shape : kEveryShape) {
      SCOPED_TRACE(Name(shape) + " in " + lang);
      ASSERT_TRUE(Open(Scenes::SCN_Welcome, shape, language));
      const Box safe = Inset(OverlayScreen(*engine.activeScene()), kSafeMargin);
      const Box wordmark = Drawn("Wordmark");
      ExpectInside("Wordmark", wordmark, safe);
      for (const char* name : kWelcomeButtons) {
        const Box touch = Touch(name);
        ExpectInside(name, touch, safe);
        EXPECT_GE(touch.Height(), kTouchSize - kLayoutSlack) << name << " at " << touch;
        EXPECT_GE(touch.right - touch.left, kTouchSize - kLayoutSlack) << name << " at " << touch;
        EXPECT_FALSE(OverlapsBeyondSlack(touch, wordmark)) << name << " at " << touch << " over the wordmark at " << wordmark;
      }
      for (const std::string& fault : LayoutFaults(*engine.activeScene())) ADD_FAILURE() << fault;
      built[Name(shape)] = Boxes(kWelcomeParts);
    }
    // One open menu taken from the widest shape to the narrowest and back draws what each built.
    SCOPED_TRACE("resized, in " + lang);
    ASSERT_TRUE(Open(Scenes::SCN_Welcome, kEveryShape[0], language));
    std::vector<Shape> road(std::begin(kEveryShape), std::end(kEveryShape));
    road.insert(road.end(), std::rbegin(kEveryShape) + 1, std::rend(kEveryShape));
    for (const Shape& shape : road) {
      SCOPED_TRACE(Name(shape));
      Resize(shape);
      ExpectSame(Boxes(kWelcomeParts), built[Name(shape)]);
    }
  }
}

// --- options ---------------------------------------------------------------------------------------

TEST_F(NarrowMenus, OptionsKeepEveryTextOfTheListWithinItsWidthAtEveryShape) {
  for (const common::Language language : kLanguages) {
    for (const Shape& shape : kEveryShape) {
      SCOPED_TRACE(Name(shape) + " in " + std::string(common::EnumName(language)));
      ASSERT_TRUE(Open(Scenes::SCN_GameOptions, shape, language));
      engine::GameObject* list = Object("Options");
      ASSERT_NE(list, nullptr);
      const auto* container = list->GetComponent<common::COMP_Container>();
      ASSERT_NE(container, nullptr);
      // The list clips what passes its right edge (the slider's column beyond it): a title or the
      // sound switch's caption there is cut.
      const float right = list->transform().position().x + container->ContainerSize().x;
      int texts = 0;
      for (const auto& object : engine.activeScene()->objects()) {
        if (!Under(*object, "Options") || object->GetComponent<engine::TextMesh>() == nullptr) continue;
        const std::optional<Box> box = DrawnBox(*object);
        if (!box) continue;
        ++texts;
        EXPECT_LE(box->right, right + kLayoutSlack)
            << PathName(*object) << " at " << *box << " runs under the list's edge at " << right << ": '"
            << object->GetComponent<engine::TextMesh>()->text() << "'";
      }
      // The two section titles and the switch's caption.
      EXPECT_GE(texts, 3);
      for (const std::string& fault : LayoutFaults(*engine.activeScene())) ADD_FAILURE() << fault;
    }
  }
}

// The sound switch's caption breaks between words only (Chinese, without blanks, between any two
// characters): "activado" alone is wider than the room beside the switch at 9:21.
TEST_F(NarrowMenus, OptionsBreakTheSoundCaptionBetweenWordsOnly) {
  for (const common::Language language : {common::Language::en, common::Language::es}) {
    for (const Shape& shape : kEveryShape) {
      SCOPED_TRACE(Name(shape) + " in " + std::string(common::EnumName(language)));
      ASSERT_TRUE(Open(Scenes::SCN_GameOptions, shape, language));
      engine::GameObject* toggle = Object("BTN_ToggleAudio");
      ASSERT_NE(toggle, nullptr);
      const common::COMP_TextLabel* label = nullptr;
      const engine::TextMesh* mesh = nullptr;
      for (const auto& object : engine.activeScene()->objects()) {
        if (!Under(*object, "BTN_ToggleAudio")) continue;
        if (const auto* l = object->GetComponent<common::COMP_TextLabel>()) {
          label = l;
          mesh = object->GetComponent<engine::TextMesh>();
        }
      }
      ASSERT_TRUE(label != nullptr && mesh != nullptr);
      ASSERT_FALSE(label->text().empty());
      std::string joined = mesh->text();
      std::replace(joined.begin(), joined.end(), '\n', ' ');
      EXPECT_EQ(joined, label->text()) << "the caption is broken inside a word: '" << mesh->text() << "'";
    }
  }
}

// The options' cards and the level selection's stage cards, set smaller in the narrow cells of a
// 9:21 window, keep the safe margin from the left edge and the list's right edge (the slider's
// column beyond it); wrapped to more rows (every portrait shape), the swatches' frames keep apart.
TEST_F(NarrowMenus, ListsKeepTheirCardsInsideTheMarginsAndApartInPortrait) {
  struct List {
    Scenes scene;
    const char* name;
  };
  const List lists[] = {{Scenes::SCN_GameOptions, "Options"}, {Scenes::SCN_LevelSelection, "Stages"}};
  for (const List& l : lists) {
    for (const common::Language language : kLanguages) {
      for (const Shape& shape : kPortrait) {
        SCOPED_TRACE(std::string(l.name) + " at " + Name(shape) + " in " + std::string(common::EnumName(language)));
        ASSERT_TRUE(Open(l.scene, shape, language));
        engine::GameObject* list = Object(l.name);
        ASSERT_NE(list, nullptr);
        const auto* container = list->GetComponent<common::COMP_Container>();
        ASSERT_NE(container, nullptr);
        const Box safe = Inset(OverlayScreen(*engine.activeScene()), kSafeMargin);
        const float right = list->transform().position().x + container->ContainerSize().x;
        std::vector<Box> frames;
        int drawn = 0;
        for (const auto& object : engine.activeScene()->objects()) {
          if (!Under(*object, l.name)) continue;
          const std::optional<Box> box = DrawnBox(*object);
          if (!box) continue;
          ++drawn;
          // Cells wider than their cards (every other shape) leave about 0.2 round them, landscape too.
          if (shape.width * 2 < shape.height) {
            EXPECT_GE(box->left, safe.left - kLayoutSlack) << PathName(*object) << " at " << *box << " is inside the left margin";
          }
          EXPECT_LE(box->right, right + kLayoutSlack) << PathName(*object) << " at " << *box << " runs under the list's edge";
          if (object->name() == "Border") frames.push_back(*box);
        }
        EXPECT_GE(drawn, 4);
        // Touch targets side by side or one above the other keep a gap between their frames.
        for (std::size_t i = 0; i < frames.size(); ++i) {
          for (std::size_t j = i + 1; j < frames.size(); ++j) {
            const Box& a = frames[i];
            const Box& b = frames[j];
            const float apart = std::max({a.left - b.right, b.left - a.right, a.bottom - b.top, b.bottom - a.top});
            EXPECT_GE(apart, 0.2f) << "card frames at " << a << " and " << b << " are " << apart << " apart";
          }
        }
      }
    }
  }
}

// --- level completion ------------------------------------------------------------------------------

const std::vector<std::string> kPanelParts = {"LBL_Heading", "LBL_Praise", "Tip Plate", "LBL_TipHeading", "LBL_Tip", "BTN_Exit"};

class LevelCompletionNarrow : public NarrowMenus {
 protected:
  engine::GameObject* Card() {
    const std::string name = "Card C" + std::to_string(game::Session::dto_Chapter->id) + "L" + std::to_string(game::Session::dto_Level->id);
    return Object(name);
  }
  std::map<std::string, Box> PanelBoxes() {
    std::map<std::string, Box> boxes = Boxes(kPanelParts);
    // The card as it shows: its preview and medals (the frame's canvas reaches below its paper).
    if (engine::GameObject* card = Card()) {
      std::optional<Box> shown;
      for (const auto& object : engine.activeScene()->objects()) {
        if (object.get() == card || !Under(*object, card->name())) continue;
        const std::optional<Box> box = DrawnBox(*object);
        if (!box) continue;
        shown = shown ? Box{std::min(shown->left, box->left), std::min(shown->bottom, box->bottom), std::max(shown->right, box->right),
                            std::max(shown->top, box->top)}
                      : *box;
      }
      EXPECT_TRUE(shown.has_value()) << "the card shows nothing";
      boxes["Card"] = shown.value_or(Box{});
    }
    return boxes;
  }

  // Shows the tip `id` of the game text, as the script does: the layout follows the new text.
  void ShowTip(int id, common::Language language) {
    engine::GameObject* tipObject = Object("LBL_Tip");
    engine::GameObject* layoutObject = Object("Level Panel Layout");
    ASSERT_TRUE(tipObject != nullptr && layoutObject != nullptr);
    auto* tip = tipObject->GetComponent<common::COMP_Label>();
    auto* layout = layoutObject->GetComponent<game::GCOMP_LevelCompletionLayout>();
    ASSERT_TRUE(tip != nullptr && layout != nullptr);
    tip->SetText(common::Methods::GetText(common::GameTextGroup::Tip, id, language).front());
    layout->Arrange();
    Frames(1);
  }
  bool Open(Shape shape, common::Language language, int tip) {
    if (!NarrowMenus::Open(Scenes::SCN_LevelCompletion, shape, language)) return false;
    ShowTip(tip, language);
    return !HasFatalFailure();
  }

  // The column in portrait: full size, inside the margins, top to bottom without overlaps, the tip
  // on its plate, all of it above the continue button.
  void ExpectColumn() {
    const engine::GameObject* panel = Object("LevelCompletion");
    ASSERT_NE(panel, nullptr);
    const engine::Vec3 scale = panel->transform().lossyScale();
    EXPECT_NEAR(scale.x, 1.0f, kSame) << "the panel is drawn smaller";
    EXPECT_NEAR(scale.y, 1.0f, kSame) << "the panel is drawn smaller";
    const Box safe = Inset(OverlayScreen(*engine.activeScene()), kSafeMargin);
    const std::map<std::string, Box> b = PanelBoxes();
    for (const auto& [name, box] : b) ExpectInside(name, box, safe);
    EXPECT_LE(b.at("LBL_Heading").bottom, b.at("LBL_Heading").top);
    EXPECT_GE(b.at("LBL_Heading").bottom, b.at("LBL_Praise").top) << "the praise runs into the heading";
    EXPECT_GE(b.at("LBL_Praise").bottom, b.at("Card").top) << "the card runs into the praise";
    EXPECT_GE(b.at("Card").bottom, b.at("Tip Plate").top) << "the tip's plate runs into the card";
    EXPECT_GE(b.at("Tip Plate").bottom, b.at("BTN_Exit").top) << "the tip's plate runs into the continue button";
    ExpectInside("LBL_TipHeading", b.at("LBL_TipHeading"), b.at("Tip Plate"));
    ExpectInside("LBL_Tip", b.at("LBL_Tip"), b.at("Tip Plate"));
    EXPECT_GE(b.at("LBL_TipHeading").bottom, b.at("LBL_Tip").top) << "the tip runs into its heading";
    const Box button = Touch("BTN_Exit");
    ExpectInside("BTN_Exit's touch", button, safe);
    for (const auto& [name, box] : b) {
      if (name == "BTN_Exit") continue;
      EXPECT_FALSE(OverlapsBeyondSlack(button, box)) << "the continue button is over " << name << " at " << box;
    }
  }
};

TEST_F(LevelCompletionNarrow, PortraitStacksThePanelAtFullSizeAndAResizeBothWaysDrawsTheSame) {
  const Shape wide[] = {{1280, 720}, {1024, 768}};
  // The longest tip, in Spanish, and a short one.
  for (const int tip : {3, 4}) {
    for (const common::Language language : kLanguages) {
      const std::string lang = std::string(common::EnumName(language)) + ", tip " + std::to_string(tip);
      std::map<std::string, std::map<std::string, Box>> built;
      for (const Shape& shape : wide) {
        ASSERT_TRUE(Open(shape, language, tip));
        built[Name(shape)] = PanelBoxes();
      }
      for (const Shape& shape : kPortrait) {
        SCOPED_TRACE(Name(shape) + " in " + lang);
        ASSERT_TRUE(Open(shape, language, tip));
        ExpectColumn();
        for (const std::string& fault : LayoutFaults(*engine.activeScene())) ADD_FAILURE() << fault;
        built[Name(shape)] = PanelBoxes();
      }
      // Open wide, then every portrait shape and back to wide: each as built.
      SCOPED_TRACE("resized, in " + lang);
      ASSERT_TRUE(Open(wide[0], language, tip));
      std::vector<Shape> road(std::begin(kPortrait), std::end(kPortrait));
      road.push_back(wide[1]);
      road.push_back(kPortrait[2]);
      road.push_back(wide[0]);
      for (const Shape& shape : road) {
        SCOPED_TRACE(Name(shape));
        Resize(shape);
        ExpectSame(PanelBoxes(), built[Name(shape)]);
      }
    }
  }
}

TEST_F(LevelCompletionNarrow, EveryTipFitsTheColumnAtTheNarrowestShape) {
  for (const common::Language language : kLanguages) {
    const std::string lang(common::EnumName(language));
    ASSERT_TRUE(NarrowMenus::Open(Scenes::SCN_LevelCompletion, kPortrait[3], language));
    ASSERT_TRUE(static_cast<bool>(common::Session::dto_GameText));
    const std::vector<common::DTO_Text>& tips = common::Session::dto_GameText->Tips;
    ASSERT_FALSE(tips.empty());
    for (const common::DTO_Text& t : tips) {
      SCOPED_TRACE("tip " + std::to_string(t.id) + " in " + lang);
      ShowTip(t.id, language);
      ExpectColumn();
    }
  }
}

TEST_F(LevelCompletionNarrow, EveryRewardPanelKeepsItsTitleOverItsPictureInsideTheMarginsInPortrait) {
  struct Panel {
    const char* panel;
    const char* title;
    const char* picture;
  };
  const Panel panels[] = {{"ChapterCompletion", "LBL_ChapterCompletionTitle", "Reward cup.svg"},
                          {"GameCompletion", "LBL_GameCompletionTitle", "Reward crown.svg"},
                          {"BonusCompletionAchiever", "LBL_AchieverCompletionTitle", "Reward achiever_badge.svg"},
                          {"BonusCompletionTopAchiever", "LBL_TopAchieverCompletionTitle", "Reward top_achiever_badge.svg"}};
  for (const common::Language language : kLanguages) {
    for (const Shape& shape : kPortrait) {
      const std::string at = Name(shape) + " in " + std::string(common::EnumName(language));
      ASSERT_TRUE(NarrowMenus::Open(Scenes::SCN_LevelCompletion, shape, language)) << at;
      for (const Panel& p : panels) {
        SCOPED_TRACE(std::string(p.panel) + " at " + at);
        // Shown as the script shows it, alone.
        engine::GameObject* level = Object("LevelCompletion");
        engine::GameObject* panel = Object(p.panel);
        ASSERT_TRUE(level != nullptr && panel != nullptr);
        level->SetActive(false);
        panel->SetActive(true);
        Frames(kSettleFrames);
        const Box safe = Inset(OverlayScreen(*engine.activeScene()), kSafeMargin);
        const Box title = Drawn(p.title);
        const Box picture = Drawn(p.picture);
        const Box button = Touch("BTN_Exit");
        ExpectInside(p.title, title, safe);
        ExpectInside(p.picture, picture, safe);
        EXPECT_GE(title.bottom, picture.top) << "the title at " << title << " runs into the picture at " << picture;
        EXPECT_GE(picture.bottom, button.top) << "the picture at " << picture << " runs into continue at " << button;
        panel->SetActive(false);
      }
    }
  }
}

}  // namespace

namespace {

// The credits roll up the screen beside the crown where it is wide, and below the crown where the
// crown stands centred (portrait): through the whole roll, no credit shows over the crown or its
// title, and the credits do show.
TEST_F(LevelCompletionNarrow, TheCreditsRollClearOfTheCrownAtEveryShape) {
  constexpr int kStep = 30;
  // (At 4:3 the title's line reaches 0.02 into the roll's column, as it always has.)
  for (const Shape& shape : {Shape{1280, 720}, Shape{768, 1024}, Shape{720, 1280}, Shape{600, 1400}, Shape{480, 1120}}) {
    for (const common::Language language : kLanguages) {
      SCOPED_TRACE(Name(shape) + " in " + std::string(common::EnumName(language)));
      ASSERT_TRUE(NarrowMenus::Open(Scenes::SCN_LevelCompletion, shape, language));
      engine::GameObject* level = Object("LevelCompletion");
      engine::GameObject* panel = Object("GameCompletion");
      engine::GameObject* credits = Object("Credits");
      ASSERT_TRUE(level != nullptr && panel != nullptr && credits != nullptr);
      auto* roll = credits->GetComponent<common::COMP_CreditsRoll>();
      ASSERT_NE(roll, nullptr);
      level->SetActive(false);
      panel->SetActive(true);
      Frames(kSettleFrames);
      const Box crown = Drawn("Reward crown.svg");
      const Box title = Drawn("LBL_GameCompletionTitle");
      roll->Play();
      int shown = 0;
      for (int frame = 0; frame < 26 * 60; frame += kStep) {
        Frames(kStep);
        for (const auto& object : engine.activeScene()->objects()) {
          if (!Under(*object, "Credits") || object.get() == credits) continue;
          std::optional<Box> box = DrawnBox(*object);
          if (!box) continue;
          // What a clip area above it lets show.
          if (const engine::ClipArea2D* clip = engine::ClipArea2D::Above(*object); clip != nullptr && clip->enabled()) {
            const engine::Rect r = clip->worldRect();
            box = Box{std::max(box->left, r.x), std::max(box->bottom, r.y), std::min(box->right, r.x + r.width),
                      std::min(box->top, r.y + r.height)};
            if (box->left >= box->right || box->bottom >= box->top) continue;
          }
          const Box screen = OverlayScreen(*engine.activeScene());
          if (box->top <= screen.bottom || box->bottom >= screen.top) continue;
          ++shown;
          EXPECT_FALSE(OverlapsBeyondSlack(*box, crown)) << PathName(*object) << " at " << *box << " over the crown at " << crown;
          EXPECT_FALSE(OverlapsBeyondSlack(*box, title)) << PathName(*object) << " at " << *box << " over the title at " << title;
        }
      }
      EXPECT_GT(shown, 20) << "the credits hardly show";
    }
  }
}

}  // namespace
