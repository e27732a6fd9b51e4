// A level built by the real board with the game's own node and line templates, placed at its stored
// positions and joined by its stored connections, must pass the win check and stay at rest. Used
// for the shipped levels and for generated puzzles.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/parts/Board.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "game/records/DTO_Level.h"

namespace support {

inline game::GCOMP_LevelController* BuildBoard(engine::Engine& engine) {
  game::GCOMP_LevelController* board = nullptr;
  engine.LoadSceneNow("board", [&board](engine::Scene& s) {
    auto* camera = s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->transform().SetPosition(engine::Vec3(0.0f, 0.0f, -10.0f));
    board = content::AddBoard(s, {.camera = camera}).controller;
  });
  return board;
}

/// Plays the level's stored solution on a fresh board; failures are the caller's test's.
inline void ExpectStoredSolutionWins(engine::Engine& engine, const game::DTO_Level& level) {
  game::GCOMP_LevelController* board = BuildBoard(engine);
  ASSERT_NE(board, nullptr);
  board->StartLevel(&level, nullptr, false);
  engine.Frame();  // the stack breaks apart

  for (const auto& record : level.Nodes) {
    game::GCOMP_Node* node = board->FindNode(record.id);
    ASSERT_NE(node, nullptr);
    node->PlaceAt(engine::Vec2(record.PosX, record.PosY));
    node->Body()->SetVelocity(engine::Vec2(0.0f));
  }
  for (const auto& record : level.Nodes) {
    for (int other : record.NormalConnections) {
      if (other < record.id) continue;  // each pair once; the other record lists it too
      EXPECT_TRUE(board->ConnectNodes(board->FindNode(record.id), board->FindNode(other), false))
          << record.id << "-" << other;
    }
  }
  EXPECT_EQ(board->ConnectionsAvailableInLevel(), 0);

  // The watch tests one line per frame; the pass that began with the lines still unpositioned
  // is followed by one over the settled figure: run both.
  const int frames = 2 * (static_cast<int>(board->ConnectionLines().size()) + 1) + 5;
  for (int i = 0; i < frames; ++i) engine.Frame();
  EXPECT_EQ(board->CheckWin(), game::CheckWinResponse::Win);
  // Without lines no watch runs, and the flag keeps its starting value.
  if (!board->ConnectionLines().empty()) {
    EXPECT_FALSE(board->HasProblemLine());
  }

  // The solution is at rest: rigid lines of the right length hold every node where it was put.
  for (const auto& record : level.Nodes) {
    const engine::Vec3 p = board->FindNode(record.id)->transform().position();
    EXPECT_NEAR(p.x, record.PosX, 0.01f) << "node " << record.id;
    EXPECT_NEAR(p.y, record.PosY, 0.01f) << "node " << record.id;
  }
}

}  // namespace support
