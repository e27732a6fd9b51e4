// Names of enumeration values as the data files and logs write them. Each enumeration that is
// stored by name specialises EnumNames with one name per value, in value order, from 0.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace common {

/// Specialise with `static constexpr std::array<std::string_view, N> names` (value order).
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

/// The stored name of a value; empty for a value outside the enumeration.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  const auto i = static_cast<std::underlying_type_t<E>>(value);
  constexpr auto& names = EnumNames<E>::names;
  if (i < 0 || static_cast<std::size_t>(i) >= names.size()) return {};
  return names[static_cast<std::size_t>(i)];
}

/// The value of an exact name (case included); nothing for any other text, numbers included.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  constexpr auto& names = EnumNames<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace common
