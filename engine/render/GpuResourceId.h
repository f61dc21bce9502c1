#pragma once

#include <cstdint>

namespace engine {

// A number unique to one texture or mesh for the whole run, so the GPU cache can key uploads by
// it without trusting addresses that may be reused after a free.
uint64_t NextGpuResourceId();

}  // namespace engine
