/*
 * Looks up pixels in an 8-bit RGBA picture stored top row first, builds one from bottom-up rows,
 * and reads and writes PNG files through libpng's simplified API. Reading and writing log their
 * failures and report them to the caller as an empty optional or false.
 */
#include "engine/render/PixelImage.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace engine {

glm::u8vec4 PixelImage::At(int x, int y) const {
  if (empty()) return glm::u8vec4(0);
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  // Four bytes per pixel, row after row: in a picture 4 wide, pixel (1, 2) starts at byte (2 × 4 +
  // 1) × 4 = 36.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u];
  return {p[0], p[1], p[2], p[3]};
}

PixelImage PixelImage::FromBottomUp(int width, int height, const std::vector<uint8_t>& rows) {
  PixelImage img;
  img.width = width;
  img.height = height;
  img.rgba.resize(rows.size());
  const size_t row = static_cast<size_t>(width) * 4u;
  // With height 3, output rows 0, 1, 2 come from input rows 2, 1, 0. `rows` must hold width ×
  // height × 4 bytes.
  for (int y = 0; y < height; ++y)
    std::copy_n(&rows[static_cast<size_t>(height - 1 - y) * row], row, &img.rgba[static_cast<size_t>(y) * row]);
  return img;
}

bool PixelImage::WritePng(const std::string& path) const {
  if (empty() || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
    Log::Error("PNG \"" + path + "\": no picture to write");
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // Not png_image_write_to_file: on a failure it removes whatever is at `path`, a device included.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    Log::Error("PNG \"" + path + "\": cannot write (" + std::strerror(errno) + ")");
    return false;
  }
  const bool encoded = png_image_write_to_stdio(&image, file, 0, rgba.data(), 0, nullptr) != 0;
  // Cleared so that the message below reports an error from fclose, not a stale one.
  errno = 0;
  // Buffered bytes may be written out only now, so a full disk can show up here after a successful
  // encode.
  const bool closed = std::fclose(file) == 0;
  if (encoded && closed) return true;
  const std::string why = !encoded ? std::string(image.message) : errno ? std::strerror(errno) : "write error";
  Log::Error("PNG \"" + path + "\": cannot write (" + why + ")");
  // Half a picture is none; only a plain file of ours is taken away.
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  return false;
}

std::optional<PixelImage> PixelImage::ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    Log::Error("PNG \"" + path + "\": cannot read (" + image.message + ")");
    return std::nullopt;
  }
  // Setting the format after the header is read makes libpng convert other layouts to RGBA. It
  // must come before PNG_IMAGE_SIZE, which works out the buffer size from it.
  image.format = PNG_FORMAT_RGBA;
  PixelImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    Log::Error("PNG \"" + path + "\": cannot read (" + image.message + ")");
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

}  // namespace engine
