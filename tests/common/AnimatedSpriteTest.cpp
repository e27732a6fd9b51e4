// COMP_AnimatedSprite: the pop-in of a stage card's medal. The sprite is shown and grows from its
// start scale to its end scale; the particle burst and the chosen sound play at the same moment, and
// each one's object is switched off again by a watch once it has finished.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "SceneUiFixture.h"
#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/components/COMP_AnimatedSprite.h"
#include "common/components/COMP_Sound.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Vec3;

// Starts a delayed play from inside a frame, as a stage card does from its own frame step.
class PlayTrigger : public engine::Behaviour {
 public:
  common::COMP_AnimatedSprite* target = nullptr;
  std::int64_t atFrame = 0;
  float delay = 0.0f;
  void Update() override {
    if (time().frameCount == atFrame) target->PlayAnimation(true, true, false, delay);
  }
};

constexpr float kBurstSeconds = 1.5f;
constexpr float kSoundSeconds = 0.5f;
constexpr float kAltSoundSeconds = 2.5f;
const Vec3 kStartScale{0.2f, 0.2f, 1.0f};
const Vec3 kEndScale{1.5f, 1.5f, 1.0f};

class AnimatedSpriteTest : public uitest::UiTest {
 protected:
  struct Options {
    bool playAtStart = false;
    float playAtStartDelay = 0.0f;
    int burstCount = 8;
    bool altSound = true;
  };

  // The medal, its picture (hidden), its burst and its two sounds (their objects off, as a card
  // holds them until they play).
  void Build(const Options& o) {
    eng.LoadSceneNow("medal", [&](engine::Scene& s) {
      engine::GameObject* medal = s.CreateObject("Medal");
      medal->AddComponent<common::BEH_SmoothProperties>();
      sprite = medal->AddComponent<common::COMP_AnimatedSprite>();
      sprite->PlayAtStart = o.playAtStart;
      sprite->PlayAtStartDelay = o.playAtStartDelay;
      sprite->StartScale = kStartScale;
      sprite->EndScale = kEndScale;
      sprite->ScaleSmoothTime = 0.1f;

      picture = s.CreateObject("Picture", &medal->transform())->AddComponent<engine::SpriteRenderer>();
      picture->SetEnabled(false);
      sprite->Sprite = picture;

      engine::GameObject* sparkleObject = s.CreateObject("Sparkle", &medal->transform());
      sparkle = sparkleObject->AddComponent<engine::ParticleSystem>();
      sparkle->SetBurstCount(o.burstCount);
      sparkle->SetLifetime(kBurstSeconds, kBurstSeconds);
      sparkleObject->SetActive(false);
      sprite->Particles = sparkle;

      sound = MakeSound(s, medal, "Ding", kSoundSeconds);
      sprite->Sound = sound;
      altSound = MakeSound(s, medal, "Fanfare", kAltSoundSeconds);
      if (o.altSound) sprite->AltSound = altSound;

      trigger = s.CreateObject("Trigger")->AddComponent<PlayTrigger>();
      trigger->target = sprite;
    });
  }

  static common::COMP_Sound* MakeSound(engine::Scene& s, engine::GameObject* parent, const std::string& name,
                                       float seconds) {
    engine::GameObject* o = s.CreateObject(name, &parent->transform());
    o->AddComponent<engine::AudioSource>()->SetClip(engine::AudioClip::Silent(seconds, name));
    auto* made = o->AddComponent<common::COMP_Sound>();
    o->SetActive(false);
    return made;
  }

  bool Shown() const { return picture->enabled(); }
  bool SparkleOn() const { return sparkle->gameObject().activeSelf(); }
  static bool On(const common::COMP_Sound* s) { return s->gameObject().activeSelf(); }

  // Runs frames until the effect has finished and its object has been switched off, checking on the
  // way that the object stayed on for as long as the effect ran. Returns the frames the object
  // stayed on after the effect had finished, or -1 if it was never switched off.
  template <class Playing, class Active>
  int FramesLeftOnAfterTheEnd(Playing playing, Active active, int maxFrames) {
    int endedAt = -1;
    for (int frame = 1; frame <= maxFrames; ++frame) {
      eng.Frame();
      if (playing()) {
        EXPECT_TRUE(active()) << "switched off while still playing, frame " << frame;
      } else if (endedAt < 0) {
        endedAt = frame;
      }
      if (!active()) return endedAt < 0 ? -1 : frame - endedAt;
    }
    return -1;
  }

  common::COMP_AnimatedSprite* sprite = nullptr;
  engine::SpriteRenderer* picture = nullptr;
  engine::ParticleSystem* sparkle = nullptr;
  common::COMP_Sound* sound = nullptr;
  common::COMP_Sound* altSound = nullptr;
  PlayTrigger* trigger = nullptr;
};

TEST_F(AnimatedSpriteTest, APlayShowsTheSpriteAndGrowsItFromTheStartScaleToTheEndScale) {
  Build({});
  EXPECT_EQ(sprite->transform().localScale(), kStartScale) << "set at creation";
  EXPECT_FALSE(Shown());
  sprite->PlayAnimation(false, false, false);
  EXPECT_TRUE(Shown());
  RunFrames(3);
  const Vec3 growing = sprite->transform().localScale();
  EXPECT_GT(growing.x, kStartScale.x);
  EXPECT_LT(growing.x, kEndScale.x);
  RunFrames(60);
  EXPECT_NEAR(sprite->transform().localScale().x, kEndScale.x, 1e-3f);
  EXPECT_NEAR(sprite->transform().localScale().y, kEndScale.y, 1e-3f);
  EXPECT_FALSE(sound->IsPlaying());
  EXPECT_FALSE(SparkleOn());
}

