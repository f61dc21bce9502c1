#pragma once

#include "engine/core/Log.h"

// The decoders log every bad input they see; a fuzzer feeds them nothing else.
inline void FuzzQuiet() {
  static const bool once = [] {
    engine::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)once;
}
