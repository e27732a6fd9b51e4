// The replay script parser (--replay): any input is parsed without a crash, leak or undefined
// behaviour. A refused script adds nothing and its message names the line and stays short however
// long the line; an accepted one holds its events in frame order, each with the text its kind
// needs and no negative hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/ScriptedInput.h"

namespace {

bool NeedsText(engine::ScriptedInput::Kind kind) {
  using Kind = engine::ScriptedInput::Kind;
  return kind == Kind::Key || kind == Kind::Tap || kind == Kind::Drag || kind == Kind::DragTo;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  engine::ScriptedInput script;
  std::string error;
  if (!script.Parse(input, &error)) {
    if (!script.events().empty() || error.rfind("line ", 0) != 0) std::abort();
    // Two quoted parts of at most 200 characters each and the words around them.
    if (error.size() > 600) std::abort();
    return 0;
  }
  std::int64_t frame = 1;
  for (const engine::ScriptedInput::Event& e : script.events()) {
    if (e.frame < frame) std::abort();
    frame = e.frame;
    if (NeedsText(e.kind) == script.text(e).empty()) std::abort();
    if (e.hold < 0) std::abort();
  }
  return 0;
}
