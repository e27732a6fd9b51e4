// A monkey at the controls: every scene of the game's scene table, entered after a real start-up,
// takes a long run of random taps, drags, two-finger drags, wheel turns and key presses, with the
// touch screen and with the mouse, and goes wherever they lead (other scenes, dialogs, the editor,
// a deleted progress). Nothing may crash or make a sanitizer report (the sanitize build stops the
// program at the first), and the progress file left behind must still load.
//
// Now and then the monkey plays like a player who knows the answers: in the level selection it
// picks an open card by name, and on that visit to the play scene (and on a share of the visits its
// random taps lead to) it solves the level by name, as a replay script does: every node dragged to
// its solution place and held there until it rests, the lines joined by grabbing a node and tapping
// its neighbours, the check pressed. Every such solve must reach the completion scene with the win
// recorded, in the session and in the progress file. The runs that start in the level selection
// and in the play scene begin with a solve, so those paths are walked in every run.
//
// POLYLINK_MONKEY_FRAMES sets the frames per scene (the long run gives 20,000) and
// POLYLINK_MONKEY_SEED the seed, which every run prints so that a failure can be repeated: the same
// seed plays the same run, which the last test here checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_SceneController.h"
#include "common/constants/Enums.h"
#include "common/helpers/XMLHelper.h"
#include "content/GameSceneFixture.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/RenderBackend.h"
#include "game/components/GCOMP_ConnectionLine.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "game/components/GCOMP_StageCard.h"
#include "game/constants/Settings.h"
#include "game/records/DTO_Level.h"
#include "game/records/DTO_Progress.h"
#include "game/scenes/SCRIPT_LevelSelection.h"
#include "game/scenes/SCRIPT_PlayLevel.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Puzzles.h"
#include "game/shared/Session.h"
#include "tests/support/Headless.h"
#include "tests/support/TempFolder.h"

namespace {

using Scenes = common::GameScenes;

// The everyday run: enough to leave the first scene and wander; the long run sets 20,000.
constexpr std::int64_t kDefaultFrames = 2000;
constexpr std::uint64_t kDefaultSeed = 20261224;
constexpr int kSceneCount = static_cast<int>(Scenes::SCN_LevelEditor) + 1;

// Keys the scenes listen to, and a few they do not.
constexpr const char* kKeys[] = {"escape", "return", "r", "f11", "space", "backspace", "tab", "left", "right", "up",
                                 "down", "c", "z", "a", "1"};

// How often the monkey turns player: the chance in each idle frame of the level selection that it
// picks a card, and the share of the other visits to the play scene that it solves.
constexpr double kPickChance = 0.004;
constexpr double kSolveShare = 0.5;
// Frames a picked card is given to lead to the play scene.
constexpr int kPickFrames = 90;

// A player's pace: frames a node is dragged per unit of the way (at least kDragFrames) and rests
// at its place; a short grab before its joins and the gap between taps; frames the closing
// tutorial is given.
constexpr int kDragFrames = 20;
constexpr float kFramesPerUnit = 20.0f;
constexpr int kRestFrames = 60;
constexpr int kGrabFrames = 4;
constexpr int kGrabRest = 10;
constexpr int kTapGap = 25;
constexpr int kDialogFrames = 40;
// Before the first move the scattered nodes come to rest: this many still frames, or at most the
// longest wait.
constexpr int kStillFrames = 10;
constexpr int kMostWaitFrames = 900;
// A node this near its solution place is on it; a node knocked off by another's drag is placed
// again, up to this many drags per node in all.
constexpr float kOnPlace = 0.05f;
// A node on its place nearer the way of a drag than kClearWay stands in it: the drag goes round it,
// by way of a point kDetour to its side.
constexpr float kClearWay = 1.2f;
constexpr float kDetour = 2.5f;
constexpr int kDragsPerNode = 4;
// Frames the check is given to lead to the completion scene.
constexpr int kWinFrames = 240;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  return end != nullptr && *end == '\0' ? value : fallback;
}

bool InScene(engine::Engine& engine, Scenes scene) { return engine.activeSceneIndex() == static_cast<int>(scene); }

