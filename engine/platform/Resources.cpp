/*
 * Maps asset paths to files under one root folder, loads them as text or JSON, and owns the
 * registered in-memory assets. A load runs through FileOf, which refuses unusable paths, then
 * ReadAsset and, for JSON, ParseAsset; the step that fails logs the reason and the callers just
 * pass the empty result on. The root, the parsed documents and the registry are three shared
 * states, each with its own non-recursive mutex. Parsing, expiring assets and quit handlers run
 * with none of these locks held, so they can call back into Resources.
 */
#include "engine/platform/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".json";

struct RootState {
  std::mutex mutex;
  // Once found, the default root stays until SetRoot or UseDefaultRoot changes it, even if a
  // better candidate appears later.
  std::optional<fs::path> root;  // empty until set or first searched
};

struct Entry {
  std::unique_ptr<ScriptableObject> asset;
  std::string folder;
};

// The engine's registry of in-memory assets.
struct Registry {
  std::mutex mutex;
  std::vector<Entry> entries;  // registration order
};

// Parsed documents by file, each with the size and modification time it was parsed at.
struct ParsedJson {
  std::uintmax_t size = 0;
  fs::file_time_type modified;
  // Shared and const: a caller can keep reading its document after a newer parse has replaced this
  // entry.
  std::shared_ptr<const nlohmann::json> document;
};

struct JsonCache {
  std::mutex mutex;
  // Keyed by the full file path, so after a change of root the same asset path cannot pick up a
  // document from the old one.
  std::map<fs::path, ParsedJson> documents;
};

// A function-local static is built on first use and its construction is thread-safe, so no
// start-up order matters.
JsonCache& jsonCache() {
  static JsonCache cache;
  return cache;
}

RootState& rootState() {
  static RootState s;
  return s;
}

Registry& registry() {
  static Registry r;
  return r;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  out += text;
  out += '"';
  return out;
}

// Returns an empty path where /proc/self/exe cannot be read; RootCandidates then leaves out the
// folders beside the executable.
fs::path ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path();
}

bool IsFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// Takes the first candidate that exists. When none does, it still returns a path, so that later
// loads fail with a concrete file name in their error line. Root() stores either result, so the
// search and its error are not repeated on each load.
fs::path FindDefaultRoot() {
  const auto candidates = Resources::RootCandidates();
  for (const fs::path& c : candidates) {
    if (IsFolder(c)) return fs::weakly_canonical(c);
  }
  std::string tried;
  for (const fs::path& c : candidates) {
    if (!tried.empty()) tried += ", ";
    tried += c.string();
  }
  Log::Error("Asset folder not found; looked in: " + tried + ". Assets will fail to load.");
  return candidates.empty() ? fs::path("assets") : candidates.front();
}

// "A/B" is in folder "A" and in "A/B", not in "AB".
bool InFolder(std::string_view assetFolder, std::string_view folder) {
  if (folder.empty()) return true;
  if (assetFolder.size() < folder.size() || assetFolder.compare(0, folder.size(), folder) != 0) return false;
  // With folder "A", "A/B" has '/' at index 1 and matches, while "AB" has 'B' there and does not.
  // A folder given as "A/" would miss "A/B", since index 2 holds 'B', so folders are named without
  // a trailing slash.
  return assetFolder.size() == folder.size() || assetFolder[folder.size()] == '/';
}

struct AssetText {
  fs::path file;
  std::string text;
};

std::optional<AssetText> ReadAsset(std::string_view assetPath) {
  auto file = Resources::FileOf(assetPath);
  if (!file) return std::nullopt;
  std::error_code ec;
  // Also false for a folder or when the status query fails; the error code overload keeps those
  // cases from throwing.
  if (!fs::is_regular_file(*file, ec)) {
    Log::Error("Asset " + Quoted(assetPath) + " not found: no file " + file->string() + ".");
    return std::nullopt;
  }
  // Binary mode keeps the bytes as stored, so the byte position in a parse error matches the file.
  std::ifstream in(*file, std::ios::binary);
  std::string text;
  if (in.is_open()) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    Log::Error("Asset " + Quoted(assetPath) + " could not be read from " + file->string() + ".");
    return std::nullopt;
  }
  return AssetText{*file, std::move(text)};
}

