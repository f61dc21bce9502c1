/*
 * Turns an animal into a template that builds its whole track piece when instantiated. The
 * constructor settles the materials and lengths first, and For and TrunkBridge copy what they need
 * into closures. BuildPiece then adds the hint and leaves the layout to FlatPieces or GapPieces,
 * whichever handles the animal.
 */
#include "content/course/TrackPieces.h"

#include <string>

#include "content/course/FlatPieces.h"
#include "content/course/GapPieces.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "flow/CourseMeasures.h"
#include "flow/TrackTuningTable.h"
#include "racers/AnimalNames.h"

namespace content {

namespace {

constexpr float kHintBefore = 3.0f;  // the hint stands this far before its piece
// Lengths used when tracks.json cannot be read, by Animals value.
constexpr std::array<float, kAnimalCount> kDefaultLengths = {40, 40, 45, 45, 35, 45, 45, 40,
                                                             45, 40, 45, 40, 40, 40, 45};
constexpr glm::vec4 kTrunkColor = course_measures::kTrunkOpaque;

// Replaces a null material with a light grey one after logging, so the kit does not receive a null
// track material.
std::shared_ptr<engine::Material> OrPlain(std::shared_ptr<engine::Material> material, const char* what) {
  if (material) return material;
  engine::Log::Error(std::string("TrackPieces: no ") + what + " material was given; the pieces use a plain one.");
  return engine::Material::Create(what, glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
}

engine::GameObject& BuildPiece(engine::World& world, const CourseKit& kit, Animals animal, float length) {
  engine::GameObject& piece = world.CreateObject(std::string(AnimalName(animal)) + " Track");
  const float arrival = animal == Animals::Monkey ? -GapPieces::kRise : 0.0f;
  // The hint has to be created before the layout, because it must be child 0 of the piece.
  CourseKit::Hint(world, piece.transform(), animal, {0.0f, arrival, -kHintBefore});
  if (FlatPieces::Builds(animal))
    FlatPieces::Build(world, kit, piece, animal, length);
  else
    GapPieces::Build(world, kit, piece, animal, length);
  return piece;
}

}  // namespace

TrackPieces::TrackPieces(std::shared_ptr<engine::Material> track, std::shared_ptr<engine::Material> sideTracks,
                         std::shared_ptr<engine::Material> trunk)
    : lengths_(kDefaultLengths) {
  if (!trunk) trunk = engine::Material::Create("Trunk", kTrunkColor);
  kit_ = std::make_shared<const CourseKit>(OrPlain(std::move(track), "track"),
                                           OrPlain(std::move(sideTracks), "sideTracks"), std::move(trunk));
  // Table rows overwrite the defaults one animal at a time, so an animal the table omits keeps its
  // built-in length.
  if (const std::optional<TrackTuningTable> table = TrackTuningTable::Load())  // logs its own problem
    for (const TrackTuning& t : table->tracks()) lengths_[static_cast<size_t>(AnimalIndex(t.animal))] = t.zPos;
}

engine::Template TrackPieces::For(Animals animal) const {
  const int i = AnimalIndex(animal);
  // This check must precede Length, which indexes the array without a bounds check.
  if (i < 0 || i >= kAnimalCount) {
    engine::Log::Error("TrackPieces: no piece for animal value " + std::to_string(i) + "; using the Leopard's.");
    animal = Animals::Leopard;
  }
  const float length = Length(animal);
  // The closure holds its own share of the kit and a copy of the length, so the template keeps
  // working after this TrackPieces is gone.
  return engine::Template(std::string(AnimalName(animal)) + " Track",
                          [kit = kit_, animal, length](engine::World& world) -> engine::GameObject& {
                            return BuildPiece(world, *kit, animal, length);
                          });
}

engine::Template TrackPieces::TrunkBridge() const {
  // The span follows the Squirrel piece's length, so a rebuilt bridge uses the same length as the
  // piece.
  const float span = GapPieces::BridgeSpan(Length(Animals::Squirrel));
  return engine::Template("Trunk", [kit = kit_, span](engine::World& world) -> engine::GameObject& {
    return GapPieces::Trunk(world, *kit, nullptr, span, 0);
  });
}

}  // namespace content
