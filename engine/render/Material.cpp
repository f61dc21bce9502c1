/*
 * Stores a material's properties in one map per kind, keyed by property name. Getters look up with
 * find, so reading an unset property returns its default without adding an entry. A texture's
 * scale and offset share one vec4, kept apart from the texture itself.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name) : name_(std::move(name)) {}

std::shared_ptr<Material> Material::Create(std::string name, const glm::vec4& color) {
  auto m = std::make_shared<Material>(std::move(name));
  m->SetColor(color);
  return m;
}

// The name is copied along with the properties.
std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

void Material::SetColor(const std::string& property, const glm::vec4& color) { colors_[property] = color; }

glm::vec4 Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? glm::vec4(1.0f) : it->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
  // Clearing erases the entry but leaves the property's scale and offset, which apply again to the
  // next texture set.
  if (texture)
    textures_[property] = std::move(texture);
  else
    textures_.erase(property);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTextureScale(const std::string& property, const glm::vec2& scale) {
  // Inserts the identity (1, 1, 0, 0) only when the entry is missing, so an earlier offset
  // survives: offset (0.5, 0) followed by scale (2, 2) gives (2, 2, 0.5, 0).
  glm::vec4& t = textureTransforms_.try_emplace(property, 1.0f, 1.0f, 0.0f, 0.0f).first->second;
  t.x = scale.x;
  t.y = scale.y;
}

void Material::SetTextureOffset(const std::string& property, const glm::vec2& offset) {
  glm::vec4& t = textureTransforms_.try_emplace(property, 1.0f, 1.0f, 0.0f, 0.0f).first->second;
  // Only z and w change, so the scale is kept.
  t.z = offset.x;
  t.w = offset.y;
}

glm::vec2 Material::GetTextureScale(const std::string& property) const {
  auto it = textureTransforms_.find(property);
  return it == textureTransforms_.end() ? glm::vec2(1.0f) : glm::vec2(it->second.x, it->second.y);
}

glm::vec2 Material::GetTextureOffset(const std::string& property) const {
  auto it = textureTransforms_.find(property);
  return it == textureTransforms_.end() ? glm::vec2(0.0f) : glm::vec2(it->second.z, it->second.w);
}

void Material::SetFloat(const std::string& property, float value) { floats_[property] = value; }

float Material::GetFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace engine
