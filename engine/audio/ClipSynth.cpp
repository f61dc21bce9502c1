#include "engine/audio/ClipSynth.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/audio/SynthRenderer.h"

namespace engine {

namespace {

// Renaming a sound changes its seed and thus the exact noise in it, though not its character.
uint32_t SeedOf(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a: a fixed noise seed per name
  // The cast keeps bytes above 127 from being sign-extended where char is signed, which would give
  // another seed on such platforms. The multiplication wraps modulo 2^32, as the hash intends.
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

}  // namespace

std::shared_ptr<const AudioClip> ClipSynth::Make(const ClipRecipe& recipe) {
  const uint32_t seed = recipe.noiseSeed ? *recipe.noiseSeed : SeedOf(recipe.name);
  const bool loop = recipe.loopSeconds > 0.0;
  const size_t length = loop ? static_cast<size_t>(std::lround(recipe.loopSeconds * kSampleRate))
                             : SynthRenderer(kSampleRate, seed).LengthFor(recipe.notes);
  // Synthesis is most of a start-up's work, and a run may never play the clip.
  auto make = [notes = recipe.notes, seed, loop, length] {
    SynthRenderer renderer(kSampleRate, seed);
    std::vector<float> mix(length, 0.0f);
    renderer.RenderAll(notes, mix, /*wrap=*/loop);
    return SynthRenderer::ToPcm(mix, kPeak);
  };
  return std::make_shared<const AudioClip>(recipe.name, AudioClip::Deferred{}, length, std::move(make), kSampleRate);
}

std::shared_ptr<const AudioClip> ClipSynth::Get(std::string_view name, const std::function<ClipRecipe()>& recipe) {
  // The engine's cache of synthesized clips; clips are immutable, so sharing them is safe.
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  auto clip = Make(recipe());
  cache.emplace(std::string(name), clip);
  return clip;
}

}  // namespace engine