// The Json type decides whether object keys are sorted or keep file order. Only parse errors
// become an empty result; other exceptions pass through.
template <class Json>
std::optional<Json> ParseAsset(std::string_view assetPath) {
  auto asset = ReadAsset(assetPath);
  if (!asset) return std::nullopt;
  try {
    return Json::parse(asset->text);
  } catch (const nlohmann::json::parse_error& e) {
    Log::Error("Asset " + Quoted(assetPath) + " is not valid JSON (" + asset->file.string() + ", byte " +
               std::to_string(e.byte) + "): " + e.what());
    return std::nullopt;
  }
}

}  // namespace

// ---------------------------------------------------------------- root

void Resources::SetRoot(fs::path root) {
  // Only a warning: the root is set even if the folder is missing, so it may be created
  // afterwards.
  if (!IsFolder(root)) Log::Warning("Asset folder " + root.string() + " does not exist; assets will fail to load.");
  std::lock_guard lock(rootState().mutex);
  rootState().root = std::move(root);
}

void Resources::UseDefaultRoot() {
  std::lock_guard lock(rootState().mutex);
  rootState().root.reset();
}

fs::path Resources::Root() {
  RootState& s = rootState();
  std::lock_guard lock(s.mutex);
  // The search runs under the root lock, so FindDefaultRoot and RootCandidates must not call
  // Root().
  if (!s.root) s.root = FindDefaultRoot();
  return *s.root;
}

std::vector<fs::path> Resources::RootCandidates() {
  std::vector<fs::path> out;
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  if (!ec) out.push_back(cwd / "assets");
  const fs::path exeDir = ExecutableDir();
  if (!exeDir.empty()) {
    out.push_back((exeDir / ".." / "assets").lexically_normal());
    out.push_back((exeDir / ".." / ".." / "assets").lexically_normal());
    out.push_back((exeDir / ".." / "share" / "menagerie" / "assets").lexically_normal());
  }
#ifdef MENAGERIE_ASSET_DIR
  out.emplace_back(MENAGERIE_ASSET_DIR);
#endif
  return out;
}

std::optional<fs::path> Resources::FileOf(std::string_view assetPath) {
  if (assetPath.empty()) {
    Log::Error("Asset path is empty.");
    return std::nullopt;
  }
  const fs::path relative{std::string(assetPath)};
  if (relative.has_root_path()) {
    Log::Error("Asset path " + Quoted(assetPath) + " is refused: it must be relative to the asset folder.");
    return std::nullopt;
  }
  for (const fs::path& part : relative) {
    // Compares whole path parts: "a/../b" is refused, while a name such as "a..b" passes.
    if (part == "..") {
      Log::Error("Asset path " + Quoted(assetPath) + " is refused: \"..\" could leave the asset folder.");
      return std::nullopt;
    }
  }
  // The extension is appended as text because replace_extension would cut at the last dot: "v1.2"
  // must give "v1.2.json", not "v1.json".
  return Root() / (std::string(assetPath) + std::string(kExtension));
}

// ---------------------------------------------------------------- text assets

std::optional<std::string> Resources::LoadText(std::string_view assetPath) {
  auto asset = ReadAsset(assetPath);
  if (!asset) return std::nullopt;
  // The move is needed because a member of the optional would otherwise be copied into the result.
  return std::move(asset->text);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view assetPath) {
  // Copying the parsed document is cheaper than parsing the text again (scene loads read the
  // same few files each time).
  std::shared_ptr<const nlohmann::json> shared = LoadSharedJson(assetPath);
  if (!shared) return std::nullopt;
  return *shared;
}

