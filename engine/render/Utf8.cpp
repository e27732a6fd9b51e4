/*
 * Converts between UTF-8 bytes and code points, with NextCodepoint and AppendUtf8 doing the work
 * for the whole-string functions. Bad input never stops a conversion: it turns into U+FFFD and the
 * walk goes on.
 */
#include "engine/render/Utf8.h"

namespace engine {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }
}  // namespace

char32_t NextCodepoint(std::string_view text, std::size_t& index) {
  const auto lead = static_cast<unsigned char>(text[index]);
  ++index;
  if (lead < 0x80u) return lead;
  int extra = 0;
  char32_t cp = 0;
  // Smallest value that needs this length; C0 80 decodes to 0, below 0x80, and is rejected as
  // overlong.
  char32_t min = 0;
  if ((lead & 0xE0u) == 0xC0u) {
    extra = 1;
    cp = lead & 0x1Fu;
    min = 0x80;
  } else if ((lead & 0xF0u) == 0xE0u) {
    extra = 2;
    cp = lead & 0x0Fu;
    min = 0x800;
  } else if ((lead & 0xF8u) == 0xF0u) {
    extra = 3;
    cp = lead & 0x07u;
    min = 0x10000;
  } else {
    return kReplacementCharacter;
  }
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks the sequence is not consumed, so the next call starts on it: E2 41
    // yields U+FFFD, then 'A'.
    if (index >= text.size() || !IsContinuation(static_cast<unsigned char>(text[index]))) return kReplacementCharacter;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (static_cast<unsigned char>(text[index]) & 0x3Fu);
    ++index;
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacementCharacter;
  return cp;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Each code point consumes at least one byte, so this is room enough.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) out.push_back(NextCodepoint(text, i));
  return out;
}

void AppendUtf8(char32_t cp, std::string& out) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  // A lower bound only; characters outside ASCII take two to four bytes and may make the string
  // grow.
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(c, out);
  return out;
}

}  // namespace engine