template <class T>
T* Find(engine::Engine& engine) {
  engine::Scene* scene = engine.activeScene();
  return scene != nullptr ? scene->FindObjectOfType<T>() : nullptr;
}

std::string LevelKey(int chapter, int level) { return game::SCRIPT_LevelSelection::LevelKey(chapter, level); }

/// The level in the session, as "C<chapter>L<level>"; empty without one.
std::string SessionLevel() {
  if (!game::Session::dto_Chapter || !game::Session::dto_Level) return {};
  return LevelKey(game::Session::dto_Chapter->id, game::Session::dto_Level->id);
}

bool HoldsWin(const game::DTO_Progress& progress, const std::string& level) {
  if (!progress.Profile) return false;
  for (const game::DTO_Accomplishment& a : progress.Profile->Accomplishments) {
    if (LevelKey(a.ChapterId, a.LevelId) == level && a.AccomplishmentLevel >= static_cast<int>(game::AccomplishmentLevel::I)) {
      return true;
    }
  }
  return false;
}

/// Why the win of `level` is not recorded in the session and the progress file; empty when it is.
std::string WinNotRecorded(engine::Engine& engine, const std::string& level) {
  if (!game::Session::LevelCompleted) return "the session does not hold the level as completed";
  if (SessionLevel() != level) return "the session holds level " + SessionLevel();
  if (!HoldsWin(game::Session::dto_Progress, level)) return "the profile holds no medal for the level";
  const std::optional<std::string> text = engine::ReadTextFile(engine.dataFolder().path() + "/progress.dat");
  if (!text) return "there is no progress file";
  const auto stored = common::XMLHelper::FromXml<game::DTO_Progress>(*text, game::Settings::SaveFileRootElement);
  if (!stored || !HoldsWin(*stored, level)) return "the progress file holds no medal for the level";
  return {};
}

/// One level the monkey set out to win, and what became of it.
struct Solve {
  std::string level;        // "C<chapter>L<level>"
  std::int64_t frame = 0;   // when the hands went down
  std::int64_t ended = 0;   // when the solve was over
  bool touch = true;        // by finger, or else by mouse
  int drags = 0;            // of nodes to their places (and round others)
  bool finished = false;
  std::string trouble;      // empty once won
};

// A player who knows the answer to the level on the board, one frame at a time: it waits for the
// scattered nodes to rest, closes a first play's tutorial, takes away the lines of a resumed board,
// drags each node off its place there (looking again after each drag, since a dragged node shoves
// those in its way off; it goes round one already on its place), joins the lines, presses the check
// and waits for the completion scene. Each step is a short script of name verbs played through the same input as the monkey's
// hands, by finger or by mouse.
class Player {
 public:
  Player(engine::Engine& engine, bool touch)
      : touch_(touch), solve_{.level = SessionLevel(), .frame = engine.time().frameCount, .touch = touch} {}

  const Solve& solve() const { return solve_; }
  bool done() const { return solve_.finished; }

  void Pump(engine::Engine& engine, engine::Input& input) {
    stopFrame_ = engine.time().frameCount;
    if (step_ && step_->pending() > 0) {
      step_->Pump(engine, input);
      if (step_->failed()) Stop("a step of the solve failed: " + step_->error());
      return;
    }
    if (engine.time().frameCount < stepEnds_) return;
    step_.reset();
    if (phase_ == Phase::Result) {
      Result(engine);
      return;
    }
    auto* script = Find<game::SCRIPT_PlayLevel>(engine);
    if (!InScene(engine, Scenes::SCN_PlayLevel) || script == nullptr || script->LevelController.get() == nullptr) {
      Stop("the play scene went away in the middle of the solve (scene " + std::to_string(engine.activeSceneIndex()) + ")");
      return;
    }
    if (phase_ == Phase::Wait && !BoardAtRest(*script)) return;
    Next(engine, *script);
    if (step_) step_->Pump(engine, input);
  }

 private:
  enum class Phase { Wait, Tutorial, Lines, Place, Join, Check, Result };

  void Stop(std::string trouble) {
    solve_.finished = true;
    solve_.ended = stopFrame_;
    solve_.drags = drags_;
    solve_.trouble = std::move(trouble);
    step_.reset();
  }

