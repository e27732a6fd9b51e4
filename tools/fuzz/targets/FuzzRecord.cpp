// One libFuzzer target per record type (FUZZ_RECORD, read under the root element FUZZ_ROOT): any
// input is read without a crash, leak or undefined behaviour, and whatever reads writes a document
// that reads back and writes the very same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/helpers/XMLHelper.h"
#include "common/records/DTO_GameText.h"
#include "game/records/DTO_Game.h"
#include "game/records/DTO_Progress.h"

using Record = FUZZ_RECORD;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto record = common::XMLHelper::FromXml<Record>(input, FUZZ_ROOT);
  if (!record) return 0;
  const auto first = common::XMLHelper::ToXml(*record, FUZZ_ROOT);
  if (!first) std::abort();
  const auto again = common::XMLHelper::FromXml<Record>(*first, FUZZ_ROOT);
  if (!again) std::abort();
  const auto second = common::XMLHelper::ToXml(*again, FUZZ_ROOT);
  if (!second || *second != *first) std::abort();
  return 0;
}
