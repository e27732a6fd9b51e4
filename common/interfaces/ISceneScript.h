// The script of one scene; the scene controller sets it up once when the scene is set up.
#pragma once

namespace common {

class ISceneScript {
 public:
  /// Prepares the scene; true on success. Called once.
  virtual bool Setup() = 0;

 protected:
  ~ISceneScript() = default;
};

}  // namespace common
