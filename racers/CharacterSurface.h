#pragma once

class Character;
struct SurfaceStep;

// Applies the surface rules of a racer's current surface to its shown form. Owned by its racer.
class CharacterSurface {
 public:
  explicit CharacterSurface(Character& racer) : racer_(racer) {}
  CharacterSurface(const CharacterSurface&) = delete;
  CharacterSurface& operator=(const CharacterSurface&) = delete;

  void OnChangeSurface(bool isTriggerSurface);

 private:
  // One step of the surface rules.
  void ApplySurfaceStep(const SurfaceStep& step);

  Character& racer_;  // the owner, which outlives this
};
