// Text: real font metrics (main face and fallback), UTF-8 walking, the text mesh's measuring and
// layout, and text drawn by the software renderer.
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderTestScene.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Utf8.h"

namespace {

using engine::Color;
using engine::Font;
using engine::FontStyle;
using engine::Scene;
using engine::TextAnchor;

// Checks text from the bottom up: glyph advances and line metrics from the loaded faces, UTF-8
// conversion both ways, then the text mesh's sizes, derived from those same font numbers, and
// finally the pixels it draws. GameFont loads the default font once and hands the same one to the
// tests, which assert that it loaded before they use it. The mesh tests build their text inside a
// scene-loading callback. Those that need a drawn frame then run one and inspect the result.
std::shared_ptr<Font> GameFont() {
  static std::shared_ptr<Font> font = Font::LoadDefault(rendertest::FontsFolder());
  return font;
}

TEST(TextFont, MetricsAtSize100AreThoseOfTheRealFace) {
  auto font = GameFont();
  ASSERT_TRUE(font) << "fonts in " << rendertest::FontsFolder();
  EXPECT_GT(font->ascent(), 60);
  EXPECT_LT(font->ascent(), 130);
  EXPECT_LT(font->descent(), 0);
  EXPECT_GE(font->lineSkip(), font->ascent());
  EXPECT_LT(font->lineSkip(), 200);
  // In a proportional face a W is wider than an i, so a fixed or placeholder advance would fail
  // here.
  EXPECT_GT(font->GetAdvance(U'W'), font->GetAdvance(U'i'));
  EXPECT_GT(font->GetAdvance(U'i'), 0);
  EXPECT_GT(font->GetAdvance(U' '), 0);
  EXPECT_GE(font->GetAdvance(U'W', FontStyle::Bold), font->GetAdvance(U'W'));
  // The advance runs on across the line break: W, i and W are summed and the newline adds nothing.
  // The mesh's MeasureWidth differs, as it takes the widest line.
  EXPECT_EQ(font->MeasureAdvance("Wi\nW"), 2 * font->GetAdvance(U'W') + font->GetAdvance(U'i'));
  // Roman numerals are in the main face.
  EXPECT_TRUE(font->HasCharacter(U'\u2163'));
}

TEST(TextFont, CjkGlyphsComeFromTheFallbackFace) {
  auto withFallback = GameFont();
  auto latinOnly = Font::Load(rendertest::FontsFolder() + "/DejaVuSans.ttf");
  ASSERT_TRUE(withFallback);
  ASSERT_TRUE(latinOnly);
  const char32_t zhong = U'\u4e2d';
  // Starts at -1 so that the 0 expected below proves a failed lookup writes the advance rather
  // than leaving it alone.
  int advance = -1;
  EXPECT_FALSE(latinOnly->GetCharacterInfo(zhong, advance));
  EXPECT_EQ(advance, 0);
  EXPECT_EQ(latinOnly->GetAdvance(zhong), 0);
  EXPECT_TRUE(withFallback->GetCharacterInfo(zhong, advance));
  // A CJK ideograph is about one em wide.
  EXPECT_GT(advance, 80);
  EXPECT_LT(advance, 120);
  // The main face's metrics stay those of the main face.
  EXPECT_EQ(withFallback->ascent(), latinOnly->ascent());
  EXPECT_EQ(withFallback->GetAdvance(U'W'), latinOnly->GetAdvance(U'W'));
  // Control characters and code points no face has measure 0.
  EXPECT_EQ(withFallback->GetAdvance(U'\n'), 0);
  EXPECT_EQ(withFallback->GetAdvance(char32_t{0x10FFFD}), 0);
}

TEST(TextFont, MissingFilesGiveNoFont) {
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
  // A missing fallback is left out; the main face still works.
  auto f = Font::Load(rendertest::FontsFolder() + "/DejaVuSans.ttf", "/nonexistent/fallback.ttc");
  ASSERT_TRUE(f);
  // Only the main face is counted, so the failed fallback leaves no empty entry behind.
  EXPECT_EQ(f->faceCount(), 1u);
}

TEST(TextUtf8, DecodesAndReplacesMalformedBytes) {
  struct Case {
    std::string bytes;
    std::u32string decoded;
  };
  // Literals such as "\xc3\xb1" "a" are split because a hex escape takes every hex digit after it,
  // and the a would become part of the byte. A cut-short, overlong or surrogate sequence yields
  // one U+FFFD for the whole sequence, while a lone bad byte leaves the following a intact.
  const Case cases[] = {
      {"abc", U"abc"},
      {"\xc3\xb1" "a", U"\u00f1a"},
      {"\xe4\xb8\xad\xe6\x96\x87", U"\u4e2d\u6587"},
      {"\xf0\x9f\x98\x80", U"\U0001F600"},
      {"\xff" "a", U"\uFFFDa"},
      {"\xe4\xb8", U"\uFFFD"},           // cut short at the end
      {"\xc0\xaf", U"\uFFFD"},           // an overlong '/' is no slash
      {"\xed\xa0\x80", U"\uFFFD"},       // a surrogate
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::DecodeUtf8(c.bytes), c.decoded) << c.bytes;
  }
  // Encoding covers each length in one string: three, two, one and four bytes.
  EXPECT_EQ(engine::EncodeUtf8(U"\u4e2d\u00f1x\U0001F600"), "\xe4\xb8\xad\xc3\xb1x\xf0\x9f\x98\x80");
}

