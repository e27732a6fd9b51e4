/*
 * Stacks text meshes downwards from one origin and has an animation component carry the whole
 * column up the screen. Setup fills the column once; LayOutForScreen then derives the start
 * position and the speed from the camera's view and the finished height, so it has to follow the
 * last Append. Play hands the stored speed and duration to the mover. Relayout repeats the
 * screen-dependent part, but puts the column back where it was while the mover's routine still
 * runs.
 */
#include "common/components/COMP_CreditsRoll.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "common/behaviours/BEH_SimpleAnimation.h"
#include "common/devtools/DEV_Log.h"
#include "common/helpers/RecursiveHelper.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "engine/GameObject.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"

namespace common {

namespace {
std::string_view Trim(std::string_view s) {
  constexpr std::string_view ws = " \t\r\n\f\v";
  const auto b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  // For " ab " b is 1 and the last non-blank index 2, which gives a length of 2.
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// The shortest text that reads back as the same float.
std::string FormatFloat(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  // to_chars writes no terminator, so the string is cut at the end pointer it returns.
  return std::string(buffer, result.ptr);
}

// Each piece trimmed and ended by a line break.
std::string RecipientLines(std::string_view recipients, char separator) {
  std::string lines;
  std::size_t begin = 0;
  for (;;) {
    // "A| B" becomes "A\nB\n"; an empty list still gives one line break, and a trailing separator
    // adds an empty line.
    const std::size_t end = recipients.find(separator, begin);
    lines.append(Trim(recipients.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin)));
    lines.push_back('\n');
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return lines;
}
}  // namespace

bool COMP_CreditsRoll::Setup() {
  if (!_isSetup) {
    _simpleAnimationNotNull = static_cast<bool>(SimpleAnimation);
    const Language language = Session::GameLanguage;
    const TextLook title{TitleColor, TitleFontStyle, TitleCharacterSize, TitleLineSpacing};
    const TextLook recipient{RecipientColor, RecipientFontStyle, RecipientCharacterSize, RecipientLineSpacing};
    // Titles and recipients are paired by index; surplus entries of the longer list are ignored.
    const std::size_t credits = std::min(TitleTextId.size(), Recipient.size());
    for (std::size_t i = 0; i < credits; ++i) {
      const std::string titleText = Methods::GetText(TitleTextGroup, TitleTextId[i], language).front();
      const std::string recipients = RecipientLines(Recipient[i], RecipientSeparator);
      engine::TextMesh* titleMesh = AddText("Title:" + titleText, titleText, title);
      engine::TextMesh* recipientMesh = AddText("Recipient:" + recipients, recipients, recipient);
      Append(*titleMesh, TitleBottomMargin);
      Append(*recipientMesh, CreditSeparation);
    }
    if (ClosingLineTextId >= 0) {
      const std::string closing = Methods::GetText(TitleTextGroup, ClosingLineTextId, language).front();
      const TextLook look{ClosingLineColor, ClosingLineFontStyle, ClosingLineCharacterSize, ClosingLineLineSpacing};
      // No gap follows the last text, so the height that sets the roll speed ends with it.
      Append(*AddText("Closing Line:" + closing, closing, look), 0.0f);
    }

    LayOutForScreen();
    _isSetup = true;
  }
  if (AutoStart) Play();
  return _isSetup;
}

void COMP_CreditsRoll::LayOutForScreen() {
  // Without a camera the last known screen size stays in use, which is zero at first.
  if (const engine::Camera* camera = InputCamera().get()) {
    const float h = camera->orthographicSize();
    _screenSize = engine::Vec2(h * camera->aspect() * 2.0f, h * 2.0f);
  }
  // The column's top-left corner starts on the bottom edge of the view, LeftMargin in from the
  // left edge.
  transform().SetLocalPosition(engine::Vec3(LeftMargin - _screenSize.x * 0.5f, -_screenSize.y * 0.5f, 0.0f));
  // The column travels the screen height plus its own height: a screen of 10 and a column of 30 in
  // 20 seconds need 2 units per second. A duration of 0 or less gives speed 0 instead of a
  // division by zero.
  _rollSpeed = RollDuration > 0.0f ? (_screenSize.y + _height) / RollDuration : 0.0f;
}

bool COMP_CreditsRoll::IsRolling() const {
  const BEH_SimpleAnimation* mover = SimpleAnimation.get();
  return mover != nullptr && scene().routines().IsRunning(mover->activeRoutine());
}

void COMP_CreditsRoll::Relayout() {
  if (!_isSetup || InputCamera().get() == nullptr) return;
  if (IsRolling()) {
    // Moving the column now would make it jump mid-roll; only the next play starts anew.
    const engine::Vec3 at = transform().localPosition();
    LayOutForScreen();
    transform().SetLocalPosition(at);
    return;
  }
  LayOutForScreen();
}

engine::TextMesh* COMP_CreditsRoll::AddText(const std::string& name, const std::string& text, const TextLook& look) {
  engine::GameObject* object = scene().CreateObject(name, &transform());
  auto* mesh = object->AddComponent<engine::TextMesh>();
  // With this anchor a text's position is its top-left corner, which Append relies on.
  mesh->SetAnchor(engine::TextAnchor::UpperLeft);
  mesh->SetFont(TextFont);
  mesh->SetFontSize(_fontSize);
  mesh->SetColor(look.color);
  mesh->SetText(text);
  mesh->SetCharacterSize(look.characterSize);
  mesh->SetLineSpacing(look.lineSpacing);
  mesh->SetFontStyle(look.style);
  mesh->SetSharedMaterial(TextMaterial);
  mesh->SetSortingOrder(OrderInLayer);
  RecursiveHelper::SetLayerRecursively(object, gameObject().layer());
  return mesh;
}

void COMP_CreditsRoll::Append(engine::TextMesh& text, float gap) {
  text.transform().SetLocalPosition(engine::Vec3(0.0f, -_height, 0.0f));
  // Heights of 1 and 2 with gaps of 0.5 and 1 put the texts at 0 and -1.5 and leave _height at
  // 4.5.
  _height += text.worldSize().y + gap;
}

void COMP_CreditsRoll::Play() {
  DEV_Log::Log("Play: " + FormatFloat(_rollSpeed) + "|" + FormatFloat(RollDuration) + "|" +
               (_simpleAnimationNotNull ? "True" : "False"));
  if (BEH_SimpleAnimation* mover = SimpleAnimation.get()) {
    mover->LockStartValues();
    mover->PlayAnimation(engine::Vec3(0.0f, _rollSpeed, 0.0f), RollDuration);
  }
}

}  // namespace common
