/*
 * Copies a HudRect's values onto a RectTransform, which holds no link back to it.
 */
#include "content/hud/HudRect.h"

#include "engine/ui/RectTransform.h"

namespace content {

void HudRect::ApplyTo(engine::RectTransform& rect) const {
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
}

}  // namespace content
