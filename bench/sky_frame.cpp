// Figures of the drifting sky background: one engine frame drawn by the off-screen software
// renderer (1280 x 720) with three full-screen cloud layers of one repeating texture, the game's
// cloud art (sky_clouds_layer.svg at 2048 x 1024: clear at the top, opaque at the bottom, soft
// edges between), so the figure counts what the drawer leaves out or draws without blending.
//  - SkyFrame/0: the layers stand still (no drift component).
//  - SkyFrame/1: GCOMP_BG_AboveTheClouds moves the material's texture offset every 0.066 s, so
//    the engine draws each layer as the quads that cover the wrap.
// Compare the two in one run: the drift should cost next to nothing over drawing the layers. Both
// draw every frame they time (the still layers would otherwise be skipped as unchanged);
// SkyFrame/2 is the still layers as the game runs them, the skipped frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/BenchFiles.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "game/components/GCOMP_BG_AboveTheClouds.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kLayers = 3;

void SkyFrame(benchmark::State& state) {
  const bool drift = state.range(0) == 1;
  const bool drawEveryFrame = state.range(0) != 2;
  engine::Engine engine(engine::EngineOptions{.fixedDeltaTime = kDt});
  engine.SetRenderBackend(engine::CreateSoftwareRenderBackend(1280, 720));
  auto material = engine::Material::Create(engine::Color::White(),
                                           engine::Texture::LoadSVG(bench::AssetRoot() + "/art/sky_clouds_layer.svg", 2048, 1024));
  if (!material->mainTexture()) {
    state.SkipWithError("no cloud art");
    return;
  }
  engine.LoadSceneNow("sky", [&](engine::Scene& s) {
    engine::GameObject* cameraObject = s.CreateObject("Main Camera");
    cameraObject->transform().SetPosition(engine::Vec3(0.0f, 0.0f, -10.0f));
    cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
    game::GCOMP_BG_AboveTheClouds* clouds = drift ? s.CreateObject("Sky")->AddComponent<game::GCOMP_BG_AboveTheClouds>() : nullptr;
    for (int i = 0; i < kLayers; ++i) {
      auto* layer = s.CreateObject("Clouds")->AddComponent<engine::MeshRenderer>();
      layer->SetMesh(engine::Mesh::Quad(18.0f, 10.0f));
      layer->SetSharedMaterial(material);
      if (clouds != nullptr) clouds->CloudMeshRenderers.push_back(layer);
    }
    if (clouds != nullptr) {
      clouds->CloudMaterial = material;
      clouds->CloudSpeed = engine::Vec2(0.003f, 0.001f);
    }
  });
  engine.Frame();
  const std::uint64_t drawnBefore = engine.renderer().drawnFrames();
  for (auto _ : state) {
    if (drawEveryFrame) engine.renderer().DrawNextFrame();
    engine.Frame();
  }
  state.counters["drawn_share"] =
      static_cast<double>(engine.renderer().drawnFrames() - drawnBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(SkyFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
