/*
 * Shows a popup through the static MessagePopup instance, then hides it again, checking its
 * visibility and both texts.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "screens/MessagePopup.h"

namespace {

using engine::GameObject;

TEST(MessagePopup, ShowsTheTitleAndContentAndHidesAgain) {
  engine::World world;
  GameObject& root = world.CreateObject("Popups");
  MessagePopup& popup = root.AddComponent<MessagePopup>();
  popup.Popup = &world.CreateObject("Popup", &root.transform());
  // Starts hidden, so the later active state can only come from ShowPopup.
  popup.Popup->SetActive(false);
  popup.title = &world.CreateObject("title", &popup.Popup->transform()).AddComponent<engine::Text>();
  popup.content = &world.CreateObject("content", &popup.Popup->transform()).AddComponent<engine::Text>();
  // No frame has run, so the instance must be registered by creation alone; the next line calls
  // through it.
  ASSERT_EQ(MessagePopup::Instance(), &popup);
  MessagePopup::Instance()->ShowPopup("动物们饿了", "你的动物饿了.去喂它");
  EXPECT_TRUE(popup.Popup->activeSelf());
  EXPECT_EQ(popup.title->text, "动物们饿了");
  EXPECT_EQ(popup.content->text, "你的动物饿了.去喂它");
  popup.HidePopup();
  EXPECT_FALSE(popup.Popup->activeSelf());
}

}  // namespace
