// Sender side of textual commands: buttons, cards and dialogs name a listener and a command word.
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"

namespace common {

class ABS_GameObjectBase;

class ICommandSender {
 public:
  /// Delivers at once, on the caller's stack; an absent or destroyed listener swallows the command.
  virtual void SendCommand(engine::Ref<ABS_GameObjectBase> listener, const std::string& command,
                           const std::vector<std::string>& arguments) = 0;

 protected:
  ~ICommandSender() = default;
};

}  // namespace common
