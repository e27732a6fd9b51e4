// The shipped game text against the id table in docs/text-ids.md: scene data takes its ids from the
// table, so every id listed there must exist in every language, and the file must hold nothing else.
// The builders name their ids in content/TextIds.h: each constant there must be a row of the table
// with the same group and the English it claims, and no builder writes an id as a bare number.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "content/TextIds.h"

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kLanguages[] = {"en", "es", "zh"};

// Group name as the table and the code call it -> list element of the file.
const std::map<std::string, std::string> kGroupLists = {
    {"Dialog", "Dialogues"}, {"Button", "Buttons"}, {"Tip", "Tips"},         {"Praise", "Praises"},
    {"Title", "Titles"},     {"Label", "Labels"},   {"CreditTitle", "CreditTitles"},
};

using TextKey = std::pair<std::string, int>;  // group, id

struct ShippedText {
  std::map<std::string, std::vector<std::string>> pages;  // language -> versions in file order
};

// The checkout's root: POLYLINK_SOURCE when the runner sets it, else found from this file's own path.
std::string SourcePath(const std::string& relative) {
  const char* root = std::getenv("POLYLINK_SOURCE");
  if (root != nullptr && *root != '\0') return std::string(root) + "/" + relative;
  std::string self = __FILE__;
  const std::size_t tests = self.rfind("/tests/content/");
  return (tests == std::string::npos ? std::string(".") : self.substr(0, tests)) + "/" + relative;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Rows of the table: a "## Group" heading opens a group, each "| id | ..." row below it is one text.
// `english`, when given, gets each row's last cell.
std::vector<TextKey> ReadTable(const std::string& markdown, std::map<TextKey, std::string>* english = nullptr) {
  std::vector<TextKey> keys;
  std::istringstream lines(markdown);
  std::string line;
  std::string group;
  while (std::getline(lines, line)) {
    if (line.rfind("## ", 0) == 0) {
      std::istringstream heading(line.substr(3));
      heading >> group;
      continue;
    }
    if (group.empty() || line.size() < 2 || line[0] != '|') continue;
    const std::size_t end = line.find('|', 1);
    const std::string cell = line.substr(1, end - 1);
    char* stop = nullptr;
    const long id = std::strtol(cell.c_str(), &stop, 10);
    if (stop == cell.c_str()) continue;  // the header and separator rows
    keys.emplace_back(group, static_cast<int>(id));
    if (english != nullptr) {
      // The row ends with a bar; the cell before it is the English text.
      const std::size_t last = line.find_last_of('|');
      const std::size_t before = last == 0 ? std::string::npos : line.find_last_of('|', last - 1);
      if (before != std::string::npos) (*english)[keys.back()] = line.substr(before + 1, last - before - 1);
    }
  }
  return keys;
}

// A constant of content/TextIds.h as written there.
struct NamedId {
  std::string name;
  std::string group;
  int id = 0;
  std::string english;
};

// Every `inline constexpr TextId kName = Group(id, "english");` line of the header; `declared`
// counts the lines that declare a TextId constant at all, so one written another way is noticed.
std::vector<NamedId> ReadNamedIds(const std::string& header, int& declared) {
  static const std::regex kConstant(R"re(^inline constexpr TextId (k\w+) = (\w+)\((\d+), "([^"]*)"\);)re");
  std::vector<NamedId> named;
  declared = 0;
  std::istringstream lines(header);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("constexpr TextId k") != std::string::npos) ++declared;
    std::smatch m;
    if (std::regex_search(line, m, kConstant)) named.push_back({m[1], m[2], std::stoi(m[3]), m[4]});
  }
  return named;
}

class ShippedGameText : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string xmlPath = SourcePath("assets/data/game/gametext.xml");
    const pugi::xml_parse_result parsed = doc_.load_file(xmlPath.c_str());
    ASSERT_TRUE(parsed) << xmlPath << ": " << parsed.description() << " at " << parsed.offset;
    const pugi::xml_node root = doc_.child("GameText");
    ASSERT_TRUE(root) << "root element is not GameText";
    for (const auto& [group, list] : kGroupLists) {
      ASSERT_TRUE(root.child(list.c_str())) << "missing list " << list;
      for (pugi::xml_node text : root.child(list.c_str()).children("Text")) {
        const TextKey key{group, text.attribute("id").as_int(-1)};
        ++occurrences_[key];
        for (pugi::xml_node version : text.child("Versions").children("Version")) {
          texts_[key].pages[version.attribute("language").value()].push_back(version.child_value("Text"));
        }
      }
    }
    table_ = ReadTable(ReadFile(SourcePath("docs/text-ids.md")), &english_);
    ASSERT_FALSE(table_.empty()) << "no ids found in docs/text-ids.md";
  }

  pugi::xml_document doc_;
  std::map<TextKey, ShippedText> texts_;
  std::map<TextKey, int> occurrences_;
  std::vector<TextKey> table_;
  std::map<TextKey, std::string> english_;
};

