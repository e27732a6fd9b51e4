// Hints and the medal: buying a hint caps the medal the attempt can still earn, a bought hint can
// be shown and hidden at will, and the six hint buttons follow the attempt's medal.
#include <array>
#include <optional>
#include <string>

#include "common/components/COMP_Button.h"
#include "common/helpers/XMLHelper.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_Polygon.h"
#include "game/scenes/SCRIPT_PlayLevel.h"
#include "game/shared/Session.h"

namespace game {

namespace {

enum class Shown { Hidden, ShownDisabled, Enabled };
enum class Face { Keep, Locked, Unlocked };

struct BuyLook {
  Shown shown;
  Face face;
};

/// How the buy buttons I to III and the show buttons I to III look at one medal.
struct HintButtonsRow {
  std::array<BuyLook, 3> buy;
  std::array<Shown, 3> show;
};

constexpr Shown H = Shown::Hidden;
constexpr Shown D = Shown::ShownDisabled;
constexpr Shown E = Shown::Enabled;

// Hints are bought in order: only the next one is for sale, and every bought one can be shown.
constexpr std::array<HintButtonsRow, 5> kHintButtons{{
    /* IV */ {{{{E, Face::Unlocked}, {D, Face::Locked}, {D, Face::Locked}}}, {H, H, H}},
    /* III */ {{{{H, Face::Keep}, {E, Face::Unlocked}, {D, Face::Locked}}}, {E, H, H}},
    /* II */ {{{{H, Face::Keep}, {H, Face::Keep}, {E, Face::Unlocked}}}, {E, E, H}},
    /* I */ {{{{H, Face::Keep}, {H, Face::Keep}, {H, Face::Keep}}}, {E, E, E}},
    /* None or out of range */ {{{{H, Face::Locked}, {H, Face::Locked}, {H, Face::Locked}}}, {D, D, D}},
}};

const HintButtonsRow& RowFor(AccomplishmentLevel level) {
  switch (level) {
    case AccomplishmentLevel::IV: return kHintButtons[0];
    case AccomplishmentLevel::III: return kHintButtons[1];
    case AccomplishmentLevel::II: return kHintButtons[2];
    case AccomplishmentLevel::I: return kHintButtons[3];
    default: return kHintButtons[4];
  }
}

/// A hint type by its exact name ("Plane") or by its number ("1"); a number outside the
/// enumeration is kept as it is, for the caller to refuse.
std::optional<int> ParseHintType(const std::vector<std::string>& args) {
  if (args.size() != 1) return std::nullopt;
  if (const std::optional<HintType> named = common::EnumFromName<HintType>(args.front())) {
    return static_cast<int>(*named);
  }
  return common::XMLHelper::ParseInt(args.front());
}

bool IsHintType(int value) { return value >= static_cast<int>(HintType::None) && value <= static_cast<int>(HintType::Nodes); }

}  // namespace

void SCRIPT_PlayLevel::SetAccomplishmentLevel(AccomplishmentLevel accomplishmentLevel) {
  if (static_cast<int>(accomplishmentLevel) < static_cast<int>(Session::LevelAccomplishment)) {
    Session::LevelAccomplishment = accomplishmentLevel;
  }
}

void SCRIPT_PlayLevel::DoBuyHint(const std::vector<std::string>& args) {
  const std::optional<int> parsed = ParseHintType(args);
  if (!parsed || !IsHintType(*parsed)) return;
  const auto hintType = static_cast<HintType>(*parsed);
  switch (hintType) {
    case HintType::Plane: SetAccomplishmentLevel(AccomplishmentLevel::III); break;
    case HintType::Lines: SetAccomplishmentLevel(AccomplishmentLevel::II); break;
    case HintType::Nodes: SetAccomplishmentLevel(AccomplishmentLevel::I); break;
    case HintType::None: break;
  }
  // A hint is hidden until bought, so the toggle shows it.
  ToggleHint(hintType);
}

void SCRIPT_PlayLevel::DoToggleHint(const std::vector<std::string>& args) {
  const std::optional<int> parsed = ParseHintType(args);
  if (!parsed || !IsHintType(*parsed)) return;
  ToggleHint(static_cast<HintType>(*parsed));
}

void SCRIPT_PlayLevel::ToggleHint(HintType hintType) {
  GCOMP_Polygon* polygon = HintPolygon.get();
  switch (hintType) {
    case HintType::Plane:
      _showPolygonPlane = !_showPolygonPlane;
      if (polygon != nullptr) polygon->ShowPlane(_showPolygonPlane);
      break;
    case HintType::Lines:
      _showPolygonLines = !_showPolygonLines;
      if (polygon != nullptr) polygon->ShowLines(_showPolygonLines);
      break;
    case HintType::Nodes:
      _showPolygonNodes = !_showPolygonNodes;
      if (polygon != nullptr) polygon->ShowNodes(_showPolygonNodes);
      break;
    case HintType::None: break;
  }
}

void SCRIPT_PlayLevel::RefreshHintButtons() {
  const HintButtonsRow& row = RowFor(Session::LevelAccomplishment);
  auto apply = [this](common::COMP_Button* button, Shown shown) {
    if (button == nullptr) return;
    if (shown == Shown::Enabled) {
      EnableButton(button);
    } else {
      DisableButton(button, shown == Shown::ShownDisabled);
    }
  };
  const std::array<common::COMP_Button*, 3> buy{BTN_BuyHintI.get(), BTN_BuyHintII.get(), BTN_BuyHintIII.get()};
  const std::array<common::COMP_Button*, 3> show{BTN_ShowHintI.get(), BTN_ShowHintII.get(), BTN_ShowHintIII.get()};
  for (std::size_t i = 0; i < 3; ++i) {
    apply(buy[i], row.buy[i].shown);
    if (buy[i] != nullptr && row.buy[i].face != Face::Keep) {
      buy[i]->SetFace(row.buy[i].face == Face::Locked ? BuyHintLocked : BuyHintUnlocked);
    }
    apply(show[i], row.show[i]);
  }
}

AccomplishmentLevel SCRIPT_PlayLevel::GetLevelAccomplishment(int chapterId, int levelId,
                                                             const std::vector<DTO_Accomplishment>& accomplishments,
                                                             const std::optional<std::string>& ownLevel) {
  for (const DTO_Accomplishment& record : accomplishments) {
    if (record.ChapterId != chapterId || record.PolygonId != ownLevel) continue;
    if (!ownLevel && record.LevelId != levelId) continue;
    if (IsMedal(record.AccomplishmentLevel)) return static_cast<AccomplishmentLevel>(record.AccomplishmentLevel);
    // As if the level had never been won: a medal 0 would otherwise hide every hint button of the
    // replay, and the next win would count as a first one (a second cup).
    engine::DebugLog("(SCRIPT_PlayLevel) The medal " + std::to_string(record.AccomplishmentLevel) + " stored for chapter " +
                     std::to_string(chapterId) + ", level " + std::to_string(levelId) + " is none of I to IV; it is ignored.");
  }
  return AccomplishmentLevel::None;
}

void SCRIPT_PlayLevel::SetMedalDisplay(AccomplishmentLevel accomplishmentLevel) {
  const int level = static_cast<int>(accomplishmentLevel);
  // I to IV draw that many medals; None and any stray number draw none.
  const int drawn = level >= static_cast<int>(AccomplishmentLevel::I) && level <= static_cast<int>(AccomplishmentLevel::IV) ? level : 0;
  const std::array<engine::SpriteRenderer*, 4> medals{LevelMedalA.get(), LevelMedalB.get(), LevelMedalC.get(),
                                                      LevelMedalD.get()};
  for (int i = 0; i < 4; ++i) {
    if (engine::SpriteRenderer* medal = medals[static_cast<std::size_t>(i)]) medal->SetEnabled(i < drawn);
  }
}

}  // namespace game
