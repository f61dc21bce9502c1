#pragma once

#include <array>
#include <memory>

#include "content/course/CourseKit.h"
#include "engine/core/Template.h"
#include "racers/Animals.h"

namespace engine {
class Material;
}

namespace content {

// The fifteen track-piece templates, one per animal.
//
// A piece runs along +z from its origin for its length (tracks.json "zPos"), with the floor's
// top at y = 0 (the Monkey's plateau; its foot is GapPieces::kRise lower). Three lanes: the
// player at x = 0, rival 1 at x = −2.5, rival 2 at x = +2.5 (CourseKit::kLaneX); every lane of a
// piece is passable by the form that suits it and punishes the others as the surface rules say.
// Child 0 of every piece is its tutorial hint, inactive, 3 m before the piece on the level the
// racers arrive at. The surface gate (tagged "Ground", "Water", "Ice", "Tree", "Desert", "Mud",
// "Turtle", "Air", or the "Trunk" bridge volume) comes next; FlatPieces and GapPieces describe
// each layout. Coins ("Gold" objects with a trigger sphere) lie in the player's lane where
// passing a trigger does not disturb the surface's effects.
//
// Ground strips are drawn with the shared `track` and `sideTracks` materials (the level build
// colours them per environment); the logs of the trunk bridge with `trunk` (racers colour it).
class TrackPieces {
 public:
  // A missing `trunk` gets a material of the bridges' own; missing track materials are logged
  // and replaced by plain ones.
  TrackPieces(std::shared_ptr<engine::Material> track, std::shared_ptr<engine::Material> sideTracks,
              std::shared_ptr<engine::Material> trunk = nullptr);

  // The piece of `animal`; each Instantiate builds a fresh tree.
  engine::Template For(Animals animal) const;
  // The Squirrel bridge's "Trunk" object alone (its logs and respawn point), at its own origin:
  // the template a racer rebuilds a broken bridge from, placed where the old trunk stood (the
  // player's lane's width).
  engine::Template TrunkBridge() const;
  // tracks.json "zPos" of the animal (the built-in lengths when the table cannot be loaded).
  float Length(Animals animal) const { return lengths_[static_cast<size_t>(AnimalIndex(animal))]; }
  const std::shared_ptr<engine::Material>& trunkMaterial() const { return kit_->trunk(); }
  const CourseKit& kit() const { return *kit_; }

 private:
  std::shared_ptr<const CourseKit> kit_;
  std::array<float, kAnimalCount> lengths_{};
};

}  // namespace content
