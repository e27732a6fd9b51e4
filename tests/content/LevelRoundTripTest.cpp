// A level's round trip through the real pieces and real files in a temporary folder: built in the
// editor scene by a replay that taps and drags by name (three light nodes joined into a triangle),
// exported, found valid by `levels validate`, and played to a win by the game binary with
// --level-file and a replay of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/components/COMP_TextLabel.h"
#include "common/constants/Enums.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "content/GameSceneFixture.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/platform/ScriptedInput.h"
#include "game/records/DTO_Level.h"
#include "game/scenes/SCRIPT_LevelEditor.h"
#include "game/shared/LevelFile.h"
#include "game/shared/Session.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevelEditor = static_cast<int>(common::GameScenes::SCN_LevelEditor);
// Frames between two gestures of a replay: a click and its command, or a drag and its settling.
constexpr int kStep = 40;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a command line; its standard output and error go to `log`.
int RunCommand(const std::string& command, const fs::path& log) {
  const int status = std::system((command + " >'" + log.string() + "' 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The lines of a replay script, `kStep` frames apart from `first` on.
std::string ReplayText(const std::vector<std::string>& lines, std::int64_t first) {
  std::string text;
  for (const std::string& line : lines) {
    text += std::to_string(first) + " " + line + "\n";
    first += kStep;
  }
  return text;
}

class LevelRoundTrip : public contenttest::GameSceneTest {
 protected:
  LevelRoundTrip() : GameSceneTest(DevLog::Off) {}
  void SetUp() override {
    GameSceneTest::SetUp();
    input = &Script();
    exports = fs::path(data.path()) / "exports";
    fs::create_directories(exports);
    game::Session::ExportFolder = exports.string();
  }

  engine::ScriptedInput* input = nullptr;
  fs::path exports;
};

TEST_F(LevelRoundTrip, ALevelBuiltInTheEditorIsValidAndPlaysToAWin) {
  const char* binary = std::getenv("POLYLINK_BINARY");
  ASSERT_NE(binary, nullptr);
  const fs::path levelsTool = fs::path(binary).parent_path() / "tools" / "levels" / "levels";
  ASSERT_TRUE(fs::exists(levelsTool)) << levelsTool << " is built with the game (target levels)";

  // Built in the editor: three light nodes dragged to the corners of a triangle and joined; the
  // lines pull them to the side's length exactly.
  ASSERT_TRUE(engine.LoadSceneNow(static_cast<int>(common::GameScenes::SCN_Game)));
  engine.Frame();
  ASSERT_TRUE(engine.LoadSceneNow(kLevelEditor));
  engine.Frame();
  std::string error;
  ASSERT_TRUE(input->Parse(ReplayText({"tap BTN_reset", "tap BTN_addblacknode", "dragto Node 1 -1 0 10", "tap BTN_addblacknode",
                                   "dragto Node 2 1 0 10", "tap BTN_addblacknode", "dragto Node 3 0 1.7 10", "tap Node 1",
                                   "tap Node 2", "dragto Node 1 -1 0 5", "tap Node 2", "tap BTN_getcode"},
                                  engine.time().frameCount + 1),
                           &error))
      << error;
  while (input->pending() > 0) engine.Frame();
  for (int i = 0; i < kStep; ++i) engine.Frame();
  ASSERT_FALSE(input->failed()) << input->error();
  const auto* script = engine.activeScene()->FindObjectOfType<game::SCRIPT_LevelEditor>();
  ASSERT_NE(script, nullptr);
  const std::string status = script->LBL_Status->text();

  std::vector<fs::path> written;
  for (const auto& entry : fs::directory_iterator(exports / "xml")) written.push_back(entry.path());
  ASSERT_EQ(written.size(), 1u) << status;
  const fs::path levelFile = written.front();
  EXPECT_TRUE(fs::exists(exports / "SVG" / (levelFile.stem().string() + ".svg")));
  const std::string findings =
      common::Methods::GetText(common::GameTextGroup::Label, script->FindingsTextId, common::Session::GameLanguage).front();
  EXPECT_EQ(status.find(findings), std::string::npos) << "the checks found nothing: " << status;

  // Valid for the level tool, as a level on its own.
  const fs::path validateLog = fs::path(data.path()) / "validate.log";
  EXPECT_EQ(RunCommand("'" + levelsTool.string() + "' validate '" + levelFile.string() + "'", validateLog), 0) << ReadAll(validateLog);

  // Played: the nodes start where the file puts them; a drag on the spot selects one.
  std::string why;
  const std::optional<game::DTO_Level> level = game::LevelFile::ReadLevelFile(levelFile.string(), why);
  ASSERT_TRUE(level.has_value()) << why;
  ASSERT_EQ(level->Nodes.size(), 3u);
  // A first play opens the tutorial over the board.
  std::vector<std::string> play{"tap TutorialDialog/Close"};
  const auto select = [&](std::size_t i) {
    const game::DTO_Node& n = level->Nodes[i];
    play.push_back("dragto Node " + std::to_string(n.id) + " " + std::to_string(n.PosX) + " " + std::to_string(n.PosY) + " 5");
  };
  const auto join = [&](std::size_t i) { play.push_back("tap Node " + std::to_string(level->Nodes[i].id)); };
  select(0);
  join(1);
  join(2);
  select(1);
  join(2);
  play.push_back("tap BTN_CheckWin");
  const fs::path replay = fs::path(data.path()) / "play.replay";
  std::ofstream(replay) << ReplayText(play, 120) << ReplayText({"quit"}, 120 + kStep * static_cast<std::int64_t>(play.size() + 3));
  const fs::path playLog = fs::path(data.path()) / "play.log";
  const int played = RunCommand("'" + std::string(binary) + "' --headless --dev-log --data-dir '" + (fs::path(data.path()) / "player").string() +
                             "' --level-file '" + levelFile.string() + "' --replay '" + replay.string() + "'",
                         playLog);
  const std::string log = ReadAll(playLog);
  EXPECT_EQ(played, 0) << log;
  EXPECT_NE(log.find("Loaded SCN_PlayLevel (build index 3)"), std::string::npos) << log;
  EXPECT_NE(log.find("Loaded SCN_LevelCompletion (build index 4)"), std::string::npos) << "the level was won:\n" << log;
}

}  // namespace
