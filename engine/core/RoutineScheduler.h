#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// Runs the routines of all components: starts them, resumes those whose wait is over in the
// routines phase of the frame, and drops those whose owner was stopped, destroyed or deactivated.
class RoutineScheduler {
 public:
  RoutineId Start(Component& owner, Routine routine, const FrameTime& time);
  // Resumes every routine due at `time`. Routines started during this pass wait for a later frame.
  void ResumeDue(const FrameTime& time);
  void Stop(RoutineId id);
  void StopAllOf(const Component& owner);
  size_t size() const { return entries_.size(); }
  void Clear();

 private:
  struct Entry {
    RoutineId id = 0;
    const Component* owner = nullptr;
    std::weak_ptr<const void> ownerToken;
    Routine routine;
    double until = 0.0;      // deadline for timed waits, in the wait's own clock
    int64_t sinceFrame = 0;  // frame in which the wait began
    bool stopped = false;
    bool running = false;
  };

  // Runs the entry's innermost routine once; false when it is finished.
  bool Step(Entry& entry, const FrameTime& time);
  void Arm(Entry& entry, const FrameTime& time);
  bool Due(const Entry& entry, const FrameTime& time) const;
  // Logs the error a routine stopped with, naming its component.
  static void Report(const Entry& entry, std::exception_ptr error);
  void Sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineId nextId_ = 1;
  int passDepth_ = 0;
};

}  // namespace engine
