#pragma once

namespace engine {

// GLSL 3.30 sources of the renderer's programs.
struct ShaderSources {
  // Meshes: blend shapes, flat normals, one sun, hemisphere ambient, linear depth fog.
  static const char* const kLitVertex;
  static const char* const kLitFragment;
  // Blob shadows, decals and particles: coloured, textured, blended quads in world space.
  static const char* const kEffectVertex;
  static const char* const kEffectFragment;
  // UI sprites and text in window pixels, with horizontal, vertical and radial fills.
  static const char* const kUiVertex;
  static const char* const kUiFragment;
};

}  // namespace engine
