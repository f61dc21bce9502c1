#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "racers/Animals.h"
#include "racers/SurfaceType.h"

// The authored shape of one animal's track piece.
struct TrackTuning {
  Animals animal = Animals::Leopard;
  float zPos = 0.0f;                          // length along +z (m), > 0: the next piece starts this far ahead
  SurfaceType surface = SurfaceType::ground;  // what the piece is made of
};

// The track-piece table of "tuning/tracks", one record per animal.
//
// JSON form: { "tracks": [ { "animal", "zPos", "surface" } … one per animal, any order ] };
// the animal by name or value, the surface by name ("ground") or value.
class TrackTuningTable {
 public:
  static constexpr std::string_view kPath = "tuning/tracks";

  // Empty, with an error line naming the asset and the problem, when it cannot be used.
  static std::optional<TrackTuningTable> Load(const std::string& path = std::string(kPath));
  // Empty, with the first problem in `problem`, when the document is not a well-formed table.
  static std::optional<TrackTuningTable> Parse(const nlohmann::json& document, std::string& problem);

  const TrackTuning& operator[](Animals animal) const { return tracks_[static_cast<size_t>(AnimalIndex(animal))]; }
  // Indexed by Animals value.
  const std::array<TrackTuning, kAnimalCount>& tracks() const { return tracks_; }

 private:
  std::array<TrackTuning, kAnimalCount> tracks_{};
};
