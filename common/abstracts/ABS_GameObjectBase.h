// Base of every scripted component: textual commands to other scripted objects, sent at once or
// after a delay (so a click sound can finish before its command takes effect).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/interfaces/ICommandSender.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace common {

class ABS_GameObjectBase : public engine::Behaviour, public ICommandSender {
 public:
  /// Immediate delivery: `listener.ReceiveCommand` runs before this returns. The sender is not
  /// passed on. Nothing happens when the listener is absent or destroyed.
  void SendCommand(engine::Ref<ABS_GameObjectBase> listener, const std::string& command,
                   const std::vector<std::string>& arguments) final;
  /// Delayed delivery after `delay` seconds of game time (0 means the next frame; never within
  /// this call). Replaces this sender's pending delayed command, if any. The pending command lives
  /// with the sender: deactivating or destroying the sender's object loses it.
  void SendCommand(engine::Ref<ABS_GameObjectBase> listener, std::string command, std::vector<std::string> arguments,
                   float delay);

  /// Listener classes replace this; the base only warns in the development log.
  virtual void ReceiveCommand(const std::string& command, const std::vector<std::string>& args);

  /// The delayed delivery started last (it may have finished already); empty before the first.
  engine::RoutineHandle delayMessageRoutine() const { return _delayMessageRoutine; }

 protected:
  /// Commands compare in lower case; the words are ASCII.
  static std::string ToLowerCommand(std::string_view command);
  /// "{object name} - [{command as received}] Is not an expected command." in the development log.
  void LogNotExpectedCommand(std::string_view command) const;

 private:
  engine::Routine DelayMessage(engine::Ref<ABS_GameObjectBase> listener, std::string command,
                               std::vector<std::string> arguments, float delay);

  engine::RoutineHandle _delayMessageRoutine;
};

}  // namespace common
