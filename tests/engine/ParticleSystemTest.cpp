// ParticleSystem: a burst plays for the life of its longest-lived particle, its particles fly outward
// from the object and fade as they go, a second Play starts the burst afresh, and the burst moves
// with its object. Drawn by the software renderer and probed pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/RenderTestScene.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using rendertest::Describe;

class ParticleSystemTest : public rendertest::RenderScene {
 protected:
  // A white burst at the origin of a black 16 x 12 unit view.
  engine::ParticleSystem* Build() {
    engine::ParticleSystem* made = nullptr;
    engine.LoadSceneNow("particles", [&](engine::Scene& s) {
      AddCamera(s);
      made = s.CreateObject("Burst")->AddComponent<engine::ParticleSystem>();
      made->SetSprite(engine::Sprite::Create(rendertest::SolidTexture(engine::Color::White())));
    });
    return made;
  }

  // One particle that flies along +x at 4 units a second for one second, 1 unit wide all its life.
  engine::ParticleSystem* BuildDart() {
    engine::ParticleSystem* dart = Build();
    dart->SetBurstCount(1);
    dart->SetDirection(0.0f, 0.0f);
    dart->SetSpeed(4.0f, 4.0f);
    dart->SetLifetime(1.0f, 1.0f);
    dart->SetSize(1.0f, 1.0f);
    dart->SetFadeOut(true);
    return dart;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }

  /// Red channel of the pixel showing a world point: 0 where nothing is drawn.
  int Brightness(float x, float y) { return AtWorld(x, y).r; }
};

TEST_F(ParticleSystemTest, ADartFliesOutwardAndFadesOverItsLife) {
  engine::ParticleSystem* dart = BuildDart();
  dart->Play();
  EXPECT_TRUE(dart->isPlaying());

  Frames(15);  // a quarter of its life: 1 unit out, three quarters opaque
  EXPECT_NEAR(Brightness(1.0f, 0.0f), 191, 12) << Describe(AtWorld(1.0f, 0.0f));
  EXPECT_EQ(Brightness(0.0f, 0.0f), 0) << "the dart is still at its start";
  EXPECT_EQ(Brightness(3.0f, 0.0f), 0);

  Frames(30);  // three quarters: 3 units out, a quarter opaque
  EXPECT_NEAR(Brightness(3.0f, 0.0f), 64, 12) << Describe(AtWorld(3.0f, 0.0f));
  EXPECT_EQ(Brightness(1.0f, 0.0f), 0) << "the dart left no trail";
  EXPECT_TRUE(dart->isPlaying());

  Frames(16);  // past its life
  EXPECT_FALSE(dart->isPlaying());
  EXPECT_EQ(dart->aliveCount(), 0);
  for (float x = 0.0f; x <= 5.0f; x += 0.5f) EXPECT_EQ(Brightness(x, 0.0f), 0) << "x " << x;
}

TEST_F(ParticleSystemTest, AnAllRoundBurstSpreadsOnAGrowingRing) {
  engine::ParticleSystem* burst = Build();
  burst->SetBurstCount(48);
  burst->SetDirection(90.0f, 360.0f);
  burst->SetSpeed(3.0f, 3.0f);
  burst->SetLifetime(2.0f, 2.0f);
  burst->SetSize(0.4f, 0.4f);
  burst->SetFadeOut(false);
  burst->Play();

  // At 3 units a second the ring is 10 pixels out after 20 frames and 25 after 50.
  struct Moment {
    int frame;
    float radiusPixels;
  };
  int done = 0;
  for (const Moment m : {Moment{20, 10.0f}, Moment{50, 25.0f}}) {
    Frames(m.frame - done);
    done = m.frame;
    int lit = 0;
    bool left = false, right = false, below = false, above = false;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (At(x, y).r < 128) continue;
        ++lit;
        const float dx = static_cast<float>(x) + 0.5f - kWidth / 2.0f;
        const float dy = static_cast<float>(y) + 0.5f - kHeight / 2.0f;
        // Half a particle's diagonal (2.8 pixels) and a pixel of rounding either way.
        EXPECT_NEAR(std::hypot(dx, dy), m.radiusPixels, 4.0f) << "pixel " << x << "," << y << " at frame " << m.frame;
        left = left || dx < -m.radiusPixels * 0.5f;
        right = right || dx > m.radiusPixels * 0.5f;
        below = below || dy < -m.radiusPixels * 0.5f;
        above = above || dy > m.radiusPixels * 0.5f;
      }
    }
    EXPECT_GT(lit, 0) << "frame " << m.frame;
    EXPECT_TRUE(left && right && below && above) << "the burst is not all round at frame " << m.frame;
  }
}

