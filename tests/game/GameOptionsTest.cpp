// The options scene and the backgrounds: the cards it lists and the choice it marks, selecting by
// command and by a tap that waits for the card's sound, the sound switch, leaving with the file
// written; the background controller that shows the choice in every scene (the rotation among
// them), the drifting clouds and the achiever badge.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Container.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_Sound.h"
#include "common/components/COMP_View2D.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/shared/Session.h"
#include "content/parts/Button.h"
#include "content/parts/SceneController.h"
#include "content/parts/Views.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/Files.h"
#include "game/components/GCOMP_AchieverSprite.h"
#include "game/components/GCOMP_BG_AboveTheClouds.h"
#include "game/components/GCOMP_BackgroundCard.h"
#include "game/components/GCOMP_BackgroundController.h"
#include "game/components/GCOMP_CameraBackground.h"
#include "game/scenes/SCRIPT_GameOptions.h"
#include "game/constants/Settings.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Session.h"
#include "tests/support/Headless.h"

namespace {

using game::BackgroundType;
using game::DTO_Options;
using game::Session;

// Valid picture indexes are 0 to 2. The tests use 3 and 7 as pictures past the list and expect the
// rotation to wrap after "picture 2", so a change here means changing those expectations too.
constexpr int kPictures = 3;
// These ids tie the label texts of SetUp to the toggle button and to the script's two label fields
// in BuildOptions; all three places must use the same pair.
constexpr int kAudioOnText = 21;
constexpr int kAudioOffText = 22;
// The length of the card's clip, and so the delay the tap test expects between the start of the
// sound and the choice.
constexpr float kCardSoundSeconds = 0.5f;
// Two colours, so index 2 is the first one past the list. They differ from the fallback, which
// lets a clear colour tell which of them was applied.
const engine::Color kColors[] = {{0.1f, 0.2f, 0.3f, 1.0f}, {0.7f, 0.1f, 0.1f, 1.0f}};
const engine::Color kFallback{0.0f, 0.5f, 0.0f, 1.0f};
const engine::Color kPictureTheme{0.2f, 0.9f, 0.9f, 1.0f};

// Each call makes a new texture and sprite. The tests compare sprites by pointer, so two sprites
// of the same size still count as different.
std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name, int width = 4, int height = 4) {
  return engine::Sprite::Create(engine::Texture::Create(width, height, name), {}, {0.5f, 0.5f}, 100.0f, name);
}

// The default volume of 1 stands for sound on. Whole option records built here are compared with
// the stored ones, so pass the volume wherever a test expects it to be 0.
DTO_Options Options(BackgroundType type, int index, float volume = 1.0f) {
  DTO_Options options;
  options.BackgroundType = type;
  options.BackgroundIndex = index;
  options.AudioVolume = volume;
  return options;
}

class BackgroundsTest : public support::HeadlessTest {
 protected:
  void SetUp() override {
    // The session fields are static and outlive a test, so they are reset before anything is
    // filled in below.
    ResetSessions();
    // An empty scene is registered for each build index up to and including the level editor, so
    // that leaving the options scene has a target to load and its index can be read.
    for (int index = 0; index <= static_cast<int>(common::GameScenes::SCN_LevelEditor); ++index) {
      engine.RegisterScene(index, "scene " + std::to_string(index), [](engine::Scene&) {});
    }
    input = &Script();
    // The engine has to use the test's own folder, because leaving the options scene writes the
    // progress file there and later steps read it back.
    engine.dataFolder().SetPath(data.path());

    // Thumbnail i and picture template i are pushed together. The options tests rely on the equal
    // index: card "1:2" must show thumbnails[2].
    for (int i = 0; i < kPictures; ++i) {
      thumbnails.push_back(MakeSprite("thumbnail " + std::to_string(i)));
      Session::CameraBackgrounds.push_back(PictureTemplate(i, thumbnails.back()));
    }
    Session::BackgroundColors.assign(std::begin(kColors), std::end(kColors));
    // TearDown sets the fallback and the two defaults again after its reset, so a test may change
    // them freely, as the one for a profile without options does.
    Session::FallbackCameraBGColor = kFallback;
    Session::DefaultBackgroundType = BackgroundType::Color;
    Session::DefaultBackgroundIndex = 0;
    common::DTO_GameText text;
    // The labels exist in English only, which matches the game language that ResetSessions sets.
    text.Labels = {common::DTO_Text{kAudioOnText, {common::DTO_Version{"en", "Sound on"}}},
                   common::DTO_Text{kAudioOffText, {common::DTO_Version{"en", "Sound off"}}}};
    common::Session::dto_GameText = text;
    // The profile starts without options. A test stores its own before it builds a scene, or
    // leaves them out to see the defaults filled in.
    game::DTO_Profile profile;
    profile.id = 1;
    Session::dto_Progress.Profile = profile;
  }
  void TearDown() override {
    ResetSessions();
    Session::FallbackCameraBGColor = engine::Color::Clear();
    Session::DefaultBackgroundType = BackgroundType::Color;
    Session::DefaultBackgroundIndex = 0;
  }
  static void ResetSessions() {
    common::Session::Clear();
    // Set after Clear, so the language is English whatever Clear leaves behind.
    common::Session::GameLanguage = common::Language::en;
    game::Session::Clear();
  }

