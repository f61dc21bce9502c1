#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "utilities/SerializableDictionaryRoot.h"

namespace PELLORA {

// A dictionary that is also an ordered list of key-value pairs: entries keep insertion order,
// and only the list is saved. The key map is built from the list on first use and dropped after
// loading. Invariant while the map exists: KeyPositions()[list[i].Key] == i for every i, and it
// holds no other key (a key saved twice maps to its later entry until the list is fixed).
//
// Failures throw and change nothing: a missing key std::out_of_range, adding a present key and
// CopyTo into too small a space std::invalid_argument.
template <class TKey, class TValue>
class SerializableDictionary : public SerializableDictionary<> {
 public:
  struct SerializableKeyValuePair {
    TKey Key;
    TValue Value;

    SerializableKeyValuePair() = default;
    SerializableKeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
    void SetValue(TValue value) { Value = std::move(value); }
  };
  using KeyValuePair = std::pair<TKey, TValue>;
  using KeyMap = std::unordered_map<TKey, uint32_t>;

  static constexpr const char* kDuplicateKey = "An element with the same key already exists in the dictionary.";
  static constexpr const char* kMissingKey = "The given key was not present in the dictionary.";
  static constexpr const char* kCopySpace = "arrayIndex";

  // Called around saving and loading.
  void OnBeforeSerialize() {}
  void OnAfterDeserialize() { _keyPositions.reset(); }

  // Position of each key in the list; built on first use.
  const KeyMap& KeyPositions() const {
    if (!_keyPositions) _keyPositions = MakeKeyPositions();
    return *_keyPositions;
  }

  // The value of `key`; throws std::out_of_range when absent.
  const TValue& Get(const TKey& key) const { return list.at(PositionOf(key)).Value; }
  const TValue& operator[](const TKey& key) const { return Get(key); }
  // An existing key keeps its position; a new one is appended.
  void Set(const TKey& key, TValue value) {
    auto& positions = MutableKeyPositions();
    auto it = positions.find(key);
    if (it != positions.end()) {
      list[it->second].SetValue(std::move(value));
      return;
    }
    Append(key, std::move(value));
  }

  // Snapshots in list order.
  std::vector<TKey> Keys() const {
    std::vector<TKey> out;
    out.reserve(list.size());
    for (const auto& entry : list) out.push_back(entry.Key);
    return out;
  }
  std::vector<TValue> Values() const {
    std::vector<TValue> out;
    out.reserve(list.size());
    for (const auto& entry : list) out.push_back(entry.Value);
    return out;
  }

  void Add(const TKey& key, TValue value) {
    if (ContainsKey(key)) throw std::invalid_argument(kDuplicateKey);
    Append(key, std::move(value));
  }
  void Add(const KeyValuePair& pair) { Add(pair.first, pair.second); }

  bool ContainsKey(const TKey& key) const { return KeyPositions().count(key) != 0; }
  // Compares the key only.
  bool Contains(const KeyValuePair& pair) const { return ContainsKey(pair.first); }

  // False when absent. Later entries move up one place, and the map follows them.
  bool Remove(const TKey& key) {
    auto& positions = MutableKeyPositions();
    auto it = positions.find(key);
    if (it == positions.end()) return false;
    const uint32_t removed = it->second;
    positions.erase(it);
    list.erase(list.begin() + removed);
    for (uint32_t i = removed; i < list.size(); ++i) positions[list[i].Key] = i;
    return true;
  }
  // Compares the key only.
  bool Remove(const KeyValuePair& pair) { return Remove(pair.first); }

  // Found: `value` is set and true. Absent: `value` becomes TValue{} and false.
  bool TryGetValue(const TKey& key, TValue& value) const {
    const auto& positions = KeyPositions();
    auto it = positions.find(key);
    if (it == positions.end()) {
      value = TValue{};
      return false;
    }
    value = list[it->second].Value;
    return true;
  }

  int Count() const { return static_cast<int>(list.size()); }
  bool IsReadOnly() const { return false; }

  void Clear() {
    list.clear();
    if (_keyPositions) _keyPositions->clear();
  }

  // Writes entry i to array[arrayIndex + i]; throws std::invalid_argument("arrayIndex") when the
  // space from arrayIndex to the end of the array is too small (or arrayIndex is negative).
  void CopyTo(std::vector<KeyValuePair>& array, int arrayIndex) const {
    if (arrayIndex < 0 || static_cast<int64_t>(array.size()) - arrayIndex < Count())
      throw std::invalid_argument(kCopySpace);
    for (size_t i = 0; i < list.size(); ++i)
      array[static_cast<size_t>(arrayIndex) + i] = KeyValuePair(list[i].Key, list[i].Value);
  }

  // Enumeration in list order; each entry has .Key and .Value.
  auto begin() const { return list.cbegin(); }
  auto end() const { return list.cend(); }

  // The saved part. Replacing it through here drops the key map, as loading does.
  const std::vector<SerializableKeyValuePair>& Entries() const { return list; }
  void SetEntries(std::vector<SerializableKeyValuePair> entries) {
    list = std::move(entries);
    OnAfterDeserialize();
  }

 private:
  KeyMap MakeKeyPositions() const {
    KeyMap map;
    map.reserve(list.size());
    for (uint32_t i = 0; i < list.size(); ++i) map[list[i].Key] = i;
    return map;
  }
  KeyMap& MutableKeyPositions() {
    KeyPositions();
    return *_keyPositions;
  }
  uint32_t PositionOf(const TKey& key) const {
    const auto& positions = KeyPositions();
    auto it = positions.find(key);
    if (it == positions.end()) throw std::out_of_range(kMissingKey);
    return it->second;
  }
  void Append(const TKey& key, TValue value) {
    auto& positions = MutableKeyPositions();
    list.emplace_back(key, std::move(value));
    positions[key] = static_cast<uint32_t>(list.size() - 1);
  }

  std::vector<SerializableKeyValuePair> list;   // insertion order; the saved part
  mutable std::optional<KeyMap> _keyPositions;  // built lazily from list
};

}  // namespace PELLORA