TEST_F(ParticleSystemTest, PlaysUntilItsLongestLivedParticleHasDied) {
  engine::ParticleSystem* burst = Build();
  burst->SetBurstCount(40);
  burst->SetLifetime(0.5f, 1.0f);
  burst->Play();
  ASSERT_EQ(burst->aliveCount(), 40);

  int previous = 40;
  bool someGoneWhileOthersLive = false;
  int lastPlayingFrame = 0;
  for (int frame = 1; frame <= 70; ++frame) {
    engine.Frame();
    const int alive = burst->aliveCount();
    EXPECT_LE(alive, previous) << "frame " << frame;
    EXPECT_EQ(burst->isPlaying(), alive > 0) << "frame " << frame << ", alive " << alive;
    if (frame < 30) {
      EXPECT_EQ(alive, 40) << "none lives less than half a second; frame " << frame;
    }
    someGoneWhileOthersLive = someGoneWhileOthersLive || (alive > 0 && alive < 40);
    if (burst->isPlaying()) lastPlayingFrame = frame;
    previous = alive;
  }
  EXPECT_TRUE(someGoneWhileOthersLive) << "lifetimes were not spread over their range";
  // The longest life is at most one second: 60 frames.
  EXPECT_GE(lastPlayingFrame, 30);
  EXPECT_LE(lastPlayingFrame, 60);
}

TEST_F(ParticleSystemTest, ASecondPlayStartsTheBurstAfresh) {
  engine::ParticleSystem* dart = BuildDart();
  dart->Play();
  Frames(40);
  dart->Play();
  Frames(15);  // back at a quarter of its life, although the first burst would be nearly over
  EXPECT_NEAR(Brightness(1.0f, 0.0f), 191, 12) << Describe(AtWorld(1.0f, 0.0f));
  EXPECT_EQ(Brightness(3.67f, 0.0f), 0) << "the first burst is still drawn";
  Frames(30);  // 75 frames since the first Play: that burst would have ended
  EXPECT_TRUE(dart->isPlaying());
  Frames(16);
  EXPECT_FALSE(dart->isPlaying());
}

TEST_F(ParticleSystemTest, ABurstInFlightMovesWithItsObject) {
  engine::ParticleSystem* dart = BuildDart();
  dart->SetFadeOut(false);
  dart->Play();
  Frames(14);
  dart->transform().SetPosition(Vec3(-5.0f, 3.0f, 0.0f));
  Frames(1);  // a quarter of a second: 1 unit along the object's x axis
  EXPECT_GT(Brightness(-4.0f, 3.0f), 200) << Describe(AtWorld(-4.0f, 3.0f));
  EXPECT_EQ(Brightness(1.0f, 0.0f), 0);
}

TEST_F(ParticleSystemTest, EmptyStoppedAndShortBursts) {
  engine::ParticleSystem* burst = Build();
  burst->SetBurstCount(0);
  burst->Play();
  EXPECT_FALSE(burst->isPlaying()) << "a burst of no particles";

  burst->SetBurstCount(12);
  burst->SetSize(2.0f, 2.0f);
  burst->SetSpeed(0.0f, 0.0f);
  burst->SetFadeOut(false);
  burst->Play();
  Frames(5);
  EXPECT_GT(Brightness(0.0f, 0.0f), 200) << "particles that do not move stay at the origin";
  burst->Stop();
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_EQ(burst->aliveCount(), 0);
  Frames(1);
  EXPECT_EQ(Brightness(0.0f, 0.0f), 0) << "a stopped burst is still drawn";

  // A life of 0 still lasts until the next frame, so a watch can see the burst once.
  burst->SetLifetime(0.0f, 0.0f);
  burst->Play();
  EXPECT_TRUE(burst->isPlaying());
  Frames(1);
  EXPECT_FALSE(burst->isPlaying());
}

}  // namespace
