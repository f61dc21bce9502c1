/*
 * Turns a polled status into a single activation of the button, with isApplies as the latch.
 */
#include "services/GDPRConcent.h"

#include "engine/core/World.h"
#include "engine/platform/PublisherKit.h"

void GDPRConcent::Update() {
  if (isApplies) return;
  auto* kit = world().GetSystem<engine::PublisherKit>();
  // No kit or any other status leaves the latch clear, so the next frame asks again.
  if (!kit || kit->ReadConsentStatus() != engine::PublisherKit::ConsentStatus::Applies) return;
  isApplies = true;
  if (engine::GameObject* button = privacyButton.get()) button->SetActive(true);
}

void GDPRConcent::ShowConsentDialog() {
  if (auto* kit = world().GetSystem<engine::PublisherKit>()) kit->ShowConsentDialog();
}