  // Still for kStillFrames frames in a row once the level has started (or waited long enough).
  bool BoardAtRest(const game::SCRIPT_PlayLevel& script) {
    if (!script.IsStarted()) return false;
    std::vector<engine::Vec2> now;
    for (const auto& entry : script.LevelController->Nodes()) {
      if (const game::GCOMP_Node* node = entry.node.get()) now.emplace_back(node->transform().position());
    }
    bool still = now.size() == lastPositions_.size();
    for (std::size_t i = 0; still && i < now.size(); ++i) still = glm::length(now[i] - lastPositions_[i]) < 1e-4f;
    lastPositions_ = std::move(now);
    stillFrames_ = still ? stillFrames_ + 1 : 0;
    return stillFrames_ >= kStillFrames || ++waitedFrames_ >= kMostWaitFrames;
  }

  // A new step from the next frame on; Add* put its events `frames` apart.
  engine::ScriptedInput& NewStep(engine::Engine& engine) {
    step_ = std::make_unique<engine::ScriptedInput>();
    step_->SetTouchSupported(touch_);
    stepEnds_ = engine.time().frameCount + 1;
    return *step_;
  }
  void AddTap(const std::string& name, int frames) {
    step_->Tap(stepEnds_, name);
    stepEnds_ += frames;
  }
  void AddDrag(int node, engine::Vec2 place, int frames, int hold) {
    step_->DragTo(stepEnds_, "Node " + std::to_string(node), place, frames, hold);
    stepEnds_ += frames + hold + 5;
  }

  static bool DialogOpen(const game::SCRIPT_PlayLevel& script, int index) {
    const common::COMP_SceneController* controller = script.SceneController.get();
    if (controller == nullptr || index < 0 || static_cast<std::size_t>(index) >= controller->SceneDialogues.size()) return false;
    const common::COMP_Dialog* dialog = controller->SceneDialogues[static_cast<std::size_t>(index)].get();
    return dialog != nullptr && dialog->IsOpen();
  }

  static int NodeId(const game::GCOMP_LevelController& board, const game::GCOMP_Node* node) {
    for (const auto& entry : board.Nodes()) {
      if (entry.node.get() == node) return entry.id;
    }
    return 0;
  }

  static bool Joined(const game::GCOMP_LevelController& board, int a, int b) {
    for (const auto& ref : board.ConnectionLines()) {
      const game::GCOMP_ConnectionLine* line = ref.get();
      if (line == nullptr) continue;
      const int p = NodeId(board, line->PointA());
      const int q = NodeId(board, line->PointB());
      if ((p == a && q == b) || (p == b && q == a)) return true;
    }
    return false;
  }

  // Where a drag of node `id` from `from` to `place` goes first: the place itself, or, when a node
  // already on its place stands in the way (a dragged node shoves the nodes it runs into off), a
  // point beside that node, from where the rest of the way passes it.
  static engine::Vec2 Waypoint(const game::DTO_Level& level, const game::GCOMP_LevelController& board, int id,
                               engine::Vec2 from, engine::Vec2 place) {
    const engine::Vec2 way = place - from;
    const float length = glm::length(way);
    if (length < kClearWay) return place;
    for (const game::DTO_Node& record : level.Nodes) {
      const game::GCOMP_Node* other = board.FindNode(record.id);
      if (record.id == id || other == nullptr) continue;
      const engine::Vec2 at(other->transform().position());
      if (glm::length(at - engine::Vec2(record.PosX, record.PosY)) > kOnPlace) continue;
      const float along = glm::dot(at - from, way) / (length * length);
      const engine::Vec2 nearest = from + along * way;
      if (along <= 0.0f || along >= 1.0f || glm::length(at - nearest) >= kClearWay) continue;
      engine::Vec2 side(-way.y / length, way.x / length);
      if (glm::dot(side, nearest - at) < 0.0f) side = -side;
      return at + side * kDetour;
    }
    return place;
  }