class TextMeshTest : public rendertest::RenderScene {
 protected:
  // The scene's object carries the mesh, so callers get a plain pointer and free nothing. An empty
  // text is fine when only measuring, since MeasureWidth takes its own string.
  engine::TextMesh* MakeText(Scene& s, const std::string& text, TextAnchor anchor, float characterSize = 0.1f) {
    auto* t = s.CreateObject("text")->AddComponent<engine::TextMesh>();
    t->SetFont(GameFont());
    t->SetText(text);
    t->SetAnchor(anchor);
    t->SetCharacterSize(characterSize);
    return t;
  }
};

TEST_F(TextMeshTest, MeasuresInFontPixelsTimesCharacterSize) {
  ASSERT_TRUE(GameFont());
  engine.LoadSceneNow("measure", [&](Scene& s) {
    engine::TextMesh* t = MakeText(s, "", TextAnchor::UpperLeft, 0.04f);
    const Font& f = *GameFont();
    // World units per font pixel: 0.04 * 0.1 = 0.004, so an advance of 50 font pixels would
    // measure 0.2 units.
    const float k = 0.04f * 0.1f;
    EXPECT_FLOAT_EQ(t->unitsPerFontPixel(), k);
    EXPECT_FLOAT_EQ(t->MeasureWidth("Wi"), static_cast<float>(f.GetAdvance(U'W') + f.GetAdvance(U'i')) * k);
    EXPECT_FLOAT_EQ(t->MeasureWidth("i\nWW\nW"), static_cast<float>(2 * f.GetAdvance(U'W')) * k) << "widest line";
    EXPECT_FLOAT_EQ(t->GetCharacterWidth(U'W'), static_cast<float>(f.GetAdvance(U'W')) * k);
    t->SetLineSpacing(1.5f);
    // Line spacing multiplies the font's line skip and leaves widths alone. The setters from here
    // on act on the same mesh, so each later check includes the earlier changes.
    EXPECT_FLOAT_EQ(t->lineHeight(), static_cast<float>(f.lineSkip()) * 1.5f * k);
    t->SetFontSize(50);
    // The advances are taken at size 100, so size 50 halves the width. k still holds the scale
    // from before the change, hence the extra 0.5.
    EXPECT_FLOAT_EQ(t->MeasureWidth("Wi"), static_cast<float>(f.GetAdvance(U'W') + f.GetAdvance(U'i')) * k * 0.5f);
    t->SetFontStyle(FontStyle::Bold);
    EXPECT_FLOAT_EQ(t->GetCharacterWidth(U'W'), static_cast<float>(f.GetAdvance(U'W', FontStyle::Bold)) * k * 0.5f);
  });
}

TEST_F(TextMeshTest, AnchorPlacesTheTextBoxOnTheOrigin) {
  ASSERT_TRUE(GameFont());
  struct Case {
    TextAnchor anchor;
    float left;    // box left edge in widths from the origin
    float bottom;  // box bottom edge in heights from the origin
  };
  // Y grows upwards, so an upper anchor hangs the box below the origin (bottom at -1 height) and a
  // lower one stands it on the origin (bottom at 0). A right anchor puts the left edge a full
  // width to the left.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0.0f, -1.0f},    {TextAnchor::UpperCenter, -0.5f, -1.0f}, {TextAnchor::UpperRight, -1.0f, -1.0f},
      {TextAnchor::MiddleLeft, 0.0f, -0.5f},   {TextAnchor::MiddleCenter, -0.5f, -0.5f}, {TextAnchor::LowerRight, -1.0f, 0.0f},
  };
  engine.LoadSceneNow("anchors", [&](Scene& s) {
    for (const Case& c : cases) {
      engine::TextMesh* t = MakeText(s, "Hello\nWorld!", c.anchor);
      const engine::Rect b = t->localBounds();
      const Font& f = *GameFont();
      EXPECT_FLOAT_EQ(b.width, t->MeasureWidth("World!"));
      // Two lines take one line skip, from the first line to the second, plus the full height of
      // one line. Counting two skips would be wrong wherever skip and height differ.
      EXPECT_FLOAT_EQ(b.height, (static_cast<float>(f.lineSkip() + f.height())) * t->unitsPerFontPixel());
      EXPECT_NEAR(b.x, c.left * b.width, 1e-5f) << static_cast<int>(c.anchor);
      EXPECT_NEAR(b.y, c.bottom * b.height, 1e-5f) << static_cast<int>(c.anchor);
      EXPECT_EQ(t->lineCount(), 2);
    }
  });
}

