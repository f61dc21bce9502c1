#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/System.h"
#include "flow/SequenceManager.h"

namespace engine {
class World;
}  // namespace engine

// The level sequences parsed in one world. Every scene load asks for the stored sequence more
// than once (the HUD's level list, the game manager's level build); a document that has not
// changed since its last parse (Resources hands out the same one) is not parsed again.
class SequenceCache final : public engine::System {
 public:
  struct Parsed {
    std::optional<PELLORA::SequenceManager> sequence;
    std::string problem;  // why it is not a sequence, when it is not
  };

  // The world's cache, added on first use.
  static SequenceCache& Of(engine::World& world);

  // SequenceLoader::Parse of `document`, read from `path`; parsed again only when the document
  // is another one than last time.
  const Parsed& Parse(const std::string& path, std::shared_ptr<const nlohmann::json> document);

  // Whether `line` is new in this scene load; a sequence problem is logged once per load.
  bool FirstThisLoad(const std::string& line);
  // The number of the sequence that the last load through this cache gave: the asked one, or
  // the fallback that replaced it; empty when none could be used.
  const std::string& numberInForce() const { return numberInForce_; }
  void SetNumberInForce(std::string number) { numberInForce_ = std::move(number); }

  void SceneUnloading(engine::World& world) override;

 private:
  struct Entry {
    std::shared_ptr<const nlohmann::json> document;  // held, so it cannot be mistaken for a new one
    Parsed parsed;
  };
  std::map<std::string, Entry> entries_;
  std::set<std::string> reported_;
  std::string numberInForce_;
};
