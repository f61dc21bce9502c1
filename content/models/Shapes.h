#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/System.h"
#include "flow/EnvironmentTuningTable.h"
#include "racers/Animals.h"
#include "racers/FormTuningTable.h"

namespace engine {
class AnimatorController;
class Material;
class Mesh;
class Model;
class Texture;
class World;
}  // namespace engine

namespace content {

// The shared stock of the content builders in one world: unit primitives, the animals'
// materials and animator controllers, the form table and models that never change. Kept as a
// world system so every scene load reuses the same meshes (one upload each) instead of
// making new ones; nothing here holds a scene object.
class Shapes final : public engine::System {
 public:
  // The world's stock, added on first use.
  static Shapes& Of(engine::World& world);

  // Unit solids centred on the origin: a 1 m box, a sphere and cylinder of diameter 1, a cone
  // of base diameter 1 and height 1, a four-sided pyramid of the same size, a wedge rising
  // towards +z, and a 1 m plane facing +y. Scale them per part.
  const std::shared_ptr<engine::Mesh>& Box() const { return box_; }
  const std::shared_ptr<engine::Mesh>& Sphere() const { return sphere_; }
  const std::shared_ptr<engine::Mesh>& Cylinder() const { return cylinder_; }
  const std::shared_ptr<engine::Mesh>& Cone() const { return cone_; }
  const std::shared_ptr<engine::Mesh>& Pyramid() const { return pyramid_; }
  const std::shared_ptr<engine::Mesh>& Wedge() const { return wedge_; }
  const std::shared_ptr<engine::Mesh>& Plane() const { return plane_; }
  // The same solids held by value, for builds that may run after this stock is gone (models
  // made on first draw).
  struct Solids {
    std::shared_ptr<engine::Mesh> box, sphere, cylinder, cone, pyramid, wedge, plane;
  };
  Solids solids() const { return {box_, sphere_, cylinder_, cone_, pyramid_, wedge_, plane_}; }

  // White, shared by props whose parts carry their own tints.
  const std::shared_ptr<engine::Material>& Plain() const { return plain_; }
  // Like Plain, drawn without light (markers, signs' faces).
  const std::shared_ptr<engine::Material>& Unlit() const { return unlit_; }

  // The authored form of an animal; grey forms (AnimalColors::kFallback) stand in when the form
  // table cannot be loaded (its loader has logged why).
  const FormTuning& Form(Animals animal);
  // The authored look of an environment; a grey plain stands in when the table cannot be
  // loaded (its loader has logged why).
  const EnvironmentTuning& Environment(PELLORA::EnvironmentType type);
  // Material `slot` (0 body, 1 the Monkey's face and hands) of every model of that animal.
  const std::shared_ptr<engine::Material>& AnimalMaterial(Animals animal, int slot);
  // The animal's pictogram on a light board, for signs; painted on first use.
  const std::shared_ptr<engine::Texture>& Icon(Animals animal);
  // The controller every model of that animal plays; made by `make` on first use.
  std::shared_ptr<const engine::AnimatorController> Controller(
      const std::string& key, const std::function<std::shared_ptr<const engine::AnimatorController>()>& make);
  // A model that is never changed after it is made, built by `make` on first use of `key`.
  std::shared_ptr<engine::Model> SharedModel(const std::string& key,
                                             const std::function<std::shared_ptr<engine::Model>()>& make);
  // A material made by `make` on first use of `key`; changes to it reach every user.
  std::shared_ptr<engine::Material> SharedMaterial(const std::string& key,
                                                   const std::function<std::shared_ptr<engine::Material>()>& make);

  Shapes();
  ~Shapes() override;

 private:
  void LoadForms();

  std::shared_ptr<engine::Mesh> box_, sphere_, cylinder_, cone_, pyramid_, wedge_, plane_;
  std::shared_ptr<engine::Material> plain_, unlit_;
  std::optional<FormTuningTable> forms_;
  bool formsLoaded_ = false;
  std::array<FormTuning, kAnimalCount> fallbackForms_{};
  std::optional<EnvironmentTuningTable> environments_;
  bool environmentsLoaded_ = false;
  std::array<EnvironmentTuning, PELLORA::kEnvironmentTypeCount> fallbackEnvironments_{};
  std::array<std::array<std::shared_ptr<engine::Material>, 2>, kAnimalCount> animalMaterials_{};
  std::array<std::shared_ptr<engine::Texture>, kAnimalCount> icons_{};
  std::map<std::string, std::shared_ptr<const engine::AnimatorController>> controllers_;
  std::map<std::string, std::shared_ptr<engine::Model>> models_;
  std::map<std::string, std::shared_ptr<engine::Material>> materials_;
};

}  // namespace content
