#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace PELLORA {

// Copy-on-write operations on fixed-size arrays, and small helpers on scene objects. Every array
// operation returns a new array and leaves its source alone. An index outside an operation's
// range is logged as an error and gives an unchanged copy.
class Extentions {
 public:
  // One longer, `item` last.
  template <class T>
  static std::vector<T> Add(const std::vector<T>& array, const T& item) {
    std::vector<T> out;
    out.reserve(array.size() + 1);
    out.insert(out.end(), array.begin(), array.end());
    out.push_back(item);
    return out;
  }

  // One longer, `item` at `index` (0 ≤ index ≤ length), the others in order around it.
  template <class T>
  static std::vector<T> AddAt(const std::vector<T>& array, const T& item, int index) {
    if (!IndexInRange("AddAt", index, array.size() + 1)) return array;
    std::vector<T> out;
    out.reserve(array.size() + 1);
    out.insert(out.end(), array.begin(), array.begin() + index);
    out.push_back(item);
    out.insert(out.end(), array.begin() + index, array.end());
    return out;
  }

  // Same length, the element at `index` (0 ≤ index < length) replaced by `item`.
  template <class T>
  static std::vector<T> Insert(const std::vector<T>& array, const T& item, int index) {
    if (!IndexInRange("Insert", index, array.size())) return array;
    std::vector<T> out = array;
    out[static_cast<size_t>(index)] = item;
    return out;
  }

  // The elements not equal to `item`, in order: one shorter when it occurs once, as callers
  // ensure (unchanged when absent, shorter by every occurrence when repeated).
  template <class T>
  static std::vector<T> Remove(const std::vector<T>& array, const T& item) {
    std::vector<T> out;
    out.reserve(array.size());
    for (const T& element : array)
      if (!(element == item)) out.push_back(element);
    return out;
  }

  // One shorter, without the element at `index` (0 ≤ index < length).
  template <class T>
  static std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
    if (!IndexInRange("RemoveAt", index, array.size())) return array;
    std::vector<T> out;
    out.reserve(array.size() - 1);
    out.insert(out.end(), array.begin(), array.begin() + index);
    out.insert(out.end(), array.begin() + index + 1, array.end());
    return out;
  }

  // A new empty array.
  template <class T>
  static std::vector<T> Clear(const std::vector<T>& /*array*/) {
    return {};
  }

  template <class T>
  static bool Contains(const std::vector<T>& array, const T& item) {
    for (const T& element : array)
      if (element == item) return true;
    return false;
  }

  // Sets the active flag of the object of every component; empty entries are skipped with an
  // error.
  template <class C>
  static void SetActive(const std::vector<C*>& components, bool value) {
    for (size_t i = 0; i < components.size(); ++i) SetActiveAt(components[i], i, value);
  }
  template <class C>
  static void SetActive(const std::vector<engine::Ref<C>>& components, bool value) {
    for (size_t i = 0; i < components.size(); ++i) SetActiveAt(components[i].get(), i, value);
  }

  // Activate or deactivate an object, or the object of a component.
  static void Show(engine::GameObject& object) { object.SetActive(true); }
  static void Show(engine::Component& component) { component.gameObject().SetActive(true); }
  static void Hide(engine::GameObject& object) { object.SetActive(false); }
  static void Hide(engine::Component& component) { component.gameObject().SetActive(false); }

  // Unit vector from source's world position to destination's; zero when they coincide
  // (closer than 1e-5).
  static glm::vec3 DirectionTo(const engine::Transform& source, const engine::Transform& destination);

 private:
  static bool IndexInRange(const char* operation, int index, size_t limit);
  static void SetActiveAt(engine::Component* component, size_t position, bool value);
};

}  // namespace PELLORA