TEST_F(ShippedGameText, EveryTableIdExistsInEveryLanguage) {
  for (const TextKey& key : table_) {
    ASSERT_TRUE(kGroupLists.count(key.first)) << "unknown group " << key.first << " in the table";
    const auto found = texts_.find(key);
    ASSERT_TRUE(found != texts_.end()) << key.first << " " << key.second << " is in the table but not in the file";
    for (const char* language : kLanguages) {
      const auto pages = found->second.pages.find(language);
      ASSERT_TRUE(pages != found->second.pages.end()) << key.first << " " << key.second << " has no " << language;
      for (const std::string& page : pages->second) {
        EXPECT_FALSE(page.empty()) << key.first << " " << key.second << " has an empty " << language << " page";
      }
    }
  }
}

TEST_F(ShippedGameText, FileHoldsOnlyTableIdsEachOnce) {
  const std::set<TextKey> listed(table_.begin(), table_.end());
  EXPECT_EQ(listed.size(), table_.size()) << "an id is listed twice in docs/text-ids.md";
  for (const auto& [key, count] : occurrences_) {
    EXPECT_TRUE(listed.count(key)) << key.first << " " << key.second << " is in the file but not in the table";
    // A repeated id would silently add pages to a dialog or a second string to a label.
    EXPECT_EQ(count, 1) << key.first << " " << key.second << " appears " << count << " times";
  }
}

TEST_F(ShippedGameText, LanguagesAgreeOnPagesAndPlaceholders) {
  for (const auto& [key, text] : texts_) {
    const auto en = text.pages.find("en");
    if (en == text.pages.end()) continue;  // reported by the table test
    for (const auto& [language, pages] : text.pages) {
      EXPECT_EQ(pages.size(), en->second.size())
          << key.first << " " << key.second << ": " << language << " has another page count than en";
      for (std::size_t i = 0; i < pages.size() && i < en->second.size(); ++i) {
        const bool enHasSlot = en->second[i].find("{0}") != std::string::npos;
        const bool hasSlot = pages[i].find("{0}") != std::string::npos;
        EXPECT_EQ(hasSlot, enHasSlot) << key.first << " " << key.second << " page " << i + 1 << " in " << language;
        // Labels wrap by themselves; a hard line break would be miscounted in the label's height.
        EXPECT_EQ(pages[i].find('\n'), std::string::npos) << key.first << " " << key.second << " in " << language;
      }
    }
  }
}

TEST_F(ShippedGameText, TipIdsLeaveZeroForNoPreviousTip) {
  int tips = 0;
  for (const auto& [key, text] : texts_) {
    if (key.first != "Tip") continue;
    ++tips;
    EXPECT_GT(key.second, 0) << "tip id 0 would never be shown first";
  }
  EXPECT_GE(tips, 12);
}

TEST_F(ShippedGameText, NamedIdsAreTableRowsOfTheirGroupAndMeaning) {
  int declared = 0;
  const std::vector<NamedId> named = ReadNamedIds(ReadFile(SourcePath("content/TextIds.h")), declared);
  ASSERT_FALSE(named.empty()) << "no constants read from content/TextIds.h";
  EXPECT_EQ(static_cast<int>(named.size()), declared) << "a TextId constant is not written as Group(id, \"English\")";
  std::set<std::string> names;
  std::set<TextKey> keys;
  for (const NamedId& n : named) {
    EXPECT_TRUE(names.insert(n.name).second) << n.name << " is declared twice";
    // One text, one name: a second name for the same id is how two builders drift apart.
    EXPECT_TRUE(keys.insert({n.group, n.id}).second) << n.name << ": " << n.group << " " << n.id << " has another name too";
    const auto row = english_.find({n.group, n.id});
    ASSERT_TRUE(row != english_.end()) << n.name << ": " << n.group << " " << n.id << " is not in docs/text-ids.md";
    EXPECT_NE(row->second.find(n.english), std::string::npos)
        << n.name << ": " << n.group << " " << n.id << " reads \"" << row->second << "\", not \"" << n.english << "\"";
  }
}

TEST(TextIdConstants, CarryTheirGroupAndStandForTheirId) {
  // The file the test above reads is the one the builders compile.
  static_assert(content::text::kLeaveCaption.group == common::GameTextGroup::Button);
  static_assert(content::text::kExitEditorDialog.group == common::GameTextGroup::Dialog);
  const int leave = content::text::kLeaveCaption;
  EXPECT_EQ(leave, content::text::kLeaveCaption.id);
}

// Builders and parts name their text ids in content/TextIds.h; a number written where a part or a
// script field takes an id is a text nobody checks.
TEST(TextIdConstants, NoBuilderWritesABareId) {
  static const std::regex kBareId(
      R"re((TextId|textId|Caption|captionId)\s*=\s*[1-9]|constexpr int k\w*(Caption|Title|Label|Heading|Dialog|Text|Word|Tag)\s*=\s*[0-9])re");
  const std::filesystem::path root = SourcePath("content");
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    ++files;
    std::istringstream lines(ReadFile(entry.path().string()));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
      EXPECT_FALSE(std::regex_search(line, kBareId)) << entry.path().string() << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(files, 20) << "content/ not found at " << root;
}

}  // namespace
