// The game text lookup by group, id and language, and the language switch that hides objects
// meant for another language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/behaviours/BEH_LanguageSwitch.h"
#include "common/helpers/XMLHelper.h"
#include "common/records/DTO_GameText.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "tests/support/Headless.h"

namespace {

using common::GameTextGroup;
using common::Language;
using common::Methods;
using common::Session;

// Labels has no id 5; Tips has. Dialog 1 holds two Spanish pages; Buttons repeats id 3.
constexpr const char* kGameText = R"(<?xml version="1.0" encoding="utf-8"?>
<GameText>
  <Languages><Language id="en"><Name>English</Name></Language></Languages>
  <Dialogues>
    <Text id="1"><Versions>
      <Version language="en"><Text>One</Text></Version>
      <Version language="es"><Text>Uno</Text></Version>
      <Version language="es"><Text>Dos</Text></Version>
      <Version language="EN"><Text>Shouting</Text></Version>
    </Versions></Text>
  </Dialogues>
  <Buttons>
    <Text id="3"><Versions><Version language="en"><Text>First</Text></Version></Versions></Text>
    <Text id="4"><Versions><Version language="en"><Text>Other</Text></Version></Versions></Text>
    <Text id="3"><Versions><Version language="en"><Text>Second</Text></Version><Version language="zh"><Text>第二</Text></Version></Versions></Text>
  </Buttons>
  <Tips><Text id="5"><Versions><Version language="en"><Text>A tip</Text></Version></Versions></Text></Tips>
  <Titles><Text id="6"><Versions><Version language="en"><Text>Two
lines</Text></Version></Versions></Text></Titles>
  <Labels/>
</GameText>)";

// Puts the parsed document into the static Session, where Methods::GetText finds it, and takes it
// out after each test so that no later test sees these texts.
class TextLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    Session::dto_GameText = common::XMLHelper::FromXml<common::DTO_GameText>(kGameText, "GameText");
    // A fatal failure in SetUp makes the framework skip the test body, so a document that does not
    // parse is reported here and not as a row of wrong texts.
    ASSERT_TRUE(Session::dto_GameText);
  }
  void TearDown() override { Session::dto_GameText.reset(); }
};

using Strings = std::vector<std::string>;

TEST_F(TextLookup, Cases) {
  struct Case {
    GameTextGroup group;
    int id;
    Language language;
    Strings expected;
  };
  // The first case also shows that language codes are matched with their case: the version marked
  // "EN" is not among the English pages. In the Chinese button case the first element with id 3
  // has no such version and adds nothing, not even an empty string.
  const Case cases[] = {
      {GameTextGroup::Dialog, 1, Language::en, {"One"}},
      {GameTextGroup::Dialog, 1, Language::es, {"Uno", "Dos"}},   // two pages in one language, in order
      {GameTextGroup::Dialog, 1, Language::zh, {""}},             // no fallback to another language
      {GameTextGroup::Button, 3, Language::en, {"First", "Second"}},  // repeated ids all count, file order
      {GameTextGroup::Button, 3, Language::zh, {"第二"}},
      {GameTextGroup::Label, 5, Language::en, {""}},              // the id exists only among the tips
      {GameTextGroup::Tip, 5, Language::en, {"A tip"}},
      {GameTextGroup::Title, 6, Language::en, {"Two\nlines"}},
      {GameTextGroup::Praise, 1, Language::en, {""}},             // a group the file leaves out
      {static_cast<GameTextGroup>(42), 1, Language::en, {""}},
      {GameTextGroup::Dialog, 1, static_cast<Language>(7), {""}},
  };
  for (const Case& c : cases) {
    // The whole list is compared, so a missing page, an extra one or a changed order fails. The
    // enumerations are printed as numbers because two cases use values that have no name.
    EXPECT_EQ(Methods::GetText(c.group, c.id, c.language), c.expected)
        << "group " << static_cast<int>(c.group) << " id " << c.id << " language " << static_cast<int>(c.language);
  }
}

TEST_F(TextLookup, WithoutGameTextEveryLookupIsOneEmptyString) {
  // Drops the texts that SetUp has just loaded. The answer is still a list with one entry, so a
  // caller that reads the first page finds one.
  Session::dto_GameText.reset();
  EXPECT_EQ(Methods::GetText(GameTextGroup::Dialog, 1, Language::en), Strings{""});
}

// The "{0}" of a chapter title, an editor status line and the save notice.
TEST(FillPlaceholder, ReplacesEveryPlaceholderOnceAndLeavesTheRest) {
  struct Case {
    const char* text;
    const char* value;
    const char* filled;
  };
  const Case cases[] = {
      {"Chapter {0}", "3", "Chapter 3"},
      {"{0} of {0}", "12", "12 of 12"},
      {"No place here.", "7", "No place here."},
      {"{0", "7", "{0"},
      {"Saved as {0}.", "", "Saved as ."},
      // A value that holds the placeholder is put in as it is, not filled again.
      {"[{0}] [{0}]", "{0}", "[{0}] [{0}]"},
      {"{0}{0}", "a{0}", "a{0}a{0}"},
      {"", "x", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(common::Methods::FillPlaceholder(c.text, c.value), c.filled) << c.text << " with " << c.value;
  }
}

class LanguageSwitch : public support::HeadlessTest {};

TEST_F(LanguageSwitch, HidesObjectsMeantForAnotherLanguageAndNeverShowsAny) {
  // The language is static and outlives the test, so it is put back on the last line. The checks
  // in between are EXPECTs, which do not leave the function, so that line is reached even when one
  // fails.
  const Language saved = Session::GameLanguage;
  // Used for both loads, so the two scenes differ only in the session's language at the time they
  // are built.
  auto build = [](engine::Scene& s) {
    s.CreateObject("en")->AddComponent<common::BEH_LanguageSwitch>()->Language = Language::en;
    engine::GameObject* zh = s.CreateObject("zh");
    zh->AddComponent<common::BEH_LanguageSwitch>()->Language = Language::zh;
    // The child carries no switch of its own and can disappear only through its parent.
    s.CreateObject("zh child", &zh->transform());
    engine::GameObject* off = s.CreateObject("zh but off");
    off->AddComponent<common::BEH_LanguageSwitch>()->Language = Language::zh;
    // Turned off by the scene itself. The second half, where its language matches, needs this to
    // tell "not hidden" from "shown".
    off->SetActive(false);
  };

  Session::GameLanguage = Language::en;
  // Each load returns a scene of its own, so the pointer is taken again after the second one.
  engine::Scene* scene = &engine.LoadSceneNow("switch", build);
  engine.Frame();
  EXPECT_TRUE(scene->Find("en")->activeSelf());
  EXPECT_FALSE(scene->Find("zh")->activeSelf());
  // Asks for the state in the hierarchy, because the child's own flag says nothing about a hidden
  // parent.
  EXPECT_FALSE(scene->Find("zh child")->activeInHierarchy());

  // A language change takes effect when the scene is built again.
  Session::GameLanguage = Language::zh;
  scene = &engine.LoadSceneNow("switch", build);
  engine.Frame();
  EXPECT_FALSE(scene->Find("en")->activeSelf());
  EXPECT_TRUE(scene->Find("zh")->activeSelf());
  EXPECT_TRUE(scene->Find("zh child")->activeInHierarchy());
  EXPECT_FALSE(scene->Find("zh but off")->activeSelf()) << "the switch never activates an object";
  Session::GameLanguage = saved;
}

}  // namespace
