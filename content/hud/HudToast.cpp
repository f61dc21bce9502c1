/*
 * Builds a toast whose motion is computed from the clip's time instead of being stored as
 * keyframes. Make creates one controller with a single state that samples PoseToast, and the
 * toasts made from that template share it. PoseToast sets scale, alpha and position from the time
 * alone, so it keeps nothing between samples.
 */
#include "content/hud/HudToast.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/hud/HudColors.h"
#include "content/hud/HudWidgets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

constexpr float kPopEnd = 0.15f;   // normalized time the pop-in takes
constexpr float kFadeFrom = 0.7f;  // normalized time the fade-out starts
constexpr glm::vec2 kSize{900.0f, 180.0f};
constexpr glm::vec4 kPill{0.05f, 0.08f, 0.22f, 0.88f};

// Pops in (scale 0 → 1, overshooting), holds, then rises and fades out.
void PoseToast(engine::Transform& root, float t) {
  engine::GameObject& toast = root.gameObject();
  // At t = 0.075 the ease is given 0.5; from t = 0.15 on the scale is exactly 1.
  const float pop = t < kPopEnd ? engine::EvaluateEase(engine::Ease::OutBack, t / kPopEnd) : 1.0f;
  root.SetLocalScale(glm::vec3(pop, pop, 1.0f));
  // Runs from 0 to 1 over the last 0.3 of the clip: at t = 0.85 it is 0.5, giving alpha 0.5 and a
  // y of 460 + 40 = 500.
  const float fade = t > kFadeFrom ? (t - kFadeFrom) / (1.0f - kFadeFrom) : 0.0f;
  if (auto* group = toast.GetComponent<engine::CanvasGroup>()) group->alpha = 1.0f - fade;
  if (auto* rect = toast.GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition(HudToast::kPosition + glm::vec2(0.0f, HudToast::kRise * fade));
}

std::shared_ptr<const engine::AnimatorController> ToastController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimationClip clip{std::string(HudToast::kClipName), HudToast::kClipSeconds};
  clip.SetSampler(&PoseToast);
  controller->AddState(std::string(HudToast::kClipName), std::move(clip));
  return controller;
}

}  // namespace

engine::Template HudToast::Make() {
  std::shared_ptr<const engine::AnimatorController> controller = ToastController();
  // The lambda holds its own shared pointer, so the controller outlives this call.
  return engine::Template(std::string(HudToast::kClipName), [controller](engine::World& world) -> engine::GameObject& {
    engine::GameObject& toast = world.CreateObject(std::string(HudToast::kClipName));
    HudRect::Centered(kPosition, kSize).ApplyTo(toast.AddComponent<engine::RectTransform>());
    // Matches the pose at time 0, so the toast doesn't show at full size before its first sample.
    toast.transform().SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
    toast.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;  // taps go through a toast
    engine::Image& pill = toast.AddComponent<engine::Image>();
    pill.sprite = engine::SpriteAtlas::kButton;
    pill.color = kPill;
    HudWidgets::Label(world, "Message", toast.transform(), HudRect::Fill(), "", HudWidgets::kBody, HudColors::kWhite);
    toast.AddComponent<engine::Animator>(controller);
    return toast;
  });
}

}  // namespace content