  static engine::Prefab PictureTemplate(int i, std::shared_ptr<engine::Sprite> thumbnail) {
    // The lambda holds the index and the sprite pointer by value, so the template stays usable
    // after this function returns and keeps its thumbnail alive.
    return {"Picture", [i, thumbnail](engine::Scene& scene, engine::Transform* parent) {
              // The object must hang under the given parent: PictureShown recognises the view's
              // picture by that link.
              engine::GameObject* root = scene.CreateObject("Picture " + std::to_string(i), parent);
              root->AddComponent<engine::SpriteRenderer>();
              auto* picture = root->AddComponent<game::GCOMP_CameraBackground>();
              picture->DisplayName = "picture " + std::to_string(i);
              picture->ThumbnailSprite = thumbnail;
              picture->ThemeColor = kPictureTheme;
              return root;
            }};
  }

  // Both the profile and its options must be set, since neither is checked here. Call it afresh
  // instead of keeping the reference, because tests replace the profile, its options and the whole
  // progress record.
  game::DTO_Options& StoredOptions() { return *Session::dto_Progress.Profile->Options; }

  engine::ScriptedInput* input = nullptr;
  std::vector<std::shared_ptr<engine::Sprite>> thumbnails;
};

// --- the background controller ------------------------------------------------------------------

class BackgroundControllerTest : public BackgroundsTest {
 protected:
  /// A scene start: the main view with its camera and the background controller.
  void BuildScene() {
    // The lambda stores the view and the camera in the fixture, so tests can look at them once
    // Build has returned. Each call replaces both.
    Build([&](engine::Scene& s) {
      const content::Views views = content::AddViews(s, {.overlay = false, .curtains = false});
      view = views.view;
      camera = views.mainCamera;
      s.CreateObject("Background Controller")->AddComponent<game::GCOMP_BackgroundController>()->View2D = views.view;
    });
  }
  /// The display name of the picture the view carries; empty when it carries none.
  std::string PictureShown() const {
    for (game::GCOMP_CameraBackground* picture : engine.activeScene()->FindObjectsOfType<game::GCOMP_CameraBackground>()) {
      // Only a direct child of the view counts, so a picture object elsewhere in the scene is not
      // mistaken for the one shown.
      if (picture->transform().parent() == &view->transform()) return picture->DisplayName;
    }
    return "";
  }

  engine::Ref<common::COMP_View2D> view;
  engine::Ref<engine::Camera> camera;
};

TEST_F(BackgroundControllerTest, TheRotationShowsTheNextPictureAtEverySceneStart) {
  // The stored index stays 0 through all four scene starts; the advance is kept in the session
  // instead.
  Session::dto_Progress.Profile->Options = Options(BackgroundType::RotationBackground, 0);
  for (const char* expected : {"picture 0", "picture 1", "picture 2", "picture 0"}) {
    BuildScene();
    EXPECT_EQ(PictureShown(), expected);
  }
  // The session holds the index to show next, not the one on screen. Starting from 0, the four
  // starts move it 0 to 1, 1 to 2, 2 back to 0 and 0 to 1.
  EXPECT_EQ(Session::BackgroundIndex, 1);
}

