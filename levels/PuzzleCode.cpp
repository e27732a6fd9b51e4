/*
 * Converts puzzle codes and calendar dates to and from text, and makes the codes for daily and
 * fresh puzzles. A code carries a size, a generator version and a seed written as five base-32
 * characters, so ToString and Parse must agree on digit order and alphabet. Both parsers return
 * nothing on bad input and put a sentence for the player in why.
 */
#include "levels/PuzzleCode.h"

#include <cstdio>

namespace levels {

namespace {

// A character's position is its value, so reordering the string would change the meaning of
// existing codes. I, L, O and U are left out.
constexpr const char* kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Five characters of 5 bits each hold 25 bits, or 33554432 different seeds.
constexpr int kSeedCharacters = 5;
// The daily puzzle is medium sized: big enough to be a day's puzzle, small enough for a bus ride.
constexpr PuzzleSize kDailySize = PuzzleSize::Medium;

// The value of a base-32 character, with Crockford's readings of the letters people confuse.
int DigitValue(char c) {
  // Folding to capitals comes first, so that 'o', 'i' and 'l' reach the replacements below. 'U'
  // has no reading and gives -1.
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  for (int i = 0; i < 32; ++i) {
    if (kDigits[i] == c) return i;
  }
  return -1;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table.
int DaysIn(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && Leap(year) ? 29 : kDays[month - 1];
}

constexpr const char* kForm = "a puzzle code is a size (S, M or L), the generator version, a dash and five letters or digits, "
                              "for example M1-4F2K9";

}  // namespace

std::optional<PuzzleDate> PuzzleDate::Parse(const std::string& text, std::string& why) {
  PuzzleDate date;
  // The length is tested first, so the fixed positions exist when they are read.
  const bool form = text.size() == 10 && text[4] == '-' && text[7] == '-';
  bool digits = form;
  for (size_t i = 0; i < text.size() && digits; ++i) {
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) digits = false;
  }
  if (!digits) {
    why = "'" + text + "' is not a date of the form YYYY-MM-DD";
    return std::nullopt;
  }
  // The checks above leave only short runs of digits, so stoi cannot throw here.
  date.year = std::stoi(text.substr(0, 4));
  date.month = std::stoi(text.substr(5, 2));
  date.day = std::stoi(text.substr(8, 2));
  // The order matters: DaysIn is reached only with a valid month. It refuses 2025-02-29 but
  // accepts 2024-02-29.
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > DaysIn(date.year, date.month)) {
    why = "'" + text + "' is not a day of the calendar";
    return std::nullopt;
  }
  return date;
}

std::string PuzzleDate::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  return buf;
}

std::string PuzzleCode::ToString() const {
  std::string code(1, PuzzleSizeLetter(size));
  code += std::to_string(version) + "-";
  // Highest 5 bits first. Seed 33 is 1 * 32 + 1 and becomes "00011"; bits above the 25th would be
  // lost.
  for (int i = kSeedCharacters - 1; i >= 0; --i) code += kDigits[(seed >> (5 * i)) & 31u];
  return code;
}

std::optional<PuzzleCode> PuzzleCode::Parse(const std::string& raw, std::string& why) {
  const std::string text = Trim(raw);
  if (text.empty()) {
    why = "the code is empty: " + std::string(kForm);
    return std::nullopt;
  }
  PuzzleCode code;
  const std::optional<PuzzleSize> size = PuzzleSizeOfLetter(text[0]);
  if (!size) {
    why = "'" + text + "' does not start with a puzzle size (S, M or L): " + kForm;
    return std::nullopt;
  }
  code.size = *size;
  size_t at = 1;
  // Reading stops once the number reaches 1000, so it cannot overflow. With "M12345-" it stops at
  // 1234, and the 5 then fails the dash test.
  int version = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && version < 1000) version = version * 10 + (text[at++] - '0');
  if (at == 1) {
    why = "'" + text + "' has no generator version after its size: " + kForm;
    return std::nullopt;
  }
  if (at >= text.size() || text[at] != '-') {
    why = "'" + text + "' has no dash after its size and version: " + kForm;
    return std::nullopt;
  }
  const std::string seed = text.substr(at + 1);
  if (seed.size() != kSeedCharacters) {
    why = "'" + text + "' has " + std::to_string(seed.size()) + " characters after the dash, not five: " + kForm;
    return std::nullopt;
  }
  for (const char c : seed) {
    const int value = DigitValue(c);
    if (value < 0) {
      why = "'" + text + "' holds '" + std::string(1, c) + "', which is no letter or digit of a puzzle code";
      return std::nullopt;
    }
    // The reverse of ToString: each character moves the earlier ones up by 5 bits, so "4F2K9"
    // gives 4688489.
    code.seed = code.seed << 5 | static_cast<std::uint32_t>(value);
  }
  // Last, so that a code of a newer game is told as that, not as a typing fault.
  if (version != kPuzzleGeneratorVersion) {
    why = "'" + text + "' was made by puzzle generator version " + std::to_string(version) +
          "; this game makes version " + std::to_string(kPuzzleGeneratorVersion) +
          " puzzles and would make a different puzzle from it";
    return std::nullopt;
  }
  // The returned code always has the current generator version, since others were turned away
  // above.
  code.version = version;
  return code;
}

// Only the date goes in, so players with the same generator get the same puzzle on a day. Changing
// the constant or the daily size changes the puzzle of every date.
PuzzleCode PuzzleCode::Daily(const PuzzleDate& date) {
  // The date's number stirred, so that one day's puzzle tells nothing of the next day's.
  PuzzleRandom stir(0x6461696C79ull ^ static_cast<std::uint64_t>(date.Number()));
  return {kDailySize, static_cast<std::uint32_t>(stir.Next() % PuzzleGenerator::kSeedLimit), kPuzzleGeneratorVersion};
}

// The caller supplies the randomness; the remainder brings it below the seed limit, and equal bits
// give equal codes.
PuzzleCode PuzzleCode::Fresh(PuzzleSize size, std::uint64_t bits) {
  return {size, static_cast<std::uint32_t>(bits % PuzzleGenerator::kSeedLimit), kPuzzleGeneratorVersion};
}

}  // namespace levels
