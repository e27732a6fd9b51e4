// A first start speaks the player's language when the game has it (Spanish, Chinese), else English;
// a progress file that exists keeps its own, and a run that knows no preference keeps the
// configured one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFixture.h"
#include "common/shared/Session.h"
#include "engine/Engine.h"
#include "game/records/DTO_Progress.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Session.h"

namespace {

using common::Language;
using game::PersistentData;

struct LanguageCase {
  std::vector<std::string> preferred;
  Language expected;
};

class FirstStartLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(FirstStartLanguage, IsTheFirstTheGameSpeaks) {
  EXPECT_EQ(PersistentData::FirstStartLanguage(GetParam().preferred), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Data, FirstStartLanguage,
                         ::testing::Values(LanguageCase{{"es"}, Language::es}, LanguageCase{{"zh"}, Language::zh},
                                           LanguageCase{{"en"}, Language::en}, LanguageCase{{"fr"}, Language::en},
                                           LanguageCase{{"fr", "zh", "es"}, Language::zh},
                                           LanguageCase{{"de", "en", "es"}, Language::en}, LanguageCase{{}, Language::en}));

class FirstStart : public datatest::SessionTest {
 protected:
  /// Loads the progress through an engine that knows these preferred languages.
  void Load(std::vector<std::string> preferred) {
    engine::EngineOptions options = support::HeadlessOptions(data.path());
    options.preferredLanguages = std::move(preferred);
    engine::Engine withLocale(options);
    ASSERT_TRUE(PersistentData::LoadProgressData(withLocale));
  }
  std::optional<std::string> ProfileLanguage() const {
    const auto& profile = game::Session::dto_Progress.Profile;
    return profile ? profile->Language : std::nullopt;
  }
};

TEST_F(FirstStart, TheTemplateAndTheSessionTakeTheSystemLanguage) {
  Load({"zh", "en"});
  EXPECT_EQ(common::Session::GameLanguage, Language::zh);
  EXPECT_EQ(ProfileLanguage(), "zh");
  EXPECT_NE(ReadProgress().value_or("").find("<Language>zh</Language>"), std::string::npos);
}

TEST_F(FirstStart, AnUnspokenSystemLanguageStartsInEnglish) {
  common::Session::GameLanguage = Language::es;  // configured
  Load({"fr"});
  EXPECT_EQ(ProfileLanguage(), "en");
}

TEST_F(FirstStart, AnExistingFileKeepsItsLanguage) {
  common::Session::GameLanguage = Language::es;
  ASSERT_TRUE(PersistentData::LoadProgressData(dataFolder));  // the first start, in Spanish
  Load({"zh"});
  EXPECT_EQ(common::Session::GameLanguage, Language::es);
  EXPECT_EQ(ProfileLanguage(), "es");
}

TEST_F(FirstStart, NoKnownPreferenceKeepsTheConfiguredLanguage) {
  common::Session::GameLanguage = Language::es;
  Load({});
  EXPECT_EQ(ProfileLanguage(), "es");
}

}  // namespace
