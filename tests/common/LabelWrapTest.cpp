// Word and character wrapping of the label on the game's real font, and the height it reports.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "SceneUiFixture.h"
#include "common/components/COMP_Label.h"
#include "engine/render/TextMesh.h"

namespace {

using common::COMP_Label;

// Width of a run of characters as the label sums it, in order.
float Width(const COMP_Label& label, const std::string& text) {
  // The tests take their line widths from the label's own measuring, so an exact fit compares the
  // same float sums that the wrapping uses.
  return label.GetWordWidth(text, *label.TextMesh, engine::FontStyle::Normal);
}

// Each label gets a scene of its own, so a pointer from an earlier MakeLabel call must not be used
// after the next one.
class LabelWrap : public uitest::UiTest {
 protected:
  // A label of character size 0.1 and line spacing 1, set up in `language`.
  COMP_Label* MakeLabel(common::Language language, float lineWidth) {
    // The language decides between wrapping by word and by character, so it is set before the
    // label's set-up.
    common::Session::GameLanguage = language;
    COMP_Label* label = nullptr;
    eng.LoadSceneNow("label", [&](engine::Scene& s) {
      engine::GameObject* go = s.CreateObject("Label");
      label = go->AddComponent<COMP_Label>();
      label->TextMesh = go->AddComponent<engine::TextMesh>();
      label->LabelFont = uitest::GameFont();
      label->LineSpacing = 1.0f;
      label->LineWidth = lineWidth;
    });
    // Called directly, so no frame has to run. The line width must be in its field by now, because
    // the label refuses to change it later.
    label->Setup();
    return label;
  }
};

// Each case pairs a text with a width measured from pieces of it, so the expected breaks do not
// depend on particular glyph sizes.
TEST_F(LabelWrap, BreaksWhereALineWouldPassTheWidth) {
  ASSERT_NE(uitest::GameFont(), nullptr);
  struct Case {
    const char* name;
    common::Language language;
    std::string text;
    // The line width, from the widths of pieces of the text.
    std::function<float(const COMP_Label&)> lineWidth;
    std::string wrapped;
  };
  // The pieces are measured apart and then added, because float sums depend on their grouping. The
  // space goes with the second word, as in "one" + " two".
  const auto exactly = [](std::string a, std::string b) {
    return [a, b](const COMP_Label& l) { return Width(l, a) + Width(l, b); };
  };
  // Gives the largest float below the exact fit. Together with the exact case it pins the rule
  // that a line equal to the width still fits and one above it breaks.
  const auto justUnder = [](std::string a, std::string b) {
    return [a, b](const COMP_Label& l) { return std::nextafter(Width(l, a) + Width(l, b), 0.0f); };
  };
  const auto of = [](std::string a) { return [a](const COMP_Label& l) { return Width(l, a); }; };
  // In "你好。" the first two characters fill the line and the mark would begin the next one, so 好
  // moves down with it. In "你。" that would leave an empty line, so the mark goes down alone. A
  // space at a break vanishes when wrapping by word but stays when wrapping by character.
  const Case cases[] = {
      {"an exact fit by word stays on one line", common::Language::en, "one two", exactly("one", " two"), "one two"},
      {"a hair less breaks it", common::Language::en, "one two", justUnder("one", " two"), "one\ntwo"},
      {"an exact fit by character stays on one line", common::Language::zh, "ab", exactly("a", "b"), "ab"},
      {"a hair less breaks it by character", common::Language::zh, "ab", justUnder("a", "b"), "a\nb"},
      {"a word wider than the line keeps a line of its own", common::Language::en, "a wonderful b", of("a b"),
       "a\nwonderful\nb"},
      {"two spaces make an empty word", common::Language::en, "a  b", of("a  b"), "a  b"},
      {"Chinese breaks anywhere and a space may begin a line", common::Language::zh, "你好 世界", of("你好"),
       "你好\n 世\n界"},
      {"a closing mark never begins a line: the character before it goes down with it", common::Language::zh, "你好。",
       of("你好"), "你\n好。"},
      {"a comma takes the character before it to the next line, which goes on", common::Language::zh, "连续点击，就",
       of("连续点击"), "连续点\n击，就"},
      {"a line of one character keeps it, the mark begins the next", common::Language::zh, "你。", of("你"), "你\n。"},
  };
  for (const Case& c : cases) {
    COMP_Label* label = MakeLabel(c.language, 0.0f);
    // The width is measured on the set-up label, then given to a fresh one before its set-up.
    const float width = c.lineWidth(*label);
    label = MakeLabel(c.language, width);
    EXPECT_EQ(label->WrapsByCharacter(), c.language == common::Language::zh) << c.name;
    label->SetText(c.text);
    EXPECT_EQ(label->TextMesh->text(), c.wrapped) << c.name;
  }
}

// Height is the larger of the line count and the requested minimum, times the height of one line.
// It is a layout figure, so the minimum adds no blank lines to the text itself.
TEST_F(LabelWrap, HeightCountsLinesAndTheMinimum) {
  COMP_Label* label = MakeLabel(common::Language::en, 100.0f);
  label->SetText("one");
  const float oneLine = label->Height();
  // One line of the real font by the height formula, on metrics at a 16-pixel em: a little over
  // the line's drawn pitch, so text never overflows the height reported for it.
  const engine::Font& font = *uitest::GameFont();
  // Ascent and line skip are each rounded to whole pixels before they enter the formula; rounding
  // the result instead would give a different height.
  const float ascent = std::round(static_cast<float>(font.ascent()) * 0.16f);
  const float lineSkip = std::round(static_cast<float>(font.lineSkip()) * 0.16f);
  // With an ascent of 15 and a line skip of 19, for instance, this is 0.1 * 15 * (0.6315 - 0.789 +
  // 1), or about 1.26.
  EXPECT_FLOAT_EQ(oneLine, 0.1f * ascent * (0.6315f - ascent / lineSkip + 1.0f));
  EXPECT_GT(oneLine, label->TextMesh->lineHeight());
  EXPECT_LT(oneLine, 1.2f * label->TextMesh->lineHeight());

  struct Case {
    const char* name;
    common::Language language;
    std::string text;
    int minLines;
    // The expected height in units of one line, which is why 0 is possible for an empty text
    // wrapped by character.
    float lines;
  };
  const Case cases[] = {
      {"an empty text by word is one empty line", common::Language::en, "", 0, 1.0f},
      {"an empty text by character has no line", common::Language::zh, "", 0, 0.0f},
      {"an empty text by character counts the minimum", common::Language::zh, "", 2, 2.0f},
      {"two lines shown with a minimum of five", common::Language::en, "one two", 5, 5.0f},
      {"a minimum below the count changes nothing", common::Language::en, "one two", 1, 2.0f},
  };
  for (const Case& c : cases) {
    // A line width of 0 fits no word, so "one two" breaks into two lines, but the first word does
    // not leave an empty line before it.
    label = MakeLabel(c.language, 0.0f);
    label->SetText(c.text, c.minLines);
    EXPECT_EQ(label->TextMesh->text(), c.text.empty() ? "" : "one\ntwo") << c.name;
    EXPECT_FLOAT_EQ(label->Height(), c.lines * oneLine) << c.name;
  }
}

// A late change of the width must be refused with a warning and leave the field as it was.
TEST_F(LabelWrap, LineWidthIsFixedBySetup) {
  // The warning is looked for in the error output, so logging has to be on before the call.
  common::DEV_Log::Enabled = true;
  COMP_Label* label = MakeLabel(common::Language::en, 10.0f);
  ::testing::internal::CaptureStderr();
  label->SetLineWidth(0.5f);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("COMP_Label [SetLineWidth] - Warning: Line Width can only be set before SETUP is executed."),
            std::string::npos)
      << log;
  EXPECT_EQ(label->LineWidth, 10.0f);
  label->SetText("one two");
  EXPECT_EQ(label->TextMesh->text(), "one two") << "the old width still wraps";
}