  // Looks at the board as a player does between moves and makes the next one; a phase with nothing
  // to do falls through to the next.
  void Next(engine::Engine& engine, const game::SCRIPT_PlayLevel& script) {
    const game::DTO_Level& level = *game::Session::dto_Level;
    const game::GCOMP_LevelController& board = *script.LevelController;
    switch (phase_) {
      case Phase::Wait:
        phase_ = Phase::Tutorial;
        [[fallthrough]];
      case Phase::Tutorial:
        phase_ = Phase::Lines;
        if (DialogOpen(script, script.TutorialDialogIndex)) {
          NewStep(engine);
          AddTap("TutorialDialog/Close", kDialogFrames);
          return;
        }
        [[fallthrough]];
      case Phase::Lines: {
        // A resumed board may hold lines of its own: their handles take them away (the locked
        // lines of a bought hint stay).
        phase_ = Phase::Place;
        bool any = false;
        for (const auto& ref : board.ConnectionLines()) {
          const game::GCOMP_ConnectionLine* line = ref.get();
          if (line == nullptr || line->IsLocked()) continue;
          const int a = NodeId(board, line->PointA());
          const int b = NodeId(board, line->PointB());
          if (!any) NewStep(engine);
          any = true;
          AddTap("Handle " + std::to_string(std::min(a, b)) + "-" + std::to_string(std::max(a, b)), kTapGap);
        }
        if (any) return;
        [[fallthrough]];
      }
      case Phase::Place:
        for (const game::DTO_Node& node : level.Nodes) {
          const game::GCOMP_Node* live = board.FindNode(node.id);
          const engine::Vec2 place(node.PosX, node.PosY);
          if (live == nullptr || glm::length(engine::Vec2(live->transform().position()) - place) <= kOnPlace) continue;
          if (++drags_ > kDragsPerNode * static_cast<int>(level.Nodes.size())) break;
          const engine::Vec2 from(live->transform().position());
          const engine::Vec2 to = detoured_ == node.id ? place : Waypoint(level, board, node.id, from, place);
          detoured_ = to != place ? node.id : 0;
          NewStep(engine);
          AddDrag(node.id, to, std::max(kDragFrames, static_cast<int>(glm::length(to - from) * kFramesPerUnit)), kRestFrames);
          return;
        }
        phase_ = Phase::Join;
        [[fallthrough]];
      case Phase::Join: {
        // Grab a node (a short drag where it stands) and tap each neighbour it is not joined to.
        phase_ = Phase::Check;
        bool any = false;
        for (const game::DTO_Node& node : level.Nodes) {
          bool grabbed = false;
          for (int other : node.NormalConnections) {
            if (other < node.id || Joined(board, node.id, other)) continue;
            if (!any) NewStep(engine);
            any = true;
            if (!grabbed) AddDrag(node.id, engine::Vec2(node.PosX, node.PosY), kGrabFrames, kGrabRest);
            grabbed = true;
            AddTap("Node " + std::to_string(other), kTapGap);
          }
        }
        if (any) return;
        [[fallthrough]];
      }
      case Phase::Check:
        phase_ = Phase::Result;
        NewStep(engine);
        AddTap("BTN_CheckWin", 1);
        checkDeadline_ = engine.time().frameCount + kWinFrames;
        return;
      case Phase::Result:
        return;
    }
  }

  // After the check: the completion scene with the win recorded, or what the board looked like.
  void Result(engine::Engine& engine) {
    if (InScene(engine, Scenes::SCN_LevelCompletion)) {
      Stop(WinNotRecorded(engine, solve_.level));
      return;
    }
    if (engine.time().frameCount < checkDeadline_) return;
    std::string trouble = "the check did not lead to the completion scene (scene " + std::to_string(engine.activeSceneIndex()) + ")";
    if (const auto* script = Find<game::SCRIPT_PlayLevel>(engine); script != nullptr && script->LevelController.get() != nullptr) {
      const game::GCOMP_LevelController& board = *script->LevelController;
      trouble += "; lines still to join " + std::to_string(board.ConnectionsAvailableInLevel()) +
                 (board.HasProblemLine() ? ", a line collides" : "");
      for (const auto& entry : board.Nodes()) {
        if (const game::GCOMP_Node* node = entry.node.get()) {
          const engine::Vec3 p = node->transform().position();
          trouble += "; node " + std::to_string(entry.id) + " at " + std::to_string(p.x) + " " + std::to_string(p.y);
        }
      }
    }
    Stop(trouble);
  }

