#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace PELLORA {

// Stores an array as JSON text: one object whose single key "Items" holds the array, e.g.
// {"Items":[{"id":1,"owned":true}]}. Elements convert through to_json / from_json for
// nlohmann::ordered_json found by argument-dependent lookup (PELLORA_JSON_RECORD writes them),
// so a record's fields appear in the order it lists them.
class JsonHelper {
 public:
  // The one key of a stored list's object.
  static constexpr const char* kItemsKey = "Items";

  template <class T>
  struct Wrapper {
    std::vector<T> Items;
  };

  template <class T>
  static std::string ToJson(const std::vector<T>& array) {
    return ToJson(array, false);
  }
  // prettyPrint: the same content with line breaks and an indent of 4.
  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
    static_assert(std::is_constructible_v<nlohmann::ordered_json, const T&>,
                  "JsonHelper needs to_json(nlohmann::ordered_json&, const T&); PELLORA_JSON_RECORD defines it");
    // The wrapper's one field, written straight from the array (no copy into a Wrapper).
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const T& item : array) items.push_back(nlohmann::ordered_json(item));
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root[kItemsKey] = std::move(items);
    return prettyPrint ? root.dump(4) : root.dump();
  }

  // The array of a text written by ToJson (either form). A text that does not parse, or holds no
  // "Items" array of T, is logged as an error and gives an empty array.
  template <class T>
  static std::vector<T> FromJson(std::string_view json) {
    return TryFromJson<T>(json).value_or(std::vector<T>());
  }
  // As FromJson, but empty (rather than an empty array) when the text is not a stored array.
  template <class T>
  static std::optional<std::vector<T>> TryFromJson(std::string_view json) {
    nlohmann::ordered_json root;
    try {
      root = nlohmann::ordered_json::parse(json);
    } catch (const nlohmann::json::exception& e) {
      ReportBadText(json, e.what());
      return std::nullopt;
    }
    auto items = root.is_object() ? root.find(kItemsKey) : root.end();
    if (items == root.end() || !items->is_array()) {
      ReportBadText(json, "no \"Items\" array at top level");
      return std::nullopt;
    }
    Wrapper<T> wrapper;
    wrapper.Items.reserve(items->size());
    try {
      for (const auto& item : *items) wrapper.Items.push_back(item.template get<T>());
    } catch (const nlohmann::json::exception& e) {
      ReportBadText(json, e.what());
      return std::nullopt;
    } catch (const std::out_of_range& e) {
      ReportBadText(json, e.what());
      return std::nullopt;
    }
    return std::move(wrapper.Items);
  }

 private:
  static void ReportBadText(std::string_view json, std::string_view why);
};

}  // namespace PELLORA