// Text, minimum line count and font can come before or after the set-up. The label has to keep
// whatever came early and lay the text out again when a font comes late.
TEST_F(LabelWrap, TextAndFontGivenAroundTheSetUpAreNotLost) {
  const char* assets = std::getenv("POLYLINK_ASSETS");
  // The folder comes from the environment, or is "assets" under the working directory when the
  // variable is not set.
  const std::shared_ptr<engine::Font> bold =
      engine::Font::Load(std::string(assets != nullptr ? assets : "assets") + "/fonts/DejaVuSans-Bold.ttf");
  ASSERT_NE(bold, nullptr);
  // "one two" exactly fills a line of the regular face; the bold one is wider.
  const float width = Width(*MakeLabel(common::Language::en, 0.0f), "one two");
  // The wide line keeps "one" on a single line, so the result is the plain line height of that
  // font. It is returned as a number because the next label replaces the scene.
  const auto heightOfOneLine = [&](const std::shared_ptr<engine::Font>& font) {
    COMP_Label* label = MakeLabel(common::Language::en, 100.0f);
    label->SetFont(font);
    label->SetText("one");
    return label->Height();
  };
  const float regularLine = heightOfOneLine(uitest::GameFont());
  const float boldLine = heightOfOneLine(bold);

  struct Case {
    const char* name;
    bool fontBeforeSetUp;
    bool textBeforeSetUp;
    // The font given after the set-up, if any.
    std::shared_ptr<engine::Font> lateFont;
    std::shared_ptr<engine::Font> drawnWith;
    std::string shown;
    float height;
  };
  // The first two cases ask for a minimum of three lines, so their height is three lines although
  // one or two are shown. In the second, the bold text no longer fits and breaks, and the minimum
  // survives the change of font. The third sets no minimum and reports one line.
  const Case cases[] = {
      {"a text set before the set-up is the one shown, with its minimum", true, true, nullptr, uitest::GameFont(),
       "one two", 3.0f * regularLine},
      {"a new font after the set-up draws and wraps the text again", true, true, bold, bold, "one\ntwo",
       3.0f * boldLine},
      {"a label set up without a font shows its text once given one", false, false, uitest::GameFont(),
       uitest::GameFont(), "one two", regularLine},
  };
  for (const Case& c : cases) {
    COMP_Label* label = nullptr;
    // Built here and not with MakeLabel, which gives the font and runs the set-up itself and so
    // leaves no room to vary the order.
    eng.LoadSceneNow("label", [&](engine::Scene& s) {
      engine::GameObject* go = s.CreateObject("Label");
      label = go->AddComponent<COMP_Label>();
      label->TextMesh = go->AddComponent<engine::TextMesh>();
      label->LineSpacing = 1.0f;
      label->LineWidth = width;
      // Differs from the expected text, so a label that falls back to this field instead of the
      // text set later is caught.
      label->LabelText = "set-up text";
    });
    if (c.fontBeforeSetUp) label->SetFont(uitest::GameFont());
    if (c.textBeforeSetUp) {
      label->SetText("one two", 3);
    } else {
      label->LabelText = "one two";
    }
    label->Setup();
    // In the third case this is the first font the label gets, so the text can be measured and
    // wrapped only now, after the set-up.
    if (c.lateFont) label->SetFont(c.lateFont);
    EXPECT_EQ(label->TextMesh->font(), c.drawnWith) << c.name;
    EXPECT_EQ(label->TextMesh->text(), c.shown) << c.name;
    EXPECT_FLOAT_EQ(label->Height(), c.height) << c.name;
  }
}

}  // namespace
