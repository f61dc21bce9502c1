#include "engine/render/GpuResourceId.h"

#include <atomic>

namespace engine {

uint64_t NextGpuResourceId() {
  static std::atomic<uint64_t> next{1};  // the renderer's own registry of resource numbers
  return next.fetch_add(1);
}

}  // namespace engine
