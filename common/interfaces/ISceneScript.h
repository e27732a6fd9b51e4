// The script of one scene; the scene controller sets it up once when the scene is set up, and hands
// it Esc when no dialog of the scene is open.
#pragma once

namespace common {

class ISceneScript {
 public:
  /// Prepares the scene; true on success. Called once.
  virtual bool Setup() = 0;
  /// Esc with no dialog open: the scene's way back or out (back, the exit dialog, quitting). Does
  /// nothing unless the scene has one.
  virtual void OnEscape() {}

 protected:
  ~ISceneScript() = default;
};

}  // namespace common
