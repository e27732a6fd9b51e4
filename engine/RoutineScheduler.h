// Runs the frame routines of one scene: starts them, resumes them in their frame step, stops them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Behaviour;
class GameObject;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Takes the routine, runs it at once up to its first wait and returns its handle (empty when it
  /// finished without waiting).
  RoutineHandle Start(Behaviour* owner, Routine routine);
  /// Stops one routine; a stale handle is ignored. A routine may stop itself.
  void Stop(RoutineHandle handle);
  /// Stops every routine of one behaviour, or of every behaviour on one object.
  void StopOwnedBy(const Behaviour* owner);
  void StopOwnedByObject(const GameObject* object);
  /// Stops everything (scene teardown).
  void StopAll();

  /// True while the routine has neither finished nor been stopped.
  bool IsRunning(RoutineHandle handle) const;
  /// Number of live routines.
  std::size_t size() const;

  /// The frame and game time the waits are measured against; set by the frame loop.
  void SetClock(std::int64_t frame, double time) {
    frame_ = frame;
    time_ = time;
  }
  std::int64_t frame() const { return frame_; }
  double time() const { return time_; }
  bool inEndOfFrameStep() const { return inEndOfFrame_; }

  /// The routine step: resumes the routines waiting for this frame, for seconds or for another
  /// routine. Routines that begin to wait during the step resume next frame at the earliest.
  void RunFrameStep();
  /// The end-of-frame step, after rendering.
  void RunEndOfFrameStep();

 private:
  struct Entry {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle handle;
    bool stopped = false;
  };

  bool IsReady(const Routine::promise_type& p, bool endOfFrame) const;
  void Resume(std::size_t index);
  void Finish(Entry& e);
  bool IsOnStack(std::uint64_t id) const;
  void Compact();

  std::vector<Entry> entries_;
  std::vector<std::uint64_t> running_;  // ids being resumed (nested when one routine starts another)
  std::uint64_t nextId_ = 1;
  std::int64_t frame_ = 0;
  double time_ = 0.0;
  bool inEndOfFrame_ = false;
  int stepDepth_ = 0;
};

}  // namespace engine
