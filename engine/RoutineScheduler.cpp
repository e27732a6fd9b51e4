/*
 * Drives coroutines by polling: each co_await records its wait in the promise, a step asks
 * IsReady, and Resume runs the routine to its next wait. An entry owns its coroutine frame from
 * Start until Finish or Resume destroys it. A frame that is still executing must not be destroyed,
 * so stopping it only sets a flag and Resume cleans up once control returns. Entries are erased
 * only by Compact or StopAll, and not while a routine runs, which keeps indices valid.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

// The awaiters record what the routine waits for in its promise; the scheduler reads it.
Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::NextFrame;
  readyFrame = (scheduler != nullptr ? scheduler->frame() : 0) + 1;
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(EndOfFrame) {
  wait = WaitKind::EndOfFrame;
  const std::int64_t f = scheduler != nullptr ? scheduler->frame() : 0;
  // Awaited in frame 7 before the end-of-frame step it resumes in frame 7; awaited during that
  // step, in frame 8.
  readyFrame = (scheduler != nullptr && scheduler->inEndOfFrameStep()) ? f + 1 : f;
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
  wait = WaitKind::Seconds;
  readyFrame = (scheduler != nullptr ? scheduler->frame() : 0) + 1;
  // At time 2.0 a wait of 0.5 gives 2.5, so with steps at 2.4 and 2.6 it resumes at 2.6.
  resumeAt = (scheduler != nullptr ? scheduler->time() : 0.0) + static_cast<double>(w.seconds);
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitRoutine w) {
  wait = WaitKind::Routine;
  readyFrame = (scheduler != nullptr ? scheduler->frame() : 0) + 1;
  // An empty or already finished handle counts as not running, so the wait then ends next frame.
  awaited = w.handle;
  return {};
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  // Set before the first resume, because the awaiters read the clock through it.
  h.promise().scheduler = this;
  const std::uint64_t id = nextId_++;
  entries_.push_back(Entry{id, owner, h, false});
  Resume(entries_.size() - 1);
  // Compacting inside a step would shift the entries its loop is walking by index.
  if (stepDepth_ == 0) Compact();
  return IsRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
}

bool RoutineScheduler::IsOnStack(std::uint64_t id) const {
  // Searches the whole stack, since a routine that started another is still executing beneath it.
  return std::find(running_.begin(), running_.end(), id) != running_.end();
}

void RoutineScheduler::Finish(Entry& e) {
  e.stopped = true;
  if (e.handle && !IsOnStack(e.id)) {
    e.handle.destroy();
    e.handle = {};
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& e : entries_) {
    if (e.id == handle.id && !e.stopped) {
      Finish(e);
      return;
    }
  }
}

void RoutineScheduler::StopOwnedBy(const Behaviour* owner) {
  for (auto& e : entries_) {
    if (e.owner == owner && !e.stopped) Finish(e);
  }
}

void RoutineScheduler::StopOwnedByObject(const GameObject* object) {
  for (auto& e : entries_) {
    // `stopped` is tested first: a stopped entry can stay listed after its owner is gone, and then
    // the pointer must not be followed.
    if (!e.stopped && e.owner != nullptr && &e.owner->gameObject() == object) Finish(e);
  }
}

void RoutineScheduler::StopAll() {
  for (auto& e : entries_) {
    if (!e.stopped) Finish(e);
  }
  // With a routine still running, its entry has to stay so that Resume can find it and destroy the
  // frame.
  if (running_.empty()) entries_.clear();
}

// Ids count up and are not handed out again, so a handle whose entry was erased simply reads as
// finished.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle) return false;
  for (const auto& e : entries_) {
    if (e.id == handle.id) return !e.stopped;
  }
  return false;
}

std::size_t RoutineScheduler::size() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::IsReady(const Routine::promise_type& p, bool endOfFrame) const {
  if (p.readyFrame > frame_) return false;
  switch (p.wait) {
    case WaitKind::NextFrame:
      return !endOfFrame;
    case WaitKind::EndOfFrame:
      return endOfFrame;
    case WaitKind::Seconds:
      return !endOfFrame && time_ >= p.resumeAt;
    case WaitKind::Routine:
      // List order matters: if the awaited routine sits earlier and finishes in this step, the
      // waiter resumes in the same step; if it sits later, one frame after.
      return !endOfFrame && !IsRunning(p.awaited);
    case WaitKind::None:
      // Resume clears the wait before running, so a routine that is already executing is not
      // resumed a second time.
      return false;
  }
  return false;
}

void RoutineScheduler::Resume(std::size_t index) {
  const std::uint64_t id = entries_[index].id;
  // Copied out because the routine may start others and reallocate `entries_`.
  Routine::Handle h = entries_[index].handle;
  h.promise().wait = WaitKind::None;
  running_.push_back(id);
  h.resume();  // may start or stop routines and so move `entries_`
  running_.pop_back();
  // Entries are only appended while a routine runs (Compact waits for an empty stack), so the entry
  // is still at `index`; looking it up by id each time made a frame quadratic in its routines.
  Entry* entry = index < entries_.size() && entries_[index].id == id ? &entries_[index] : nullptr;
  if (entry == nullptr) {
    for (auto& e : entries_) {
      if (e.id == id) {
        entry = &e;
        break;
      }
    }
  }
  // Covers both a routine that ran to its end and one stopped while on the stack, whose frame
  // Finish left alone.
  if (entry != nullptr && (entry->stopped || h.done())) {
    entry->stopped = true;
    if (entry->handle) {
      entry->handle.destroy();
      entry->handle = {};
    }
  }
}

void RoutineScheduler::Compact() {
  if (!running_.empty()) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.stopped && !e.handle; }),
                 entries_.end());
}

void RoutineScheduler::RunFrameStep() {
  ++stepDepth_;
  // Routines started during the step are appended and not ready before the next frame.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.stopped || !e.handle) continue;
    if (IsReady(e.handle.promise(), false)) Resume(i);
  }
  --stepDepth_;
  if (stepDepth_ == 0) Compact();
}

void RoutineScheduler::RunEndOfFrameStep() {
  ++stepDepth_;
  inEndOfFrame_ = true;
  const std::size_t n = entries_.size();
  // Each entry is visited once, so a routine that loops on EndOfFrame advances one round per step.
  for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.stopped || !e.handle) continue;
    if (IsReady(e.handle.promise(), true)) Resume(i);
  }
  inEndOfFrame_ = false;
  --stepDepth_;
  if (stepDepth_ == 0) Compact();
}

}  // namespace engine
