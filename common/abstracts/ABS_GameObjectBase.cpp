/*
 * Delivers text commands from one scripted object to another, either by a direct call or through a
 * routine that waits and then makes that same call. The sender keeps a single handle for the
 * delayed form, so a new delayed command cancels the one still waiting.
 */
#include "common/abstracts/ABS_GameObjectBase.h"

#include <utility>

#include "common/devtools/DEV_Log.h"
#include "engine/GameObject.h"

namespace common {

void ABS_GameObjectBase::SendCommand(engine::Ref<ABS_GameObjectBase> listener, const std::string& command,
                                     const std::vector<std::string>& arguments) {
  if (ABS_GameObjectBase* target = listener.get()) target->ReceiveCommand(command, arguments);
}

void ABS_GameObjectBase::SendCommand(engine::Ref<ABS_GameObjectBase> listener, std::string command,
                                     std::vector<std::string> arguments, float delay) {
  // Stopping first keeps the old command from arriving as well: if a second one is sent 0.2 s into
  // a 0.5 s delay, only the second is delivered, 0.5 s after its own call.
  StopRoutine(_delayMessageRoutine);
  _delayMessageRoutine = StartRoutine(DelayMessage(std::move(listener), std::move(command), std::move(arguments), delay));
}

// The parameters are taken by value because the routine outlives the call that started it;
// references to the caller's strings could dangle after the wait.
engine::Routine ABS_GameObjectBase::DelayMessage(engine::Ref<ABS_GameObjectBase> listener, std::string command,
                                                 std::vector<std::string> arguments, float delay) {
  co_await engine::WaitSeconds{delay};
  // Three arguments select the immediate overload. The listener is resolved only now, so one
  // destroyed during the wait is skipped.
  SendCommand(listener, command, arguments);
}

void ABS_GameObjectBase::ReceiveCommand(const std::string& /*command*/, const std::vector<std::string>& /*args*/) {
  DEV_Log::Log("ABS_GameObjectBase: Warning - ReceiveCommand not overriden by child class.");
}

std::string ABS_GameObjectBase::ToLowerCommand(std::string_view command) {
  std::string lower(command);
  for (char& c : lower) {
    // Changes only the bytes A to Z, whatever the locale; other bytes pass through unchanged.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

void ABS_GameObjectBase::LogNotExpectedCommand(std::string_view command) const {
  if (!DEV_Log::active()) return;
  std::string line = gameObject().name();
  line.append(" - [").append(command).append("] Is not an expected command.");
  DEV_Log::Log(line);
}

}  // namespace common
