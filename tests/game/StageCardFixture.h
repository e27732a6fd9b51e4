// A stage card template as the menus copy it: a touch area, the two labels with the game's font,
// the preview, three medals and the coin (their pictures hidden until they pop in), the curtain
// and the two sounds with silent clips of known length.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/components/COMP_AnimatedSprite.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_Sound.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_StageCard.h"
#include "tests/support/Headless.h"

namespace cardtest {

/// The game's fonts, loaded once per test program.
inline std::shared_ptr<engine::Font> GameFont() {
  // The static is created on the first call and shared by later ones, so building more cards does
  // not load the font files again.
  static const std::shared_ptr<engine::Font> font = engine::Font::LoadDefault(support::AssetRoot() + "/fonts");
  return font;
}

// The timings a test may want to change; the rest of the template is fixed.
struct CardTemplateDef {
  /// Seconds of the click; the command waits for it.
  float selectedSoundSeconds = 0.25f;
  // Seconds between one medal and the next. The coin comes fourth, so it waits three of these:
  // 0.75 s by default.
  float medalShowDelay = 0.25f;
};

// The clip makes no noise but lasts the given seconds, so code that waits for the sound to end can
// be timed.
inline common::COMP_Sound* AddSilentSound(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                                          float seconds) {
  engine::GameObject* go = scene.CreateObject(name, parent);
  go->AddComponent<engine::AudioSource>()->SetClip(engine::AudioClip::Silent(seconds, name));
  return go->AddComponent<common::COMP_Sound>();
}

// The renderer starts disabled while the object stays active. Tests read the enabled flag as the
// sign that the picture has popped in, so it must be off here.
inline common::COMP_AnimatedSprite* AddPopIn(engine::Scene& scene, engine::Transform* parent, const std::string& name) {
  engine::GameObject* go = scene.CreateObject(name, parent);
  go->AddComponent<common::BEH_SmoothProperties>();
  auto* sprite = go->AddComponent<common::COMP_AnimatedSprite>();
  sprite->Sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->Sprite->SetEnabled(false);
  return sprite;
}

inline common::COMP_Label* AddCardLabel(engine::Scene& scene, engine::Transform* parent, const std::string& name) {
  engine::GameObject* go = scene.CreateObject(name, parent);
  auto* label = go->AddComponent<common::COMP_Label>();
  label->TextMesh = go->AddComponent<engine::TextMesh>();
  label->LineWidth = 3.0f;
  return label;
}

// The returned prefab holds a builder that runs later, on instantiation, so it captures def by
// value: the parameter is gone by then.
inline engine::Prefab CardTemplate(CardTemplateDef def = {}) {
  return {"StageCard", [def](engine::Scene& scene, engine::Transform* parent) {
            engine::GameObject* root = scene.CreateObject("StageCard", parent);
            root->AddComponent<common::BEH_SmoothProperties>();
            root->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vec2(1.0f, 1.0f));
            auto* card = root->AddComponent<game::GCOMP_StageCard>();
            engine::Transform* t = &root->transform();
            card->NodeCountTextMesh = AddCardLabel(scene, t, "Node Count");
            card->StageNumberTextMesh = AddCardLabel(scene, t, "Stage Number");
            card->NodeCountFont = GameFont();
            card->StageNumberFont = GameFont();
            card->PreviewSprite = AddPopIn(scene, t, "Preview");
            card->MedalA = AddPopIn(scene, t, "Medal A");
            card->MedalB = AddPopIn(scene, t, "Medal B");
            card->MedalC = AddPopIn(scene, t, "Medal C");
            card->Coin = AddPopIn(scene, t, "Coin");
            engine::GameObject* curtain = scene.CreateObject("Curtain", t);
            scene.CreateObject("Cover", &curtain->transform())->AddComponent<engine::SpriteRenderer>();
            card->Curtain = curtain;
            card->SelectedSound = AddSilentSound(scene, t, "Selected", def.selectedSoundSeconds);
            card->ShakeSound = AddSilentSound(scene, t, "Shake", 0.1f);
            // The press is over within a few frames: 0.05 s is 3 frames at 60 per second. A card
            // scaled to 1.5 shrinks to 1.5 * 0.8 = 1.2.
            card->PressScale = 0.8f;
            card->PressDuration = 0.05f;
            card->MedalShowDelay = def.medalShowDelay;
            return root;
          }};
}

/// Medal A, B, C and the coin of a card.
inline std::array<common::COMP_AnimatedSprite*, 4> Medals(const game::GCOMP_StageCard& card) {
  // The order is relied on: tests pair index 0 to 3 with expected times and with the characters of
  // strings such as "1110". The pointers do not own the sprites and are valid only while the
  // card's objects live.
  return {card.MedalA.get(), card.MedalB.get(), card.MedalC.get(), card.Coin.get()};
}

}  // namespace cardtest
