/*
 * Builds the options list once and then keeps three things in agreement: the options record in
 * memory, the marked card and the audio system. Each card is stored under a key made from its type
 * and index and sends the same two values back as command arguments when chosen. Taps and Esc both
 * arrive at ReceiveCommand, which changes the record and applies it again. Setup must create the
 * cards before it marks the selection, because marking looks them up by key. Going back saves the
 * progress and then leaves the scene.
 */
#include "game/scenes/SCRIPT_GameOptions.h"

#include <cstddef>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Container.h"
#include "common/components/COMP_TextLabel.h"
#include "common/components/COMP_SceneController.h"
#include "common/devtools/DEV_Log.h"
#include "common/helpers/XMLHelper.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSystem.h"
#include "game/components/GCOMP_BackgroundCard.h"
#include "game/components/GCOMP_CameraBackground.h"
#include "game/shared/OptionsRules.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Session.h"

namespace game {

namespace {
constexpr const char* kSender = "SCRIPT_GameOptions";

// Uses only the first entry of the text found for the current language; front() needs that result
// to hold at least one.
std::string FirstText(common::GameTextGroup group, int textId) {
  return common::Methods::GetText(group, textId, common::Session::GameLanguage).front();
}
}  // namespace

void SCRIPT_GameOptions::Awake() { OptionsRules::CheckOptions(); }

bool SCRIPT_GameOptions::Setup() {
  // A repeated call reports success without adding the cards a second time.
  if (_isSetup) return true;
  if (!Container) {
    common::DEV_Log::Log(kSender, "There is no container; the options are not listed.");
    return false;
  }
  // Both captions must be read before AddSoundSwitch, which already shows one of them.
  _audioOnText = FirstText(LabelsTextGroup, AudioOnLabelTextId);
  _audioOffText = FirstText(LabelsTextGroup, AudioOffLabelTextId);
  // An empty list leaves out its whole section, title included. The rotation card belongs to the
  // picture section, so without pictures it is missing too.
  if (!Session::CameraBackgrounds.empty()) AddPictureCards();
  if (!Session::BackgroundColors.empty()) AddColorCards();
  // Runs after both card sections, since a stored choice whose card is not yet in the map would be
  // taken for one that is gone and replaced by the default.
  MarkSelection();
  AddSoundSwitch();
  _isSetup = true;
  return true;
}

void SCRIPT_GameOptions::AddPictureCards() {
  common::COMP_Container& container = *Container;
  // The layout fields belong to the one shared container, so each section sets its own values
  // before adding its title and items.
  container.ItemCellWidth = BackgroundItemCellWidth;
  container.ItemFitWidth = BackgroundItemFitWidth;
  container.FewestItemsPerRow = FewestItemsPerRow;
  container.MostItemsPerRow = MostItemsPerRow;
  container.ItemsPerRow = BackgroundItemsPerRow;
  container.RecalculateItemWidth();
  container.ItemRowHeight = BackgroundItemsRowHeight;
  container.ItemRowGap = 0.0f;
  container.AddSectionTitle(FirstText(TitlesTextGroup, BackgroundTitleTextId));
  engine::GameObject* reader = scene().CreateObject("Background Template Reader");
  // Must come before the first ThumbnailOf call: the copies are made under this object and stay
  // asleep only while it is inactive.
  reader->SetActive(false);
  for (std::size_t i = 0; i < Session::CameraBackgrounds.size(); ++i) {
    AddCard(ThumbnailOf(Session::CameraBackgrounds[i], *reader), engine::Color::White(), BackgroundThumbnailSize,
            BackgroundType::Background, static_cast<int>(i));
  }
  // The reader is needed only while thumbnails are collected. The cards hold the sprites through
  // shared pointers, so these do not depend on the copies they were read from.
  engine::Destroy(reader);
  // Rotation is a single choice without a list behind it, so its index is fixed at 0.
  AddCard(BackgroundRotationThumbnail, engine::Color::White(), BackgroundThumbnailSize,
          BackgroundType::RotationBackground, 0);
}

void SCRIPT_GameOptions::AddColorCards() {
  common::COMP_Container& container = *Container;
  container.ItemCellWidth = ColorItemCellWidth;
  container.ItemFitWidth = ColorItemFitWidth;
  container.ItemsPerRow = ColorItemsPerRow;
  container.RecalculateItemWidth();
  container.ItemRowHeight = ColorItemsRowHeight;
  container.ItemRowGap = ColorItemsRowGap;
  container.AddSectionTitle("");
  for (std::size_t i = 0; i < Session::BackgroundColors.size(); ++i) {
    AddCard(ColorSampleSprite, Session::BackgroundColors[i], BackgroundColorSampleSize, BackgroundType::Color,
            static_cast<int>(i));
  }
}

void SCRIPT_GameOptions::AddSoundSwitch() {
  common::COMP_Container& container = *Container;
  container.ItemRowHeight = AudioToggleItemsRowHeight;
  container.ItemRowGap = 0.0f;
  container.AddSectionTitle(FirstText(TitlesTextGroup, SoundEffectsTitleTextId));
  if (common::COMP_Button* button = BTN_ToggleAudio.get()) {
    container.AddItem(&button->transform());
    button->SetOrderInLayer(OptionsOrderInLayer);
  }
  // Passing false applies the stored volume without flipping it, so sound, face and caption match
  // the record from the start. This happens even when there is no button.
  DoToggleAudio(false);
}

std::shared_ptr<engine::Sprite> SCRIPT_GameOptions::ThumbnailOf(const engine::Prefab& background,
                                                               engine::GameObject& reader) {
  // A null result does not drop the background: AddCard still lists its card, only with no
  // thumbnail sprite.
  if (!background) return nullptr;
  engine::GameObject* copy = scene().Instantiate(background, &reader.transform());
  if (copy == nullptr) return nullptr;
  const GCOMP_CameraBackground* picture = copy->GetComponent<GCOMP_CameraBackground>();
  return picture != nullptr ? picture->ThumbnailSprite : nullptr;
}

void SCRIPT_GameOptions::AddCard(std::shared_ptr<engine::Sprite> thumbnail, const engine::Color& tint, float size,
                                 BackgroundType type, int index) {
  const std::string key = OptionsRules::CardKey(type, index);
  engine::GameObject* copy = BackgroundCard ? scene().Instantiate(BackgroundCard) : nullptr;
  GCOMP_BackgroundCard* card = copy != nullptr ? copy->GetComponent<GCOMP_BackgroundCard>() : nullptr;
  // Covers a missing template, a failed copy and a copy without the card component; only the last
  // leaves an object to destroy.
  if (card == nullptr) {
    common::DEV_Log::Log(kSender, "The card template makes no background card; " + key + " is not listed.");
    if (copy != nullptr) engine::Destroy(copy);
    return;
  }
  // Replays and tests tap a card by this name.
  copy->SetName("Background " + key);
  card->SetThumbnail(std::move(thumbnail), tint);
  card->SetThumbnailSize(size);
  card->SetBorderColor(ItemBorderColor);
  card->EnableInteractivity = true;
  card->UpdateComponents();
  card->SetOrderInLayer(OptionsOrderInLayer);
  // From here a tap on the card comes back to this script's ReceiveCommand.
  card->Listener = this;
  card->Command = "selectbackground";
  // Arguments travel as text and are parsed again in DoSelectBackground. The fourth picture, for
  // example, sends "1" for its type and "3" for its index.
  card->Arguments = {std::to_string(static_cast<int>(type)), std::to_string(index)};
  _backgroundCards[key] = card;
  Container->AddItem(&copy->transform());
}

GCOMP_BackgroundCard* SCRIPT_GameOptions::Card(const std::string& key) const {
  const auto found = _backgroundCards.find(key);
  // Null means either that no card was listed under the key or that the reference to it is empty,
  // so callers must check.
  return found != _backgroundCards.end() ? found->second.get() : nullptr;
}

void SCRIPT_GameOptions::MarkSelection() {
  // Every mark is cleared first, so at most one card is selected afterwards.
  for (auto& [key, card] : _backgroundCards) {
    if (card) card->SetSelected(false);
  }
  DTO_Options* options = OptionsRules::CheckOptions();
  if (options == nullptr) return;
  if (GCOMP_BackgroundCard* card = Card(OptionsRules::CardKey(options->BackgroundType, options->BackgroundIndex))) {
    card->SetSelected(true);
    return;
  }
  // The stored background is gone (the lists changed): fall back to the default's first entry.
  if (_backgroundCards.empty()) return;
  // The record is changed only when the default has a card to show. If a stored picture index 5
  // meets a list of three, the choice becomes index 0 of the default type; without such a card the
  // stored choice stays and nothing is marked.
  if (GCOMP_BackgroundCard* card = Card(OptionsRules::CardKey(DefaultbackgroundType, 0))) {
    options->BackgroundType = DefaultbackgroundType;
    options->BackgroundIndex = 0;
    card->SetSelected(true);
  }
}

void SCRIPT_GameOptions::ReceiveCommand(const std::string& command, const std::vector<std::string>& args) {
  // Without a controller there is no transition to wait for, and commands go through.
  if (const common::COMP_SceneController* controller = SceneController.get(); controller && controller->InTransition()) {
    return;
  }
  if (command.empty()) return;
  // Exact words: this scene's commands are matched as written.
  if (command == "goback") {
    DoGoBack();
  } else if (command == "selectbackground") {
    DoSelectBackground(args);
  } else if (command == "toggleAudio") {
    DoToggleAudio(true);
  } else {
    LogNotExpectedCommand(command);
  }
}

void SCRIPT_GameOptions::DoSelectBackground(const std::vector<std::string>& args) {
  if (args.size() != 2) return;
  const std::optional<BackgroundType> type = OptionsRules::ParseBackgroundType(args[0]);
  const std::optional<int> index = common::XMLHelper::ParseInt(args[1]);
  // Requiring a listed card keeps the record from taking an index outside the lists, even when
  // both arguments parse.
  if (!type || !index || Card(OptionsRules::CardKey(*type, *index)) == nullptr) return;
  DTO_Options* options = OptionsRules::CheckOptions();
  if (options == nullptr) return;
  options->BackgroundType = *type;
  options->BackgroundIndex = *index;
  // The marks are redrawn from the record just written; its card is known to exist, so the
  // fallback to the default is not taken.
  MarkSelection();
}

void SCRIPT_GameOptions::DoToggleAudio(bool toggle) {
  DTO_Options* options = OptionsRules::CheckOptions();
  if (options == nullptr) return;
  // Turns 1 into 0 and 0 into 1, relying on the record holding one of these two values.
  if (toggle) options->AudioVolume = 1.0f - options->AudioVolume;
  engine::AudioSystem& audio = engine().audio();
  audio.SetVolume(options->AudioVolume);
  // The pause, the face and the caption all follow from this one flag, so they cannot disagree
  // with each other.
  const bool off = options->AudioVolume <= 0.0f;
  audio.SetPaused(off);
  if (common::COMP_Button* button = BTN_ToggleAudio.get()) {
    button->SetFace(off ? AudioOff : AudioOn);
    const std::string& caption = off ? _audioOffText : _audioOnText;
    if (common::COMP_TextLabel* label = LBL_ToggleAudio.get()) {
      label->SetText(caption);
    } else {
      button->SetText(caption);
    }
  }
}

void SCRIPT_GameOptions::DoGoBack() {
  // Saving comes before the transition, and a failed save does not keep the player in the scene.
  if (!PersistentData::SaveProgressData(engine())) {
    // The choice stays in memory and reaches the file with the next save.
    common::DEV_Log::Log(kSender, "The options could not be written.");
  }
  if (common::COMP_SceneController* controller = SceneController.get()) {
    controller->TransitionToScene(common::GameScenes::SCN_Welcome);
  }
}

// Before Setup has succeeded the key does nothing, so Esc cannot save or leave from a scene that
// is not ready.
void SCRIPT_GameOptions::OnEscape() {
  // Through the command table, so the key is dropped during a transition like a tap is.
  if (_isSetup) ReceiveCommand("goback", {});
}

}  // namespace game
