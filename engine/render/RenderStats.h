#pragma once

namespace engine {

// Counts of the last frame drawn, for tests and the benchmark.
struct RenderStats {
  int renderers = 0;  // visible renderers considered
  int culled = 0;     // of those, outside the view
  int drawCalls = 0;
  int triangles = 0;
  int blobShadows = 0;
  int decals = 0;
  int particles = 0;
  int uiCommands = 0;
};

}  // namespace engine
