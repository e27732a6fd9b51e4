// The script of the options scene: lists the picture, rotation and colour backgrounds as cards and
// the sound switch in one scrolling container, marks the player's choice, and changes the options
// record in memory as the player taps. Leaving the scene ("goback", or Esc) writes the file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/constants/Enums.h"
#include "common/interfaces/ISceneScript.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "game/constants/Enums.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace common {
class COMP_Button;
class COMP_Container;
class COMP_SceneController;
class COMP_TextLabel;
}  // namespace common

namespace game {

class DTO_Options;
class GCOMP_BackgroundCard;

class SCRIPT_GameOptions : public common::ABS_GameObjectBase, public common::ISceneScript {
 public:
  // --- configuration (scene data) -----------------------------------------------------------------
  engine::Ref<common::COMP_SceneController> SceneController;
  /// Template of a card; its copy carries a GCOMP_BackgroundCard.
  engine::Prefab BackgroundCard;
  /// The scrolling list that holds the cards, the titles and the sound switch; without it the
  /// scene shows nothing.
  engine::Ref<common::COMP_Container> Container;
  /// Thumbnail of a colour card, tinted with its colour.
  std::shared_ptr<engine::Sprite> ColorSampleSprite;
  float BackgroundThumbnailSize = 1.0f;
  int BackgroundItemsPerRow = 3;
  float BackgroundItemsRowHeight = 1.0f;
  float BackgroundColorSampleSize = 1.0f;
  int ColorItemsPerRow = 3;
  float ColorItemsRowHeight = 1.0f;
  /// Between two rows of swatches (a portrait window has more than one), not above the first.
  float ColorItemsRowGap = 0.0f;
  /// When above 0, the cells' widths (world units): the cards of each section take as many a row as
  /// the list's width holds, from FewestItemsPerRow to MostItemsPerRow, again after every resize;
  /// the counts above are those of the window the scene is built for.
  float BackgroundItemCellWidth = 0.0f;
  float ColorItemCellWidth = 0.0f;
  /// When above 0, the room (world units) a section's card needs across: in cells narrower than
  /// that (the fewest a row on a very narrow screen) its cards are set smaller to fit, and titles
  /// wider than the list smaller too.
  float BackgroundItemFitWidth = 0.0f;
  float ColorItemFitWidth = 0.0f;
  int FewestItemsPerRow = 1;
  int MostItemsPerRow = 1;
  std::shared_ptr<engine::Sprite> BackgroundRotationThumbnail;
  engine::Color ItemBorderColor = engine::Color::White();
  /// Chosen (with index 0) when the stored choice has no card.
  BackgroundType DefaultbackgroundType = BackgroundType::Color;
  /// Sorting order of every card and of the sound switch.
  int OptionsOrderInLayer = 0;
  float AudioToggleItemsRowHeight = 1.0f;
  /// Sends "toggleAudio".
  engine::Ref<common::COMP_Button> BTN_ToggleAudio;
  /// The switch's caption, when it breaks its lines short of the list's edge; else the button's
  /// own caption shows the text.
  engine::Ref<common::COMP_TextLabel> LBL_ToggleAudio;
  /// Faces of the sound switch.
  std::shared_ptr<engine::Sprite> AudioOn;
  std::shared_ptr<engine::Sprite> AudioOff;
  common::GameTextGroup TitlesTextGroup = common::GameTextGroup::Title;
  int BackgroundTitleTextId = 0;
  int SoundEffectsTitleTextId = 0;
  common::GameTextGroup LabelsTextGroup = common::GameTextGroup::Label;
  int AudioOnLabelTextId = 0;
  int AudioOffLabelTextId = 0;

  /// Gives the profile an options record when it has none.
  void Awake() override;

  // --- scene script -------------------------------------------------------------------------------
  /// Builds the list once (false without a container), marks the choice, applies the sound and
  /// starts listening for Esc.
  bool Setup() override;
  /// Esc with no dialog open goes back, writing the choice.
  void OnEscape() override;
  /// Exact words: "goback", "selectbackground" (type by name or number, and index),
  /// "toggleAudio". Dropped during a transition.
  void ReceiveCommand(const std::string& command, const std::vector<std::string>& args) override;

  // --- read by tests --------------------------------------------------------------------------------
  bool IsSetup() const { return _isSetup; }
  /// The card of a key ("1:3"), or null.
  GCOMP_BackgroundCard* Card(const std::string& key) const;
  /// Every card by key.
  const std::map<std::string, engine::Ref<GCOMP_BackgroundCard>>& BackgroundCards() const { return _backgroundCards; }

 private:
  void AddPictureCards();
  void AddColorCards();
  void AddSoundSwitch();
  /// Copies the template, prepares the copy and adds it to the list under its key.
  void AddCard(std::shared_ptr<engine::Sprite> thumbnail, const engine::Color& tint, float size,
               BackgroundType type, int index);
  /// The thumbnail a picture template carries, read from a copy made under `reader`, an inactive
  /// object, so the copy never wakes.
  std::shared_ptr<engine::Sprite> ThumbnailOf(const engine::Prefab& background, engine::GameObject& reader);
  void MarkSelection();
  void DoSelectBackground(const std::vector<std::string>& args);
  /// Flips the volume between 0 and 1 when `toggle`; then applies it: volume, pause, face, label.
  void DoToggleAudio(bool toggle);
  void DoGoBack();

  std::string _audioOnText;
  std::string _audioOffText;
  std::map<std::string, engine::Ref<GCOMP_BackgroundCard>> _backgroundCards;
  bool _isSetup = false;
};

}  // namespace game
