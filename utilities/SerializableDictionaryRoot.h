#pragma once

namespace PELLORA {

// SerializableDictionary<TKey, TValue> is an ordered dictionary that saves as a list;
// SerializableDictionary<> (this specialisation) is its empty common root, so code can tell
// such dictionaries apart without knowing their types.
template <class TKey = void, class TValue = void>
class SerializableDictionary;

template <>
class SerializableDictionary<void, void> {
 public:
  virtual ~SerializableDictionary() = default;
};

}  // namespace PELLORA
