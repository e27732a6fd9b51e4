// The keys of the board history, the same in the play scene and the editor: Ctrl+Z undoes, Ctrl+Y
// and Ctrl+Shift+Z redo.
#pragma once

#include "engine/Input.h"

namespace game {

enum class HistoryKey { None, Undo, Redo };

/// Which history key, if any, was pressed this frame.
inline HistoryKey HistoryKeyPressed(const engine::Input& keys) {
  using engine::KeyMod;
  if (keys.KeyPressed("z", KeyMod::Ctrl)) return HistoryKey::Undo;
  if (keys.KeyPressed("y", KeyMod::Ctrl) || keys.KeyPressed("z", KeyMod::Ctrl | KeyMod::Shift)) return HistoryKey::Redo;
  return HistoryKey::None;
}

/// The scene command of a history key pressed this frame ("undo", "redo"), or nullptr.
inline const char* HistoryCommandPressed(const engine::Input& keys) {
  switch (HistoryKeyPressed(keys)) {
    case HistoryKey::Undo: return "undo";
    case HistoryKey::Redo: return "redo";
    case HistoryKey::None: break;
  }
  return nullptr;
}

}  // namespace game
