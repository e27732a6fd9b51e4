// UTF-8 walking for text measuring and drawing: one code point at a time, never reading past the
// end; malformed bytes become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

/// The code point starting at `index`; moves `index` past it. `index` must be < text.size().
char32_t NextCodepoint(std::string_view text, std::size_t& index);
/// Every code point of the text.
std::u32string DecodeUtf8(std::string_view text);
/// Appends the UTF-8 form of `cp` (invalid values append U+FFFD).
void AppendUtf8(char32_t cp, std::string& out);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
