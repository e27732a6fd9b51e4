/*
 * Builds a sound object by adding an audio source, which gets a clip only when a file is named,
 * and then the sound component handed back to the caller.
 */
#include "content/parts/Sound.h"

#include "common/components/COMP_Sound.h"
#include "content/Assets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"

namespace content {

common::COMP_Sound* AddSound(engine::Scene& scene, const SoundDef& def) {
  engine::GameObject* go = scene.CreateObject(def.name, def.parent);
  auto* source = go->AddComponent<engine::AudioSource>();
  if (!def.file.empty()) source->SetClip(LoadSound(scene, def.file));
  return go->AddComponent<common::COMP_Sound>();
}

}  // namespace content
