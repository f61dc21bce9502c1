#include "content/FloorJoiner.h"

#include "content/course/CourseKit.h"
#include "content/course/NormalLevelOnly.h"
#include "engine/core/World.h"

namespace content {

void FloorJoiner::Start() {
  // A bonus course lies where the start and the finish stand; those go first, or a run of floors
  // could be headed by one that is hidden before the first frame.
  for (NormalLevelOnly* only : world().FindObjectsOfType<NormalLevelOnly>()) only->Apply();
  CourseKit::JoinFloors(world());
}

}  // namespace content
