// Receiver side of textual commands: scene scripts and dialogs interpret their own command words.
#pragma once

#include <string>
#include <vector>

namespace common {

class ICommandListener {
 public:
  /// Interprets one command; listeners lower-case `command` before they compare it.
  virtual void ReceiveCommand(const std::string& command, const std::vector<std::string>& args) = 0;

 protected:
  ~ICommandListener() = default;
};

}  // namespace common
