// A headless editor board: the game's board with the editor tool and the editor's scene script on
// it, two dropdowns with one caption each, the template level of the game data and the shipped game
// text in the session, and a fixed clock for the polygon id (15 July 2018, 14:30:05).
#pragma once

#include <ctime>
#include <string>

#include "common/components/COMP_Dropdown.h"
#include "common/devtools/DEV_Log.h"
#include "game/components/GCOMP_LevelEditor.h"
#include "game/scenes/SCRIPT_LevelEditor.h"
#include "game/shared/PersistentData.h"
#include "tests/game/BoardFixture.h"

namespace editortest {

using game::GCOMP_Node;
using game::NodeType;

inline std::tm FixedClock() {
  std::tm t{};
  t.tm_year = 2018 - 1900;
  t.tm_mon = 6;
  t.tm_mday = 15;
  t.tm_hour = 14;
  t.tm_min = 30;
  t.tm_sec = 5;
  return t;
}

class LevelEditorFixture : public boardtest::BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    // The editor's template: chapter 1000, level 1, without nodes.
    game::DTO_Level templateLevel;
    templateLevel.id = 1;
    game::DTO_Chapter tools;
    tools.id = 1000;
    tools.Levels.push_back(templateLevel);
    game::DTO_Game game;
    game.Chapters.push_back(tools);
    game::Session::DTO_GameFromXML = game;
    // The status line speaks the game text.
    ASSERT_TRUE(game::PersistentData::LoadGameText(engine));
  }
  void TearDown() override {
    common::DEV_Log::Enabled = false;
    BoardFixture::TearDown();
  }

  void BuildExtras(engine::Scene& s) override {
    editor = s.CreateObject("LevelEditor")->AddComponent<game::GCOMP_LevelEditor>();
    editor->LevelController = board;
    editor->LocalClock = FixedClock;
    script = s.CreateObject("SCN_LevelEditor")->AddComponent<game::SCRIPT_LevelEditor>();
    script->LevelEditor = editor;
    angles = s.CreateObject("DDL_Angle")->AddComponent<common::COMP_Dropdown>();
    angles->Options = {"Angle: 60"};
    lengths = s.CreateObject("DDL_Length")->AddComponent<common::COMP_Dropdown>();
    lengths->Options = {"2"};
    script->DDL_Angle = angles;
    script->DDL_Length = lengths;
  }

  /// A node of the editor placed at (x, y) at once.
  GCOMP_Node* AddAt(NodeType type, float x, float y) {
    GCOMP_Node* node = editor->AddNode(type);
    node->PlaceAt(engine::Vec2(x, y));
    return node;
  }

  game::GCOMP_LevelEditor* editor = nullptr;
  game::SCRIPT_LevelEditor* script = nullptr;
  common::COMP_Dropdown* angles = nullptr;
  common::COMP_Dropdown* lengths = nullptr;
};

}  // namespace editortest
