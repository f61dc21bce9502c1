#pragma once

namespace PELLORA {

// Marks a field that an authoring editor shows read-only; nothing at run time.
struct Readonly {};

}  // namespace PELLORA