TEST_F(AnimatedSpriteTest, ADelayedPlayHappensAfterItsDelayAndNeverInTheFrameItWasAskedFor) {
  struct Case {
    float delay;
    int firstFrameShown;  // counted from the frame that asked
  };
  for (const Case c : {Case{0.0f, 1}, Case{0.5f, 30}}) {
    Build({});
    eng.Frame();
    trigger->atFrame = eng.time().frameCount + 1;
    trigger->delay = c.delay;
    eng.Frame();  // asks, from its frame step
    EXPECT_FALSE(Shown()) << "delay " << c.delay << ": played in the frame that asked";
    int shownAfter = 0;
    while (!Shown() && shownAfter < 120) {
      eng.Frame();
      ++shownAfter;
    }
    // Game time is summed in floats: a delay may end a frame late.
    EXPECT_GE(shownAfter, c.firstFrameShown) << "delay " << c.delay;
    EXPECT_LE(shownAfter, c.firstFrameShown + 1) << "delay " << c.delay;
    EXPECT_TRUE(SparkleOn() && sparkle->isPlaying()) << "delay " << c.delay;
    EXPECT_TRUE(sound->IsPlaying()) << "delay " << c.delay;
  }
}

TEST_F(AnimatedSpriteTest, PlayAtStartWaitsItsDelayThenBurstsAndPlaysTheNormalSound) {
  Build({.playAtStart = true, .playAtStartDelay = 0.25f});
  RunFrames(14);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(SparkleOn());
  EXPECT_FALSE(On(sound));
  RunFrames(2);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(SparkleOn());
  EXPECT_TRUE(sparkle->isPlaying());
  EXPECT_TRUE(On(sound));
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_FALSE(On(altSound));
  EXPECT_FALSE(altSound->IsPlaying());
}

TEST_F(AnimatedSpriteTest, TheSoundPlayedIsTheOneAskedFor) {
  struct Case {
    bool playSound;
    bool useAltSound;
    bool altSoundSet;
    bool expectSound;
    bool expectAlt;
  };
  const Case cases[] = {
      {true, false, true, true, false},
      {true, true, true, false, true},
      {false, false, true, false, false},
      {false, true, true, false, false},
      {true, true, false, false, false},  // no alternative: silence, not the normal sound
  };
  for (const Case& c : cases) {
    Build({.altSound = c.altSoundSet});
    sprite->PlayAnimation(true, c.playSound, c.useAltSound);
    const std::string what = "playSound " + std::to_string(c.playSound) + " useAlt " + std::to_string(c.useAltSound) +
                             " alt set " + std::to_string(c.altSoundSet);
    EXPECT_EQ(sound->IsPlaying(), c.expectSound) << what;
    EXPECT_EQ(On(sound), c.expectSound) << what;
    EXPECT_EQ(altSound->IsPlaying(), c.expectAlt) << what;
    EXPECT_EQ(On(altSound), c.expectAlt) << what;
    EXPECT_TRUE(Shown()) << what;
  }
}

TEST_F(AnimatedSpriteTest, WithoutParticlesAPlaySwitchesTheBurstOff) {
  Build({});
  sparkle->gameObject().SetActive(true);
  sprite->PlayAnimation(false, true, false);
  EXPECT_FALSE(SparkleOn());
  EXPECT_FALSE(sparkle->isPlaying());
  EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(AnimatedSpriteTest, WatchesSwitchEachEffectOffWithinASecondOfItsEnd) {
  Build({});
  sprite->PlayAnimation(true, true, false);
  const int sparkleLate = FramesLeftOnAfterTheEnd([&] { return sparkle->isPlaying(); }, [&] { return SparkleOn(); }, 300);
  EXPECT_GE(sparkleLate, 0) << "the burst's object was never switched off";
  EXPECT_LE(sparkleLate, 61);
  EXPECT_FALSE(On(sound)) << "the sound, which ends first, is still on";

  Build({});
  sprite->PlayAnimation(false, true, true);
  const int soundLate = FramesLeftOnAfterTheEnd([&] { return altSound->IsPlaying(); }, [&] { return On(altSound); }, 300);
  EXPECT_GE(soundLate, 0) << "the sound's object was never switched off";
  EXPECT_LE(soundLate, 61);
}

TEST_F(AnimatedSpriteTest, AWatchLooksFirstInTheFrameItStarts) {
  // A burst of no particles and a sound whose source has no clip have finished before they start.
  Build({.burstCount = 0});
  sound->gameObject().GetComponent<engine::AudioSource>()->SetClip(nullptr);
  sprite->PlayAnimation(true, true, false);
  EXPECT_FALSE(SparkleOn());
  EXPECT_FALSE(On(sound));
  EXPECT_TRUE(Shown());
}

TEST_F(AnimatedSpriteTest, EveryPlayStartsItsOwnWatches) {
  Build({});
  sprite->PlayAnimation(true, true, true);
  RunFrames(200);
  ASSERT_FALSE(SparkleOn());
  ASSERT_FALSE(On(altSound));

  sprite->PlayAnimation(true, true, false);
  EXPECT_TRUE(SparkleOn());
  EXPECT_TRUE(sparkle->isPlaying());
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_FALSE(On(altSound));
  RunFrames(200);
  EXPECT_FALSE(SparkleOn()) << "the second burst was not watched";
  EXPECT_FALSE(On(sound)) << "the second sound was not watched";
}

}  // namespace