// The bounding box of the pixels that differ from the background.
struct InkBox {
  // The minimums start far beyond the screen and the maximums below it, so the first ink pixel
  // sets all four. A maxX still at -1 means that no pixel was found.
  int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
  bool empty() const { return maxX < 0; }
};

TEST_F(TextMeshTest, DrawsGlyphPixelsInsideItsBoxAroundTheAnchor) {
  ASSERT_TRUE(GameFont());
  struct Case {
    TextAnchor anchor;
    const char* text;
  };
  const Case cases[] = {{TextAnchor::MiddleCenter, "Polylink"}, {TextAnchor::UpperLeft, "Wi\n\u4e2d\u6587"},
                        {TextAnchor::LowerRight, "IV \u2163"}};
  for (const Case& c : cases) {
    // Set inside the scene callback and read again after the frame, when its bounds are compared
    // with the pixels.
    engine::TextMesh* text = nullptr;
    engine.LoadSceneNow("draw", [&](Scene& s) {
      AddCamera(s, Color::Black());
      // 0.25 character size: a font pixel is 0.025 units, 0.25 screen pixels; an em is 25 pixels.
      text = MakeText(s, c.text, c.anchor, 0.25f);
      text->SetColor(Color::White());
    });
    engine.Frame();
    InkBox ink;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const engine::Pixel p = At(x, y);
        // Pixels whose channels sum to less than 200 count as background, which keeps the faintest
        // antialiased edges out of the box.
        if (p.r + p.g + p.b < 200) continue;
        ink.minX = std::min(ink.minX, x);
        ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y);
        ink.maxY = std::max(ink.maxY, y);
      }
    }
    ASSERT_FALSE(ink.empty()) << c.text;
    // The ink lies within the text box (10 pixels per unit, origin at pixel 80, 60) give or take
    // a pixel of antialiasing, and fills most of its width.
    const engine::Rect b = text->localBounds();
    const float left = 80.0f + b.x * 10.0f;
    const float right = left + b.width * 10.0f;
    // Rows count upwards from the bottom here, so the lowest ink row is compared with the box's
    // bottom edge.
    const float bottom = 60.0f + b.y * 10.0f;
    const float top = bottom + b.height * 10.0f;
    EXPECT_GE(ink.minX, left - 2.0f) << c.text;
    EXPECT_LE(ink.maxX, right + 2.0f) << c.text;
    EXPECT_GE(ink.minY, bottom - 2.0f) << c.text;
    EXPECT_LE(ink.maxY, top + 2.0f) << c.text;
    // Without this, text drawn far too small would pass the four edge checks. A box 80 pixels wide
    // needs ink spanning more than 64.
    EXPECT_GT(static_cast<float>(ink.maxX - ink.minX), b.width * 10.0f * 0.8f) << c.text;
  }
}

TEST_F(TextMeshTest, MeasuresWithTheNullBackendToo) {
  // Replaces the fixture's backend before the scene is loaded, so both the loading and the frame
  // run without a real renderer.
  engine.SetRenderBackend(engine::CreateNullRenderBackend(64, 64));
  ASSERT_TRUE(GameFont());
  engine.LoadSceneNow("null", [&](Scene& s) {
    AddCamera(s);
    MakeText(s, "Hello", TextAnchor::MiddleCenter);
  });
  engine.Frame();
  auto* t = engine.activeScene()->FindObjectOfType<engine::TextMesh>();
  ASSERT_NE(t, nullptr);
  // Widths come from the font and the mesh's own settings, so they hold even where nothing is
  // drawn and no pixel can be read back.
  EXPECT_GT(t->MeasureWidth("Hello"), 0.0f);
  EXPECT_FALSE(engine.renderer().ReadPixel(1, 1).has_value());
  EXPECT_FALSE(engine.renderer().SaveScreenshot("/nonexistent/x.png"));
}

}  // namespace