  bool touch_;
  Solve solve_;
  std::int64_t stopFrame_ = 0;
  Phase phase_ = Phase::Wait;
  std::unique_ptr<engine::ScriptedInput> step_;
  std::int64_t stepEnds_ = 0;
  std::int64_t checkDeadline_ = 0;
  int drags_ = 0;
  int detoured_ = 0;  // the node whose last drag went round another
  std::vector<engine::Vec2> lastPositions_;
  int stillFrames_ = 0;
  int waitedFrames_ = 0;
};

// Random input, one frame at a time. Half the gestures start on a random pixel, half on an active
// object that has a collider (where its camera draws it), so buttons and nodes are hit far more often
// than chance would allow. Now and then it hands over to a Player (see the top of the file).
class Monkey final : public engine::InputSource {
 public:
  /// With `playsFirst`, the monkey picks a card or solves a level at the first chance, whatever the
  /// dice say, and does nothing else until it has set out to solve one.
  Monkey(std::uint64_t seed, bool playsFirst) : rng_(seed), playsFirst_(playsFirst) {}
  /// Finishes the gesture or solve under way and gives no more input.
  void Rest() { resting_ = true; }
  bool busy() const { return gestureFrames_ > 0 || player_ || pick_; }
  /// A scene was loaded: a play scene from here on is a new visit.
  void SceneLoaded() { newVisit_ = true; }
  const std::vector<Solve>& solves() const { return solves_; }

  void Pump(engine::Engine& engine, engine::Input& input) override {
    if (player_) {
      player_->Pump(engine, input);
      if (player_->done()) {
        solves_.push_back(player_->solve());
        player_.reset();
      }
      return;
    }
    input.SetTouchSupported(touch_);
    if (gestureFrames_ > 0) {
      Continue(input);
      return;
    }
    if (pick_) {
      Picking(engine, input);
      return;
    }
    if (resting_) return;
    if (InScene(engine, Scenes::SCN_PlayLevel) && newVisit_) {
      newVisit_ = false;
      const bool picked = pickedLevel_ && *pickedLevel_ == SessionLevel();
      pickedLevel_.reset();
      // The solver's drags, placing every node before joining any, shove the closely packed nodes
      // of a generated puzzle out of reach; puzzles are won by drags in the menu flow tests and
      // proven on the real board in the puzzle win test, so the monkey plays them by hand only.
      if (!game::Puzzles::InPlay() && (WantsTurn(kSolveShare) || picked)) {
        playsFirst_ = false;
        player_ = std::make_unique<Player>(engine, touch_);
        Pump(engine, input);
        return;
      }
    }
    if (InScene(engine, Scenes::SCN_LevelSelection) && WantsTurn(kPickChance) && PickCard(engine)) {
      Picking(engine, input);
      return;
    }
    // A run that plays first keeps its hands still until it does (the cards come a few frames
    // after the scene, the board a few after the play scene).
    if (playsFirst_) return;
    if (Chance(0.002)) touch_ = !touch_;
    if (Chance(0.01)) {
      // Now and then with Shift or Ctrl held (Shift+Tab, fine steps, Ctrl+Z).
      const char* key = kKeys[Below(std::size(kKeys))];
      input.KeyDown(key, Chance(0.3) ? engine::KeyMod::Shift : (Chance(0.2) ? engine::KeyMod::Ctrl : engine::KeyMod::None));
    }
    if (Chance(0.03)) input.MouseWheel(static_cast<float>(Between(-3, 3)));
    if (Chance(0.2)) Begin(engine, input);
  }

 private:
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  // Whether to take a turn as a player: always while a run that plays first has not yet set out to
  // solve a level, then by the dice.
  bool WantsTurn(double p) { return Chance(p) || playsFirst_; }

