#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/HookErrors.h"
#include "engine/core/Log.h"

namespace engine {

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, const FrameTime& time) {
  if (!routine.valid()) return 0;
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  entry->ownerToken = owner.token();
  entry->routine = std::move(routine);
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  // Run at once up to the first wait, like a plain call.
  if (!Step(e, time)) e.stopped = true;
  // Copied before Sweep, which frees the entry if the routine ended without waiting; the caller
  // then holds an id that matches nothing.
  const RoutineId id = e.id;
  if (passDepth_ == 0) Sweep();
  return id;
}

bool RoutineScheduler::Step(Entry& entry, const FrameTime& time) {
  Routine::Handle leaf = entry.routine.Leaf();
  entry.running = true;
  leaf.resume();
  entry.running = false;
  Routine::Handle root = entry.routine.handle();
  if (root.done()) {
    if (root.promise().error) Report(entry, root.promise().error);
    return false;
  }
  Arm(entry, time);
  return true;
}

void RoutineScheduler::Report(const Entry& entry, std::exception_ptr error) {
  // Only this routine ends; its component and the other routines go on.
  const std::string who =
      entry.ownerToken.expired() ? std::string("a destroyed component") : HookErrors::Describe(*entry.owner);
  Log::Error("A routine of " + who + " stopped with an error: " + HookErrors::What(error));
}

void RoutineScheduler::Arm(Entry& entry, const FrameTime& time) {
  const auto& p = entry.routine.Leaf().promise();
  entry.sinceFrame = time.frameCount;
  switch (p.wait) {
    // Waiting 2 s from time 10 gives a deadline of 12, which Due compares with the same clock.
    case RoutineWait::ScaledSeconds: entry.until = time.time + p.seconds; break;
    case RoutineWait::RealSeconds: entry.until = time.unscaledTime + p.seconds; break;
    default: entry.until = 0.0; break;
  }
}

bool RoutineScheduler::Due(const Entry& entry, const FrameTime& time) const {
  if (time.frameCount <= entry.sinceFrame) return false;  // a wait of 0 still yields one frame
  auto& p = entry.routine.Leaf().promise();
  switch (p.wait) {
    case RoutineWait::ScaledSeconds: return time.time >= entry.until;
    case RoutineWait::RealSeconds: return time.unscaledTime >= entry.until;
    // A missing predicate counts as met.
    case RoutineWait::Until: return !p.until || p.until();
    default: return true;
  }
}

void RoutineScheduler::ResumeDue(const FrameTime& time) {
  ++passDepth_;
  // Entries added during the pass were started this frame and are not due; index loop on purpose.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    if (e.ownerToken.expired()) {
      e.stopped = true;
      continue;
    }
    bool due = false;
    try {
      due = Due(e, time);  // runs a wait's own condition
    } catch (...) {
      Report(e, std::current_exception());
      e.stopped = true;
      continue;
    }
    if (!due) continue;
    if (!Step(e, time)) e.stopped = true;
  }
  --passDepth_;
  if (passDepth_ == 0) Sweep();
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id) e->stopped = true;
  if (passDepth_ == 0) Sweep();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  for (auto& e : entries_)
    if (e->owner == &owner) e->stopped = true;
  if (passDepth_ == 0) Sweep();
}

void RoutineScheduler::Clear() {
  for (auto& e : entries_) e->stopped = true;
  if (passDepth_ == 0) Sweep();
}

void RoutineScheduler::Sweep() {
  // A routine that stops itself is still on the stack; its frame is freed once it has suspended.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; }),
                 entries_.end());
}

}  // namespace engine
