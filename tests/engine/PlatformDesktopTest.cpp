// What the game asks of the desktop before it opens a window: the player's languages from the
// locale settings, and the folder of its own files beside the program or in the installed share
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/SystemLocale.h"
#include "tests/support/TempFolder.h"

namespace {

// Feeds fixed inputs to three engine lookups and compares what comes back. Two table-driven suites
// pass locale names and locale variable values as plain arguments, so a row needs no change to the
// process environment. The folder tests work on a real directory tree instead: the fixture makes
// folders with or without the marker file, and the lookup is asked again as more of them appear.
struct LocaleCase {
  std::string locale;
  std::string language;
};

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, IsTheLowerCaseLanguageCode) {
  // The suite below has no name generator, so its tests are numbered by position; printing the
  // locale tells which row failed.
  EXPECT_EQ(engine::LanguageOfLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

// The code ends at the first separator, whether underscore, hyphen or dot: "zh-Hans-CN" gives
// "zh", and "ast_ES" keeps all three letters. Neutral locales and text that is no language code,
// such as "e1_XX" with its digit, give an empty string.
INSTANTIATE_TEST_SUITE_P(Engine, LocaleLanguage,
                         ::testing::Values(LocaleCase{"es_ES.UTF-8", "es"}, LocaleCase{"es", "es"},
                                           LocaleCase{"zh_CN.UTF-8", "zh"}, LocaleCase{"zh-Hans-CN", "zh"},
                                           LocaleCase{"ZH_tw", "zh"}, LocaleCase{"de_DE@euro", "de"},
                                           LocaleCase{"ast_ES", "ast"}, LocaleCase{"en_US.ISO-8859-1", "en"},
                                           LocaleCase{"C", ""}, LocaleCase{"C.UTF-8", ""}, LocaleCase{"POSIX", ""},
                                           LocaleCase{"", ""}, LocaleCase{"e1_XX", ""}, LocaleCase{"/usr/lib", ""}));

// An empty string in the three locale fields stands for a variable without a value. The name
// becomes part of the test's name, so it must be unique and hold just letters and digits.
struct PreferenceCase {
  std::string name;
  std::string lcAll;
  std::string lcMessages;
  std::string lang;
  std::vector<std::string> system;
  std::vector<std::string> expected;
};

class PreferredLanguages : public ::testing::TestWithParam<PreferenceCase> {};

TEST_P(PreferredLanguages, FollowTheFirstLocaleVariableThatIsSet) {
  const PreferenceCase& c = GetParam();
  // The order of the arguments is the order of precedence: LC_ALL, LC_MESSAGES, LANG, and then the
  // system's list.
  EXPECT_EQ(engine::PreferredLanguagesFrom(c.lcAll, c.lcMessages, c.lang, c.system), c.expected);
}

// Repeats are dropped while the order is kept: "es_ES" followed by es-ES, zh-CN and en gives es,
// zh, en. In the neutral row "C" yields no language, so the result is the system's "fr" alone.
INSTANTIATE_TEST_SUITE_P(
    Engine, PreferredLanguages,
    ::testing::Values(PreferenceCase{"LangAlone", "", "", "es_MX.UTF-8", {}, {"es"}},
                      PreferenceCase{"MessagesOverLang", "", "zh_CN.UTF-8", "es_ES.UTF-8", {}, {"zh"}},
                      PreferenceCase{"AllOverEverything", "en_GB.UTF-8", "zh_CN.UTF-8", "es_ES.UTF-8", {}, {"en"}},
                      // A neutral LC_ALL still hides the others, as it does for the C library.
                      PreferenceCase{"NeutralAllHidesTheRest", "C", "zh_CN", "es_ES", {"fr"}, {"fr"}},
                      PreferenceCase{"SystemListAfterTheEnvironment", "", "", "es_ES", {"es-ES", "zh-CN", "en"}, {"es", "zh", "en"}},
                      PreferenceCase{"NothingSet", "", "", "", {}, {}}),
    [](const ::testing::TestParamInfo<PreferenceCase>& info) { return info.param.name; });

// A fake layout of folders, each with or without the marker file.
class AssetFolderTest : public ::testing::Test {
 protected:
  // Missing parent folders are made too, and a folder that already exists is no error. The check
  // on the write is an EXPECT because an ASSERT cannot be used in a function that returns a value.
  std::string Make(const std::string& relative, bool withMarker) {
    const std::filesystem::path folder = std::filesystem::path(root.path()) / relative;
    std::filesystem::create_directories(folder);
    if (withMarker) {
      EXPECT_TRUE(engine::WriteTextFile((folder / engine::kAssetMarker).string(), "<Game/>"));
    }
    return folder.string();
  }
  support::TempFolder root;
};

// Folders appear from the lowest priority to the highest, so each new one has to displace the
// answer before it. Creating them in the opposite order would leave the first answer standing and
// prove nothing about the later ones.
TEST_F(AssetFolderTest, BesideTheProgramBeforeTheShareFolderBeforeTheExtras) {
  const std::string bin = Make("prefix/bin", false);
  const std::string extra = Make("build/assets", true);
  EXPECT_EQ(engine::FindAssetFolder(bin, {extra}), extra) << "only the extra folder has the game's files";
  // The share folder is a sibling of bin, so it is found from the program's parent folder:
  // prefix/bin leads to prefix/share/polylink.
  const std::string share = Make("prefix/share/polylink", true);
  EXPECT_EQ(engine::FindAssetFolder(bin, {extra}), share) << "an installed game reads its share folder";
  const std::string beside = Make("prefix/bin/assets", true);
  EXPECT_EQ(engine::FindAssetFolder(bin, {extra}), beside) << "a copy beside the program wins";
  // Trailing separators as SDL_GetBasePath gives them change nothing.
  EXPECT_EQ(engine::FindAssetFolder(bin + "/", {}), beside);
}

TEST_F(AssetFolderTest, AFolderWithoutTheGameDataDoesNotCount) {
  const std::string bin = Make("prefix/bin", false);
  Make("prefix/bin/assets", false);  // an empty or unrelated "assets" folder
  const std::string share = Make("prefix/share/polylink", true);
  EXPECT_EQ(engine::FindAssetFolder(bin), share);
  // With no candidate holding the marker the answer is an empty string, not a guess at a folder.
  EXPECT_EQ(engine::FindAssetFolder(Make("elsewhere", false)), "");
}

}  // namespace