  // Taps an open card the finger can reach on screen, by name; false when none is in view.
  bool PickCard(engine::Engine& engine) {
    engine::Scene& scene = *engine.activeScene();
    const engine::Vec2 size(static_cast<float>(engine.renderer().width()), static_cast<float>(engine.renderer().height()));
    std::vector<std::string> open;
    for (const auto& object : scene.objects()) {
      if (object->name().rfind("Card C", 0) != 0 || !object->activeInHierarchy()) continue;
      const auto* card = object->GetComponent<game::GCOMP_StageCard>();
      if (card == nullptr || (card->Curtain.get() != nullptr && card->Curtain->activeInHierarchy())) continue;
      const auto where = engine::ScriptedInput::Locate(scene, object->name());
      if (where && where->pixel.x >= 0.0f && where->pixel.y >= 0.0f && where->pixel.x < size.x && where->pixel.y < size.y) {
        open.push_back(object->name());
      }
    }
    if (open.empty()) return false;
    const std::string name = open[Below(open.size())];
    pick_ = std::make_unique<engine::ScriptedInput>();
    pick_->SetTouchSupported(touch_);
    pick_->Tap(engine.time().frameCount, name);
    pickedLevel_ = name.substr(std::string("Card ").size());
    pickEnds_ = engine.time().frameCount + kPickFrames;
    return true;
  }

  // The tap on the picked card, then hands off until the play scene comes (or the frames run out:
  // the list may have clipped the card, and the next visit is left to the dice).
  void Picking(engine::Engine& engine, engine::Input& input) {
    if (pick_->pending() > 0) {
      pick_->Pump(engine, input);
      return;
    }
    if (!InScene(engine, Scenes::SCN_PlayLevel) && engine.time().frameCount < pickEnds_) return;
    pick_.reset();
    if (!InScene(engine, Scenes::SCN_PlayLevel)) pickedLevel_.reset();
  }

  engine::Vec2 AnyPixel(engine::Engine& engine) {
    engine::RenderBackend& r = engine.renderer();
    return {static_cast<float>(Between(0, r.width() - 1)), static_cast<float>(Between(0, r.height() - 1))};
  }

  engine::Vec2 StartPixel(engine::Engine& engine) {
    engine::Scene* scene = engine.activeScene();
    if (scene == nullptr || Chance(0.5)) return AnyPixel(engine);
    std::vector<const engine::GameObject*> targets;
    for (const auto& object : scene->objects()) {
      if (object->activeInHierarchy() && object->GetComponent<engine::Collider2D>() != nullptr) targets.push_back(object.get());
    }
    if (targets.empty()) return AnyPixel(engine);
    const auto where = engine::ScriptedInput::Locate(*scene, targets[Below(targets.size())]->name());
    return where ? where->pixel : AnyPixel(engine);
  }

  void Begin(engine::Engine& engine, engine::Input& input) {
    size_ = {static_cast<float>(engine.renderer().width()), static_cast<float>(engine.renderer().height())};
    position_ = StartPixel(engine);
    // Mostly taps, some holds and drags; a touch drag now and then takes a second finger along.
    const bool drag = Chance(0.3);
    gestureFrames_ = drag ? Between(3, 60) : Between(1, 3);
    step_ = drag ? (AnyPixel(engine) - position_) / static_cast<float>(gestureFrames_) : engine::Vec2(0.0f);
    second_ = touch_ && drag && Chance(0.2);
    if (touch_) {
      input.FingerDown(0, position_);
      if (second_) input.FingerDown(1, size_ - position_);
    } else {
      input.MouseMove(position_);
      input.MouseButton(0, true);
    }
  }

  void Continue(engine::Input& input) {
    --gestureFrames_;
    position_ += step_;
    if (touch_) {
      if (gestureFrames_ > 0) {
        input.FingerMove(0, position_);
        if (second_) input.FingerMove(1, size_ - position_);
      } else {
        input.FingerUp(0, position_);
        if (second_) input.FingerUp(1, size_ - position_);
      }
    } else {
      input.MouseMove(position_);
      if (gestureFrames_ == 0) input.MouseButton(0, false);
    }
  }