std::shared_ptr<const nlohmann::json> Resources::LoadSharedJson(std::string_view assetPath) {
  const auto file = FileOf(assetPath);
  if (!file) return nullptr;  // FileOf said why
  // If either query fails there is no stamp to compare, so the cache is neither read nor written
  // and the parse attempt reports the problem.
  std::error_code sizeError, timeError;
  // The stamp is taken before the text is read. If the file changes in between, the new text is
  // stored under the old stamp, which no longer matches on the next call and leads to a fresh
  // parse.
  const std::uintmax_t size = fs::file_size(*file, sizeError);
  const fs::file_time_type modified = fs::last_write_time(*file, timeError);
  const bool stamped = !sizeError && !timeError;
  JsonCache& cache = jsonCache();
  if (stamped) {
    std::lock_guard lock(cache.mutex);
    auto it = cache.documents.find(*file);
    if (it != cache.documents.end() && it->second.size == size && it->second.modified == modified)
      return it->second.document;
  }
  // No lock is held here, so two threads may parse the same file at once; each gets a valid
  // document and the later one stays cached.
  std::optional<nlohmann::json> parsed = ParseAsset<nlohmann::json>(assetPath);  // logs its own error
  if (!parsed) return nullptr;
  auto document = std::make_shared<const nlohmann::json>(std::move(*parsed));
  if (stamped) {
    std::lock_guard lock(cache.mutex);
    cache.documents[*file] = ParsedJson{size, modified, document};
  }
  return document;
}

// Bypasses the cache, which holds only the key-sorted kind, and so parses on every call.
std::optional<nlohmann::ordered_json> Resources::LoadOrderedJson(std::string_view assetPath) {
  return ParseAsset<nlohmann::ordered_json>(assetPath);
}

// ---------------------------------------------------------------- registered assets

ScriptableObject* Resources::Register(std::unique_ptr<ScriptableObject> asset, std::string folder) {
  if (!asset) {
    Log::Error("Resources::Register was given no asset; nothing was registered.");
    return nullptr;
  }
  ScriptableObject* raw = asset.get();
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.entries.push_back({std::move(asset), std::move(folder)});
  return raw;
}

// The pointers do not own their assets and the lock is gone on return, so each is good only until
// its asset is destroyed.
std::vector<ScriptableObject*> Resources::Snapshot(std::string_view folder) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  std::vector<ScriptableObject*> out;
  out.reserve(r.entries.size());
  for (const Entry& e : r.entries)
    if (InFolder(e.folder, folder)) out.push_back(e.asset.get());
  return out;
}

// The destructor must not run under the lock: if it called back into the registry, it would wait
// on a mutex its own thread holds.
void Resources::Destroy(ScriptableObject& asset) {
  std::unique_ptr<ScriptableObject> doomed;  // freed after the lock is released
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = std::find_if(r.entries.begin(), r.entries.end(), [&](const Entry& e) { return e.asset.get() == &asset; });
    if (it != r.entries.end()) {
      doomed = std::move(it->asset);
      r.entries.erase(it);
    }
  }
  if (!doomed) {
    // Not ours to free; still make every reference to it read as empty.
    Log::Warning("Resources::Destroy of an unregistered asset " + Quoted(asset.name()) +
                 "; it is only marked destroyed.");
    asset.Expire();
    return;
  }
  // Expires the asset while it is still a whole object; it is freed when doomed leaves scope.
  doomed->Expire();
}

void Resources::DestroyAll() {
  std::vector<Entry> doomed;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The swap empties the registry in one step, so an asset registered while the old ones go
    // lands in the new list and survives.
    doomed.swap(r.entries);
  }
  // Every asset is expired before the first is freed, so a destructor that looks at another
  // asset's reference finds it empty.
  for (Entry& e : doomed) e.asset->Expire();
}

size_t Resources::RegisteredCount() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  return r.entries.size();
}

void Resources::NotifyQuit() {
  // Handlers may destroy assets; hold checked references and no lock while they run.
  std::vector<Ref<ScriptableObject>> assets;
  // The list is fixed here: assets registered by a handler are not notified, and one destroyed by
  // an earlier handler is skipped below.
  for (ScriptableObject* a : Snapshot("")) assets.emplace_back(a);
  for (auto& a : assets)
    if (ScriptableObject* live = a.get()) live->OnApplicationQuit();
}

}  // namespace engine
