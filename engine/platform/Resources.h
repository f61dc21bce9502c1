#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/ScriptableObject.h"

namespace engine {

// Authored assets by path, and the registry of in-memory assets.
//
// Text assets are files `<root>/<path>.json`; a path is relative to the asset root, uses '/'
// between folders and never contains ".." (so nothing outside the root can be read). Every
// failure writes one error line naming the asset and returns nothing; callers go on with
// defaults.
//
// Registered assets (ScriptableObject) are owned here, in registration order, and live until
// destroyed; a registry lock makes the calls safe from any thread.
class Resources {
 public:
  // --- Asset root ---
  // Overrides the asset root (the folder holding e.g. "Sequence/Sequence 1.json").
  static void SetRoot(std::filesystem::path root);
  // Forgets SetRoot; the next use searches the default places again.
  static void UseDefaultRoot();
  // The asset root; found on first use among RootCandidates() (the first existing folder).
  static std::filesystem::path Root();
  // Where the default root is looked for, in order: ./assets, <exe dir>/../assets,
  // <exe dir>/../../assets, <exe dir>/../share/menagerie/assets, then the source tree's assets.
  static std::vector<std::filesystem::path> RootCandidates();

  // The file of an asset path, or nothing (with an error line) when the path is empty, absolute
  // or contains "..". The file need not exist.
  static std::optional<std::filesystem::path> FileOf(std::string_view assetPath);

  // --- Text assets ---
  static std::optional<std::string> LoadText(std::string_view assetPath);
  // A copy of the document, which is parsed once for the run like LoadSharedJson.
  static std::optional<nlohmann::json> LoadJson(std::string_view assetPath);
  // LoadJson, parsed once for the run: later calls for the same unchanged file (same size and
  // modification time) share the parsed document. A file that fails is not remembered.
  static std::shared_ptr<const nlohmann::json> LoadSharedJson(std::string_view assetPath);
  // Keeps the keys of every object in file order.
  static std::optional<nlohmann::ordered_json> LoadOrderedJson(std::string_view assetPath);

  // --- Registered assets ---
  // Takes ownership; `folder` ("" for none, "Confettis", "A/B") lets LoadAll pick a subset.
  // Returns the registered asset, or nullptr for an empty pointer.
  static ScriptableObject* Register(std::unique_ptr<ScriptableObject> asset, std::string folder = "");
  // Makes and registers a T.
  template <class T, class... Args>
  static T& Create(Args&&... args);
  // Every registered asset of type T (or derived) in registration order. With a folder, only
  // those registered in it or below it; "" means all.
  template <class T>
  static std::vector<T*> LoadAll(std::string_view folder = "");
  // Frees the asset at once; references to it read as empty afterwards.
  static void Destroy(ScriptableObject& asset);
  // Destroys every registered asset (tests, shutdown).
  static void DestroyAll();
  static size_t RegisteredCount();
  // Delivers the application-quit notification to every registered asset, in order.
  static void NotifyQuit();

 private:
  // Snapshot of the registered assets in `folder` (all when empty), in order.
  static std::vector<ScriptableObject*> Snapshot(std::string_view folder);
};

template <class T, class... Args>
T& Resources::Create(Args&&... args) {
  static_assert(std::is_base_of_v<ScriptableObject, T>, "Resources::Create needs a ScriptableObject type");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  Register(std::move(owned));
  return ref;
}

template <class T>
std::vector<T*> Resources::LoadAll(std::string_view folder) {
  std::vector<T*> out;
  for (ScriptableObject* asset : Snapshot(folder))
    if (auto* typed = dynamic_cast<T*>(asset)) out.push_back(typed);
  return out;
}

}  // namespace engine
