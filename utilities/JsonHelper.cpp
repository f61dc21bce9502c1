#include "utilities/JsonHelper.h"

#include "engine/core/Log.h"

namespace PELLORA {

void JsonHelper::ReportBadText(std::string_view json, std::string_view why) {
  constexpr size_t kShown = 80;  // enough of the text to recognise it in the log
  std::string excerpt(json.substr(0, kShown));
  if (json.size() > kShown) excerpt += "...";
  engine::Log::Error("JsonHelper.FromJson: the text is not a stored array (" + std::string(why) +
                     "); an empty array is used. Text: " + excerpt);
}

}  // namespace PELLORA
