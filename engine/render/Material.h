#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

// Colour, texture and number properties by name, as the lit shader reads them:
//   "_Color"     vec4, tint of everything (default white); alpha below 1 draws see-through
//   "_MainTex"   texture multiplied into the colour (default white)
//   "_ShadowTex" the picture a projector decal lays on the ground
//   "_WorldUV"   > 0: map "_MainTex" on world x/z (top) and x/y, z/y (sides), this many metres
//                per repeat, so long course pieces tile evenly; 0 (default) uses mesh coordinates
//   "_Unlit"     1: no lighting, the colour as is (sky props, markers)
// Copies are deep for colours and shallow for textures (textures are shared pictures).
class Material {
 public:
  // The shader's property names (above).
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kMainTex = "_MainTex";
  static constexpr const char* kShadowTex = "_ShadowTex";
  static constexpr const char* kWorldUV = "_WorldUV";
  static constexpr const char* kUnlit = "_Unlit";

  explicit Material(std::string name = "Material");
  static std::shared_ptr<Material> Create(std::string name, const glm::vec4& color);
  // A separate material with the same properties.
  std::shared_ptr<Material> Clone() const;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  void SetColor(const std::string& property, const glm::vec4& color);
  // An unset colour reads as white.
  glm::vec4 GetColor(const std::string& property) const;
  bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
  glm::vec4 color() const { return GetColor(kColor); }
  void SetColor(const glm::vec4& color) { SetColor(kColor, color); }

  // nullptr clears the property.
  void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
  // May be nullptr.
  std::shared_ptr<Texture> GetTexture(const std::string& property) const;
  std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }

  // Repeat count and shift of a texture property's coordinates (default (1, 1) and (0, 0)).
  void SetTextureScale(const std::string& property, const glm::vec2& scale);
  void SetTextureOffset(const std::string& property, const glm::vec2& offset);
  glm::vec2 GetTextureScale(const std::string& property) const;
  glm::vec2 GetTextureOffset(const std::string& property) const;

  void SetFloat(const std::string& property, float value);
  // An unset number reads as 0.
  float GetFloat(const std::string& property) const;

  // Drawn after the opaque objects, blended, when the colour's alpha is below 1.
  bool transparent() const { return color().w < 0.999f; }

 private:
  std::string name_;
  std::map<std::string, glm::vec4> colors_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::map<std::string, glm::vec4> textureTransforms_;  // xy scale, zw offset
  std::map<std::string, float> floats_;
};

}  // namespace engine