TEST_F(BackgroundControllerTest, ShowsTheChosenColourOrPictureAndTheFallbackWhenItIsGone) {
  struct Case {
    const char* what;
    DTO_Options options;
    bool pictures;
    engine::Color clearColor;
    const char* picture;
  };
  // The colour the camera is built with. With a picture shown it has to stay as it was; in the
  // other cases it is replaced by the chosen colour or the fallback.
  const engine::Color built = content::ViewsDef{}.clearColor;
  // Both lists are tested at the first invalid index: 3 for three pictures, 2 for two colours. The
  // last case uses the valid index 1, but the template there is empty, so the fallback applies for
  // another reason.
  const Case cases[] = {
      {"colour 1", Options(BackgroundType::Color, 1), true, kColors[1], ""},
      {"picture 2", Options(BackgroundType::Background, 2), true, built, "picture 2"},
      {"a picture past the list", Options(BackgroundType::Background, 3), true, kFallback, ""},
      {"a colour past the list", Options(BackgroundType::Color, 2), true, kFallback, ""},
      {"the rotation without pictures", Options(BackgroundType::RotationBackground, 0), false, kFallback, ""},
      {"an empty picture template", Options(BackgroundType::Background, 1), true, kFallback, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list is refilled for each case, because a case may leave it empty or with a blank
    // template in it.
    Session::CameraBackgrounds.clear();
    if (c.pictures) {
      for (int i = 0; i < kPictures; ++i) Session::CameraBackgrounds.push_back(PictureTemplate(i, thumbnails[i]));
    }
    // The conversion to std::string makes this compare the characters; two plain char pointers
    // would compare addresses.
    if (std::string(c.what) == "an empty picture template") Session::CameraBackgrounds[1] = engine::Prefab{};
    Session::dto_Progress.Profile->Options = c.options;
    BuildScene();
    EXPECT_EQ(camera->backgroundColor(), c.clearColor);
    EXPECT_EQ(PictureShown(), c.picture);
    // An empty name means that no picture is expected, and the theme colour is then not checked.
    if (*c.picture != '\0') {
      EXPECT_EQ(view->BackgroundThemeColor(), kPictureTheme) << "lines take the picture's colour";
    }
  }
}

// --- the options scene ----------------------------------------------------------------------------

class GameOptionsTest : public BackgroundsTest {
 protected:
  void SetUp() override {
    // The base part comes first because it resets the sessions and fills the picture and colour
    // lists that the options scene reads.
    BackgroundsTest::SetUp();
    colorSample = MakeSprite("colour sample");
    rotationThumbnail = MakeSprite("rotation");
    audioOn = MakeSprite("audio on");
    audioOff = MakeSprite("audio off");
  }

  /// A card as the template makes it: frame, thumbnail, marker, touch area and a sound of
  /// kCardSoundSeconds.
  static engine::Prefab CardTemplate() {
    return {"Card", [](engine::Scene& scene, engine::Transform* parent) {
              engine::GameObject* root = scene.CreateObject("Card", parent);
              root->AddComponent<engine::BoxCollider2D>();
              // A silent clip still has a length and counts as playing, so the tap test can
              // measure the wait.
              root->AddComponent<engine::AudioSource>()->SetClip(engine::AudioClip::Silent(kCardSoundSeconds));
              auto* sound = root->AddComponent<common::COMP_Sound>();
              auto* card = root->AddComponent<game::GCOMP_BackgroundCard>();
              card->Border = scene.CreateObject("Border", &root->transform())->AddComponent<engine::SpriteRenderer>();
              card->Thumbnail = scene.CreateObject("Thumbnail", &root->transform())->AddComponent<engine::SpriteRenderer>();
              // Selected() compares this object's active state with the card's own answer, so the
              // marker needs an object of its own.
              card->Marker = scene.CreateObject("Marker", &root->transform())->AddComponent<engine::SpriteRenderer>();
              card->BorderWidth = 0.1f;
              card->SelectedSound = sound;
              return root;
            }};
  }

  void BuildOptions() {
    // The scene is wired in order of need: the controller and the script first, then the list and
    // the button that refer to them, and last the link back from the controller. Store the
    // profile's options before calling this, because the script reads them while it sets up.
    Build([&](engine::Scene& s) {
      const content::Views views = content::AddViews(s, {.main = false, .curtains = false});
      controller = content::AddSceneController(s, {.views = &views}).controller;
      script = s.CreateObject("Game Options")->AddComponent<game::SCRIPT_GameOptions>();
      // A reference into the overlay view, not a copy: the container added below and the button
      // set up through it must end up in the view's own list.
      content::OverlayList& overlay = views.overlay->OverlayObjects;
      engine::GameObject* list = s.CreateObject("Options List");
      auto* container = list->AddComponent<common::COMP_Container>();
      container->Content = &s.CreateObject("Content", &list->transform())->transform();
      container->SizeUnits = common::UnitType::WorldUnits;
      container->Width = 8.0f;
      container->Height = 8.0f;
      overlay.push_back(container);
      // The caption starts as "Sound on" whatever volume is stored. With the sound off, the script
      // itself has to change it, which SwitchShowsOff checks.
      toggle = content::AddButton(s, {.name = "BTN_ToggleAudio", .setUpBy = &overlay, .listener = script,
                                      .command = "toggleAudio", .captionTextId = kAudioOnText, .sound = false});
      script->SceneController = controller;
      script->BackgroundCard = CardTemplate();
      script->Container = container;
      script->ColorSampleSprite = colorSample;
      script->BackgroundItemsPerRow = 4;
      script->BackgroundRotationThumbnail = rotationThumbnail;
      // This is the script's own default type. For a profile without options the session's
      // defaults decide: with Background and 2 there, card "1:2" is expected although this says
      // Color.
      script->DefaultbackgroundType = BackgroundType::Color;
      script->BTN_ToggleAudio = toggle;
      script->AudioOn = audioOn;
      script->AudioOff = audioOff;
      script->LabelsTextGroup = common::GameTextGroup::Label;
      script->AudioOnLabelTextId = kAudioOnText;
      script->AudioOffLabelTextId = kAudioOffText;
      // The script and the controller point at each other, so this half of the link waits until
      // both exist.
      controller->SceneScript = script;
    });
    // One frame lets the script finish its setup before a test looks at the cards or sends a
    // command.
    Frames(1);
    ASSERT_TRUE(script->IsSetup());
  }

  /// The keys of the selected cards, in key order.
  std::vector<std::string> Selected() const {
    std::vector<std::string> keys;
    for (const auto& [key, card] : script->BackgroundCards()) {
      if (card->IsSelected()) keys.push_back(key);
      // Checked for every card, selected or not, so each call also proves that no marker is left
      // on after the choice moves.
      EXPECT_EQ(card->Marker->gameObject().activeSelf(), card->IsSelected()) << key;
    }
    return keys;
  }
  bool SwitchShowsOff() {
    // The caption is checked against the audio system and the icon is returned for the caller to
    // check, so the label, the icon and the real state cannot drift apart unnoticed.
    EXPECT_EQ(toggle->TextMesh->text(), engine.audio().paused() ? "Sound off" : "Sound on");
    return toggle->FaceSpriteRenderer->sprite() == audioOff;
  }
  // Goes straight to the script, without the button or a card, so neither a tap nor a sound delays
  // the command.
  void Send(const std::string& command, std::vector<std::string> args = {}) { script->ReceiveCommand(command, args); }
  /// Runs frames until the scene has changed (at most two seconds); the new scene's build index.
  int SceneAfterLeaving() {
    // The scene made by Build has the index -1. If nothing is loaded in time, -1 is returned and
    // the caller's comparison with the welcome scene fails.
    for (int i = 0; i < 120 && engine.activeSceneIndex() == -1; ++i) Frames(1);
    return engine.activeSceneIndex();
  }

  // These three point into the scene built last. After a scene has been left, call BuildOptions
  // again before using them or the helpers that read them.
  common::COMP_SceneController* controller = nullptr;
  game::SCRIPT_GameOptions* script = nullptr;
  common::COMP_Button* toggle = nullptr;
  std::shared_ptr<engine::Sprite> colorSample;
  std::shared_ptr<engine::Sprite> rotationThumbnail;
  std::shared_ptr<engine::Sprite> audioOn;
  std::shared_ptr<engine::Sprite> audioOff;
};

TEST_F(GameOptionsTest, ListsEveryBackgroundAsANamedCard) {
  Session::dto_Progress.Profile->Options = Options(BackgroundType::Color, 0);
  BuildOptions();
  struct Case {
    const char* key;
    std::shared_ptr<engine::Sprite> thumbnail;
    engine::Color tint;
  };
  // A key is the type's number, a colon and the index: 0 is a colour, 1 a picture, 2 the rotation.
  // Pictures keep a white tint, while the colours share one sample sprite and differ only by tint.
  const Case cases[] = {{"1:0", thumbnails[0], engine::Color::White()}, {"1:1", thumbnails[1], engine::Color::White()},
                        {"1:2", thumbnails[2], engine::Color::White()}, {"2:0", rotationThumbnail, engine::Color::White()},
                        {"0:0", colorSample, kColors[0]},             {"0:1", colorSample, kColors[1]}};
  // The loop below would notice a missing card but not an extra one. The count covers that: three
  // pictures, one rotation and two colours make six.
  EXPECT_EQ(script->BackgroundCards().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    game::GCOMP_BackgroundCard* card = script->Card(c.key);
    // Stops the test here, since the following lines dereference the card.
    ASSERT_NE(card, nullptr);
    // The object's name is part of the contract: the tap test aims at "Background 1:2".
    EXPECT_EQ(engine.activeScene()->Find(std::string("Background ") + c.key), &card->gameObject());
    EXPECT_EQ(card->Thumbnail->sprite(), c.thumbnail);
    EXPECT_EQ(card->Thumbnail->color(), c.tint);
    EXPECT_EQ(card->Listener.get(), script);
    EXPECT_EQ(card->Command, "selectbackground");
  }
  // The arguments are text in the form that selectbackground accepts, type number first and index
  // second.
  EXPECT_EQ(script->Card("1:0")->Arguments, (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(engine.activeScene()->FindObjectsOfType<game::GCOMP_CameraBackground>(true).size(), 0u)
      << "the copies read for their thumbnails are gone";
}

TEST_F(GameOptionsTest, MarksTheStoredChoiceOrFallsBackToTheDefault) {
  struct Case {
    const char* what;
    DTO_Options stored;
    const char* selected;
    DTO_Options after;
  };
  // Stored and later options differ only where the choice no longer exists: picture 7 of three and
  // colour 5 of two. Then the stored record itself changes to colour 0, not just the marked card.
  const Case cases[] = {
      {"picture 1", Options(BackgroundType::Background, 1), "1:1", Options(BackgroundType::Background, 1)},
      {"the rotation", Options(BackgroundType::RotationBackground, 0), "2:0",
       Options(BackgroundType::RotationBackground, 0)},
      {"colour 1", Options(BackgroundType::Color, 1), "0:1", Options(BackgroundType::Color, 1)},
      {"a picture that is gone", Options(BackgroundType::Background, 7), "0:0", Options(BackgroundType::Color, 0)},
      {"a colour that is gone", Options(BackgroundType::Color, 5), "0:0", Options(BackgroundType::Color, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session::dto_Progress.Profile->Options = c.stored;
    BuildOptions();
    EXPECT_EQ(Selected(), std::vector<std::string>{c.selected});
    EXPECT_EQ(StoredOptions(), c.after);
  }
}

TEST_F(GameOptionsTest, SelectBackgroundTakesTypeByNameOrNumberAndIgnoresWhatIsNotACard) {
  struct Case {
    const char* what;
    const char* command;
    std::vector<std::string> args;
    const char* selected;
  };
  // Each case starts from colour 0, so "0:0" as the result means the command was refused and
  // changed nothing. The type may be its number or its exact name; the command and the type name
  // are both case-sensitive, and exactly two arguments are needed.
  const Case cases[] = {
      {"a picture by number", "selectbackground", {"1", "2"}, "1:2"},
      {"a picture by type name", "selectbackground", {"Background", "2"}, "1:2"},
      {"the rotation by name", "selectbackground", {"RotationBackground", "0"}, "2:0"},
      {"a colour", "selectbackground", {"0", "1"}, "0:1"},
      {"a picture past the list", "selectbackground", {"1", "7"}, "0:0"},
      {"one argument", "selectbackground", {"Background"}, "0:0"},
      {"three arguments", "selectbackground", {"1", "2", "3"}, "0:0"},
      {"no arguments", "selectbackground", {}, "0:0"},
      {"an unknown type", "selectbackground", {"Picture", "1"}, "0:0"},
      {"a type name in another case", "selectbackground", {"background", "1"}, "0:0"},
      {"an index that is no number", "selectbackground", {"1", "one"}, "0:0"},
      {"the command in another case", "SelectBackground", {"1", "2"}, "0:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session::dto_Progress.Profile->Options = Options(BackgroundType::Color, 0);
    BuildOptions();
    Send(c.command, c.args);
    EXPECT_EQ(Selected(), std::vector<std::string>{c.selected});
    // Rebuilds the card key from the stored options, for example Background and 2 give "1:2". This
    // catches a choice that is marked on screen but not stored, or the reverse.
    const std::string key = std::to_string(static_cast<int>(StoredOptions().BackgroundType)) + ":" +
                            std::to_string(StoredOptions().BackgroundIndex);
    EXPECT_EQ(key, c.selected);
  }
  // One check after the loop is enough, as no case leaves the options scene.
  EXPECT_FALSE(engine::FileExists(game::Settings::ProgressDataFilePath(engine.dataFolder()))) << "only leaving writes the file";
}

TEST_F(GameOptionsTest, ACardSendsItsChoiceOnlyAfterItsSoundHasPlayed) {
  Session::dto_Progress.Profile->Options = Options(BackgroundType::Color, 0);
  BuildOptions();
  game::GCOMP_BackgroundCard* card = script->Card("1:2");
  // The tap is scheduled for the next frame, so it must be queued before the loop runs any.
  input->Tap(engine.time().frameCount + 1, "Background 1:2");
  std::optional<float> soundStarted;
  std::optional<float> chosen;
  for (int i = 0; i < 120 && !chosen; ++i) {
    Frames(1);
    ASSERT_FALSE(input->failed()) << input->error();
    // Only the first frame with the sound playing is kept; later frames must not move the start.
    if (!soundStarted && card->SelectedSound->IsPlaying()) soundStarted = engine.time().time;
    // The stored type starts as Color, so the change to Background marks the moment the card's
    // command arrived.
    if (StoredOptions().BackgroundType == BackgroundType::Background) chosen = engine.time().time;
  }
  ASSERT_TRUE(soundStarted.has_value()) << "the tap plays the card's sound";
  ASSERT_TRUE(chosen.has_value()) << "the tap selects the card";
  // Both times are read after a whole frame, so the gap is a number of frames. At 60 frames a
  // second the sound lasts 30; the bounds accept 29.5 to 32, which allows for rounding and for a
  // frame or two of handling.
  EXPECT_GE(*chosen - *soundStarted, kCardSoundSeconds - 0.5f * kFrameSeconds);
  EXPECT_LE(*chosen - *soundStarted, kCardSoundSeconds + 2.0f * kFrameSeconds);
  EXPECT_EQ(Selected(), std::vector<std::string>{"1:2"});
}

TEST_F(GameOptionsTest, TheSoundSwitchPausesAndResumesAndItsStateSurvivesARestart) {
  Session::dto_Progress.Profile->Options = Options(BackgroundType::Color, 0, 1.0f);
  BuildOptions();
  engine::AudioSystem& audio = engine.audio();
  EXPECT_FALSE(audio.paused());
  EXPECT_FALSE(SwitchShowsOff());

  Send("ToggleAudio");
  EXPECT_EQ(StoredOptions().AudioVolume, 1.0f) << "the command's spelling matters";
  struct Step {
    float volume;
    bool paused;
  };
  // Off, on, off: the sequence ends switched off, so the file written on leaving holds 0 and
  // differs from the volume the test began with.
  for (const Step& step : {Step{0.0f, true}, Step{1.0f, false}, Step{0.0f, true}}) {
    SCOPED_TRACE(step.volume);
    Send("toggleAudio");
    EXPECT_EQ(StoredOptions().AudioVolume, step.volume);
    EXPECT_EQ(audio.volume(), step.volume);
    EXPECT_EQ(audio.paused(), step.paused);
    EXPECT_EQ(SwitchShowsOff(), step.paused);
  }

  Send("goback");
  EXPECT_EQ(SceneAfterLeaving(), static_cast<int>(common::GameScenes::SCN_Welcome));
  // A restart: sound on again as the process starts, the profile read back from the file.
  audio.SetPaused(false);
  // The sound is on again before the scene is built, so the pause expected afterwards can only
  // come from the loaded profile.
  audio.SetVolume(1.0f);
  // Emptied first, so the volume checked below has to come from the file and not from memory.
  Session::dto_Progress = game::DTO_Progress{};
  ASSERT_TRUE(game::PersistentData::LoadProgressData(engine));
  EXPECT_EQ(StoredOptions().AudioVolume, 0.0f);
  BuildOptions();
  EXPECT_TRUE(audio.paused());
  EXPECT_TRUE(SwitchShowsOff());
}

TEST_F(GameOptionsTest, GoBackAndEscWriteTheChoiceAndReturnToTheWelcomeScene) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Esc" : "goback");
    Session::dto_Progress.Profile->Options = Options(BackgroundType::Color, 0);
    BuildOptions();
    // Picture 1 differs from the colour 0 stored at the start, so reading it back proves that the
    // change was written.
    Send("selectbackground", {"1", "1"});
    if (byKey) {
      // Only queued here; the frames that SceneAfterLeaving runs deliver the key.
      input->Key(engine.time().frameCount + 1, "escape");
    } else {
      Send("goback");
    }
    EXPECT_EQ(SceneAfterLeaving(), static_cast<int>(common::GameScenes::SCN_Welcome));
    Session::dto_Progress = game::DTO_Progress{};
    ASSERT_TRUE(game::PersistentData::LoadProgressData(engine));
    EXPECT_EQ(StoredOptions(), Options(BackgroundType::Background, 1));
    // Without this, the Esc pass could read the file written by the goback pass and succeed
    // without writing one. The profile just loaded stays in the session, and the next pass puts
    // its options there.
    engine::DeleteFile(game::Settings::ProgressDataFilePath(engine.dataFolder()));
  }
}

TEST_F(GameOptionsTest, AProfileWithoutOptionsGetsTheDefaultsWithTheSoundOff) {
  // Neither value matches the fixture's defaults of colour 0, so the result shows that the
  // session's current defaults were taken.
  Session::DefaultBackgroundType = BackgroundType::Background;
  Session::DefaultBackgroundIndex = 2;
  struct Case {
    const char* scene;
    bool options;
  };
  for (const Case& c : {Case{"the options scene", true}, Case{"a scene with a background controller", false}}) {
    SCOPED_TRACE(c.scene);
    // Removed again for each case, because the scene of the first case has filled the options in.
    Session::dto_Progress.Profile->Options.reset();
    if (c.options) {
      BuildOptions();
      EXPECT_TRUE(engine.audio().paused()) << "the sound starts switched off";
      EXPECT_EQ(Selected(), std::vector<std::string>{"1:2"});
    } else {
      // There is no options script in this scene, so the controller alone has to fill in the
      // missing options.
      Build([](engine::Scene& s) {
        const content::Views views = content::AddViews(s, {.overlay = false, .curtains = false});
        s.CreateObject("Background Controller")->AddComponent<game::GCOMP_BackgroundController>()->View2D = views.view;
      });
    }
    // Must come before StoredOptions, which dereferences the options without a check.
    ASSERT_TRUE(Session::dto_Progress.Profile->Options.has_value());
    EXPECT_EQ(StoredOptions(), Options(BackgroundType::Background, 2, 0.0f));
  }
}

// --- the sky and the badge -------------------------------------------------------------------------

TEST_F(BackgroundsTest, TheCloudsDriftByTheirSpeedAndWrapWithinOneTexture) {
  game::GCOMP_BG_AboveTheClouds* clouds = nullptr;
  std::vector<engine::MeshRenderer*> meshes;
  auto material = engine::Material::Create();
  Build([&](engine::Scene& s) {
    clouds = s.CreateObject("Sky")->AddComponent<game::GCOMP_BG_AboveTheClouds>();
    for (int i = 0; i < 2; ++i) {
      meshes.push_back(s.CreateObject("Clouds " + std::to_string(i))->AddComponent<engine::MeshRenderer>());
      clouds->CloudMeshRenderers.push_back(meshes.back());
    }
    clouds->CloudMaterial = material;
    // Times the animation speed of 2, one step moves the texture by (0.25, -0.5). These values are
    // exact in binary, so the sum of several steps stays exact as well.
    clouds->CloudSpeed = engine::Vec2(0.125f, -0.25f);
    clouds->AnimationSpeed = 2.0f;
    clouds->OrderInLayer = -20;
  });
  Frames(1);
  for (int i = 0; i < 2; ++i) {
    // Both layers use the very material given, not a copy, so the one offset read below holds for
    // both.
    EXPECT_EQ(meshes[static_cast<std::size_t>(i)]->sharedMaterial(), material);
    // The layers count up from the base order: -20 for the first and -19 for the second.
    EXPECT_EQ(meshes[static_cast<std::size_t>(i)]->sortingOrder(), -20 + i);
  }
  // One step at the first frame, then one every 0.066 s: five steps of (0.25, -0.5) by 0.3 s.
  Frames(17);
  // One frame and then 17 make 18, or 0.3 s at 60 frames a second. The wrap goes downwards to stay
  // within 0 to 1: -2.5 becomes 0.5, where a plain remainder would leave -0.5.
  const engine::Vec2 offset = material->mainTextureOffset();
  EXPECT_NEAR(offset.x, 0.25f, 1e-5f) << "1.25 wraps to 0.25";
  EXPECT_NEAR(offset.y, 0.5f, 1e-5f) << "-2.5 wraps to 0.5";
}

TEST_F(BackgroundsTest, TheAchieverBadgeShowsTheTitlesThePlayerHolds) {
  struct Case {
    const char* what;
    bool achiever, top;
    bool badge, achieverShown, topShown;
  };
  // A top achiever is an achiever too, so both sprites are expected then. Without a title the
  // whole badge object is switched off, and the last two values of that row are not read.
  for (const Case& c : {Case{"no title", false, false, false, false, false},
                        Case{"achiever", true, false, true, true, false},
                        Case{"top achiever", true, true, true, true, true}}) {
    SCOPED_TRACE(c.what);
    Session::dto_Progress.Profile->Achiever = c.achiever;
    Session::dto_Progress.Profile->TopAchiever = c.top;
    engine::SpriteRenderer* achiever = nullptr;
    engine::SpriteRenderer* top = nullptr;
    engine::GameObject* badge = nullptr;
    Build([&](engine::Scene& s) {
      badge = s.CreateObject("Badge");
      achiever = s.CreateObject("Achiever", &badge->transform())->AddComponent<engine::SpriteRenderer>();
      top = s.CreateObject("Top Achiever", &badge->transform())->AddComponent<engine::SpriteRenderer>();
      // Both renderers start disabled, so one found enabled later was switched on by the
      // component.
      achiever->SetEnabled(false);
      top->SetEnabled(false);
      auto* sprite = badge->AddComponent<game::GCOMP_AchieverSprite>();
      sprite->AchieverSpriteRenderer = achiever;
      sprite->TopAchieverSpriteRenderer = top;
    });
    // No frame is run after Build, so the component must have made its decision by the time the
    // scene is built.
    EXPECT_EQ(badge->activeSelf(), c.badge);
    if (c.badge) {
      EXPECT_EQ(achiever->enabled(), c.achieverShown);
      EXPECT_EQ(top->enabled(), c.topShown);
    }
  }
}

}  // namespace
