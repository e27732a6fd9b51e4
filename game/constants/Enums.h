// The enumerations of the game layer, with the stored names of those the progress file writes by
// name. Values are the stored numbers; never renumber them.
#pragma once

#include <array>
#include <string_view>

#include "common/constants/EnumNames.h"

namespace game {

enum class NodeType : int { Positive = 0, Negative = 1, Neutral = 2 };

/// Answer of the win check.
enum class CheckWinResponse : int { Win = 0, Collision = 1, EmptyConnection = 2 };

/// The hints a player can buy, in buying order.
enum class HintType : int { None = 0, Plane = 1, Lines = 2, Nodes = 3 };

/// The medal of a level; higher is better. Stored as the number.
enum class AccomplishmentLevel : int { None = 0, I = 1, II = 2, III = 3, IV = 4 };
/// True for a medal a level can be won with, I to IV. A stored number outside them (a hand-edited
/// or damaged file) is no medal: it is ignored as if absent, never applied.
constexpr bool IsMedal(int value) {
  return value >= static_cast<int>(AccomplishmentLevel::I) && value <= static_cast<int>(AccomplishmentLevel::IV);
}

/// The achievement counters of a profile; stored by name.
enum class AchievementType : int { Coin = 0, Medal = 1, Crown = 2, Cup = 3, Cat = 4 };

/// The kinds of camera background; stored by name.
enum class BackgroundType : int { Color = 0, Background = 1, RotationBackground = 2 };

}  // namespace game

namespace common {

template <>
struct EnumNames<game::NodeType> {
  static constexpr std::array<std::string_view, 3> names{"Positive", "Negative", "Neutral"};
};
static_assert(EnumNames<game::NodeType>::names.size() == static_cast<std::size_t>(game::NodeType::Neutral) + 1);

template <>
struct EnumNames<game::CheckWinResponse> {
  static constexpr std::array<std::string_view, 3> names{"Win", "Collision", "EmptyConnection"};
};
static_assert(EnumNames<game::CheckWinResponse>::names.size() == static_cast<std::size_t>(game::CheckWinResponse::EmptyConnection) + 1);

template <>
struct EnumNames<game::HintType> {
  static constexpr std::array<std::string_view, 4> names{"None", "Plane", "Lines", "Nodes"};
};
static_assert(EnumNames<game::HintType>::names.size() == static_cast<std::size_t>(game::HintType::Nodes) + 1);

template <>
struct EnumNames<game::AccomplishmentLevel> {
  static constexpr std::array<std::string_view, 5> names{"None", "I", "II", "III", "IV"};
};
static_assert(EnumNames<game::AccomplishmentLevel>::names.size() == static_cast<std::size_t>(game::AccomplishmentLevel::IV) + 1);

template <>
struct EnumNames<game::AchievementType> {
  static constexpr std::array<std::string_view, 5> names{"Coin", "Medal", "Crown", "Cup", "Cat"};
};
static_assert(EnumNames<game::AchievementType>::names.size() == static_cast<std::size_t>(game::AchievementType::Cat) + 1);

template <>
struct EnumNames<game::BackgroundType> {
  static constexpr std::array<std::string_view, 3> names{"Color", "Background", "RotationBackground"};
};
static_assert(EnumNames<game::BackgroundType>::names.size() == static_cast<std::size_t>(game::BackgroundType::RotationBackground) + 1);

}  // namespace common
