#pragma once

#include <vector>

namespace PELLORA {

// Array search.
class Extensions {
 public:
  // Index of the first element equal to `item`, or -1.
  template <class T>
  static int findIndex(const std::vector<T>& array, const T& item) {
    for (size_t i = 0; i < array.size(); ++i)
      if (array[i] == item) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace PELLORA
