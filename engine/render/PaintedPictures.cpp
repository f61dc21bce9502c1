/*
 * Keeps finished paintings in a process-wide list and, on a repeat request, copies the stored
 * pixels instead of running the painter. An entry matches on key, canvas size, scale and the exact
 * pixels present beforehand.
 */
#include "engine/render/PaintedPictures.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

void PaintedPictures::Paint(std::string_view key, Canvas2D& canvas, const std::function<void(Canvas2D&)>& paint) {
  // Every world paints the same few pictures on the same backgrounds: what was painted once
  // this run is copied.
  struct Painted {
    std::string key;
    int width, height;
    float pixelsPerUnit;
    std::vector<glm::vec4> before, after;
  };
  static std::mutex mutex;
  static std::vector<Painted> painted;
  const auto same = [&](const Painted& p) {
    return p.key == key && p.width == canvas.width() && p.height == canvas.height() &&
           std::bit_cast<uint32_t>(p.pixelsPerUnit) == std::bit_cast<uint32_t>(canvas.pixelsPerUnit()) &&
           p.before.size() == canvas.pixels().size() &&
           std::memcmp(p.before.data(), canvas.pixels().data(), p.before.size() * sizeof(glm::vec4)) == 0;
  };
  {
    std::lock_guard lock(mutex);
    for (const Painted& p : painted)
      if (same(p)) {
        canvas.SetPixels(p.after);
        return;
      }
  }
  Painted entry{std::string(key), canvas.width(), canvas.height(), canvas.pixelsPerUnit(), canvas.pixels(), {}};
  // The lock is not held here, so a painter may itself call Paint. Two threads may then both paint
  // the same picture; later lookups take the first match.
  paint(canvas);
  entry.after = canvas.pixels();
  std::lock_guard lock(mutex);
  // Once the list is full, new pictures are still painted, just not remembered.
  if (painted.size() < kMostRemembered) painted.push_back(std::move(entry));
}

}  // namespace engine