  std::mt19937_64 rng_;
  bool playsFirst_;
  bool touch_ = true;
  bool resting_ = false;
  int gestureFrames_ = 0;
  bool second_ = false;
  engine::Vec2 position_{0.0f};
  engine::Vec2 step_{0.0f};
  // The frame's size: the second finger moves against the first about its centre, as in a pinch.
  engine::Vec2 size_{0.0f};
  // The player's turns: a card tap under way and the level it opens, a solve under way, the solves.
  std::unique_ptr<engine::ScriptedInput> pick_;
  std::int64_t pickEnds_ = 0;
  std::optional<std::string> pickedLevel_;
  bool newVisit_ = true;
  std::unique_ptr<Player> player_;
  std::vector<Solve> solves_;
};

// What a run of the monkey went through: the scenes it loaded, in order, and its solves.
struct MonkeyRun {
  std::string scenes;
  std::vector<std::int64_t> loadFrames;  // the frame of each scene's load
  std::vector<Solve> solves;
  bool restless = false;  // a gesture or solve was still under way when the rest ran out
};

// The runs that start where a player picks or plays a level take that turn first.
bool PlaysFirst(int index) {
  return index == static_cast<int>(Scenes::SCN_LevelSelection) || index == static_cast<int>(Scenes::SCN_PlayLevel);
}

// Enters the scene at `index` of an engine with the game's scenes registered (after a real start-up,
// unless it is the start-up scene), gives the monkey `frames` frames and then lets it finish what
// it was doing.
MonkeyRun RunMonkey(engine::Engine& engine, int index, std::uint64_t seed, std::int64_t frames) {
  MonkeyRun run;
  // Start-up is a scene of its own: entered a second time, it would find its tables already built.
  if (index != static_cast<int>(Scenes::SCN_Game) && !contenttest::StartUp(engine)) {
    ADD_FAILURE() << "start-up failed";
    return run;
  }
  auto monkey = std::make_unique<Monkey>(seed, PlaysFirst(index));
  Monkey& hands = *monkey;
  engine.SetSceneLoadedCallback([&run, &hands, &engine](const engine::Scene& scene) {
    run.scenes += " " + scene.name();
    run.loadFrames.push_back(engine.time().frameCount);
    hands.SceneLoaded();
  });
  if (!engine.LoadSceneNow(index)) {
    ADD_FAILURE() << "build index " << index << " does not load";
    return run;
  }
  engine.SetInputSource(std::move(monkey));
  for (std::int64_t f = 0; f < frames; ++f) engine.Frame();
  // Let the last gesture or solve, a save or a scene change under way finish.
  hands.Rest();
  constexpr int kSettleFrames = 120;
  constexpr int kMostRestFrames = 10000;
  for (int f = 0; f < kSettleFrames || (hands.busy() && f < kMostRestFrames); ++f) engine.Frame();
  run.solves = hands.solves();
  run.restless = hands.busy();
  engine.SetSceneLoadedCallback(nullptr);
  return run;
}

std::uint64_t MonkeySeed(int index) {
  // One seed per scene, so each scene's run can be repeated alone.
  return EnvNumber("POLYLINK_MONKEY_SEED", kDefaultSeed) + static_cast<std::uint64_t>(index);
}
std::int64_t MonkeyFrames() { return static_cast<std::int64_t>(EnvNumber("POLYLINK_MONKEY_FRAMES", kDefaultFrames)); }

// The daily puzzle's card and level follow the date: one fixed day, so a seed plays the same run on
// any day.
class FixedDay {
 public:
  FixedDay() {
    if (const char* was = std::getenv(game::Puzzles::TodayVariable)) was_ = was;
    setenv(game::Puzzles::TodayVariable, "2027-01-04", 1);
  }
  ~FixedDay() {
    if (was_) {
      setenv(game::Puzzles::TodayVariable, was_->c_str(), 1);
    } else {
      unsetenv(game::Puzzles::TodayVariable);
    }
  }
  FixedDay(const FixedDay&) = delete;
  FixedDay& operator=(const FixedDay&) = delete;

 private:
  std::optional<std::string> was_;
};

class MonkeyTest : public contenttest::GameSceneTest, public ::testing::WithParamInterface<int> {
  FixedDay day_;
};

