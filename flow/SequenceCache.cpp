/*
 * Keeps one parse result per asset path, failures included, and the set of lines already reported.
 * Unloading a scene empties that set but leaves the parses in place.
 */
#include "flow/SequenceCache.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "flow/SequenceLoader.h"

SequenceCache& SequenceCache::Of(engine::World& world) {
  if (SequenceCache* cache = world.GetSystem<SequenceCache>()) return *cache;
  return world.AddSystem<SequenceCache>();
}

const SequenceCache::Parsed& SequenceCache::Parse(const std::string& path,
                                                  std::shared_ptr<const nlohmann::json> document) {
  Entry& entry = entries_[path];
  // This compares pointers, not contents, so a failed parse is also reused until another document
  // arrives.
  if (!entry.document || entry.document != document) {
    entry.document = std::move(document);
    entry.parsed = Parsed{};
    entry.parsed.sequence = SequenceLoader::Parse(*entry.document, entry.parsed.problem);
  }
  return entry.parsed;
}

bool SequenceCache::FirstThisLoad(const std::string& line) { return reported_.insert(line).second; }

void SequenceCache::SceneUnloading(engine::World&) { reported_.clear(); }