TEST_P(MonkeyTest, SceneSurvivesRandomInputWinsEveryLevelItSolvesAndLeavesALoadableProgressFile) {
  const int index = GetParam();
  if (!engine.HasScene(index)) GTEST_SKIP() << "no scene registered for build index " << index;
  const std::uint64_t seed = MonkeySeed(index);
  // Printed before the run: a sanitizer report ends the program before any assertion can speak.
  std::printf("monkey: build index %d, %lld frames, POLYLINK_MONKEY_SEED=%llu\n", index, static_cast<long long>(MonkeyFrames()),
              static_cast<unsigned long long>(seed - static_cast<std::uint64_t>(index)));
  std::fflush(stdout);
  SCOPED_TRACE("build index " + std::to_string(index) + ", seed " + std::to_string(seed));

  const MonkeyRun run = RunMonkey(engine, index, seed, MonkeyFrames());
  std::printf("monkey: build index %d went through%s\n", index, run.scenes.c_str());
  EXPECT_FALSE(run.restless) << "the monkey's last gesture or solve never ended";
  int won = 0;
  for (const Solve& solve : run.solves) {
    std::printf("monkey: solved %s by %s in frames %lld to %lld, %d drags: %s\n", solve.level.c_str(),
                solve.touch ? "finger" : "mouse", static_cast<long long>(solve.frame), static_cast<long long>(solve.ended), solve.drags,
                solve.trouble.empty() ? "won" : solve.trouble.c_str());
    EXPECT_EQ(solve.trouble, "") << "level " << solve.level << " solved from frame " << solve.frame;
    won += solve.trouble.empty() ? 1 : 0;
  }
  if (PlaysFirst(index)) {
    EXPECT_GE(won, 1) << "the run began with a level to win and won none";
  }

  ASSERT_TRUE(std::filesystem::exists(data / "progress.dat")) << "the run left no progress file";
  game::Session::Clear();
  EXPECT_TRUE(game::PersistentData::LoadProgressData(engine.dataFolder())) << "the progress file left behind does not load";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, MonkeyTest, ::testing::Range(0, kSceneCount),
                         [](const ::testing::TestParamInfo<int>& info) { return "BuildIndex" + std::to_string(info.param); });

// The same seed plays the same run: two engines of their own, on data folders of their own, go
// through the same scenes in the same frames, solve the same levels in the same frames and leave the
// same progress file. The level selection's run picks a card and wins its level on the way.
class MonkeyRepeat : public contenttest::GameSceneTest {
  FixedDay day_;
};

// Enough for the first solve and some wandering after it.
constexpr std::int64_t kRepeatFrames = 1000;

TEST_F(MonkeyRepeat, TheSameSeedPlaysTheSameRun) {
  const int index = static_cast<int>(Scenes::SCN_LevelSelection);
  struct Outcome {
    MonkeyRun run;
    std::string progress;
  };
  auto play = [&]() {
    Reset();
    support::TempFolder folder;
    engine::Engine fresh{support::HeadlessOptions(folder.path())};
    content::RegisterScenes(fresh);
    Outcome outcome{RunMonkey(fresh, index, MonkeySeed(index), kRepeatFrames), {}};
    outcome.progress = engine::ReadTextFile(folder / "progress.dat").value_or("");
    return outcome;
  };
  const Outcome first = play();
  const Outcome second = play();
  ASSERT_FALSE(first.run.solves.empty()) << "the run solved no level";
  EXPECT_EQ(first.run.scenes, second.run.scenes);
  EXPECT_EQ(first.run.loadFrames, second.run.loadFrames);
  ASSERT_EQ(first.run.solves.size(), second.run.solves.size());
  for (std::size_t i = 0; i < first.run.solves.size(); ++i) {
    EXPECT_EQ(first.run.solves[i].level, second.run.solves[i].level) << "solve " << i;
    EXPECT_EQ(first.run.solves[i].frame, second.run.solves[i].frame) << "solve " << i;
    EXPECT_EQ(first.run.solves[i].ended, second.run.solves[i].ended) << "solve " << i;
    EXPECT_EQ(first.run.solves[i].trouble, second.run.solves[i].trouble) << "solve " << i;
  }
  EXPECT_FALSE(first.progress.empty());
  EXPECT_EQ(first.progress, second.progress);
}

}  // namespace
