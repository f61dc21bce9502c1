/*
 * Follows a coin from the touch that collects it to its removal, and checks what it pays and shows
 * on the way. Some tests call the trigger hook directly for exact timing, while another lets
 * physics carry a racer through the coin's sphere. Results are read from the HUD's gold and text,
 * the coin's own flags, the recorded haptic requests and the flying picture, which is found by
 * name. The fixture runs one frame before a test begins, so start-up is over and the gold stands
 * at a known 100.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hazards/Gold.h"
#include "screens/AudioManager.h"
#include "screens/UIManager.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::GameObject;

constexpr double kFrame = 1.0 / 60.0;

// A HUD with its in-race panel and gold icon, a sound-less audio controller, and one coin at
// (0, 1, 10) with a trigger sphere and its visible mesh on its first child.
class CoinScene : public ::testing::Test {
 protected:
  CoinScene() {
    engine::Log::SetStderrEnabled(false);
    world.AddSystem<engine::PhysicsWorld>();
    world.AddSystem<engine::PrefsStore>();
    world.AddSystem<engine::TweenManager>();
    haptics = &world.AddSystem<engine::Haptics>(false);
    world.CreateObject("AudioManager").AddComponent<AudioManager>();

    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    ui = &canvas.AddComponent<UIManager>();
    // The flying picture is expected to share this panel's parent, the canvas, so the panel must
    // hang below it.
    ui->inGame = world.CreateObject("inGame", &canvas.transform());
    icon = &world.CreateObject("Coin", &canvas.transform());
    icon->transform().SetPosition({900.0f, 1800.0f, 0.0f});
    ui->goldText = &world.CreateObject("goldText", &canvas.transform()).AddComponent<engine::Text>();

    GameObject& go = world.CreateObject("Gold");
    go.transform().SetPosition({0.0f, 1.0f, 10.0f});
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(0.6f);
    // The mesh has to be the coin's first child: the tests reach the visible part through
    // GetChild(0).
    GameObject& mesh = world.CreateObject("Mesh", &go.transform());
    coin = &go.AddComponent<Gold>();
    // These fields are filled after the component is added but before the first frame below, so
    // the coin's start already finds them.
    coin->uiGold = *icon;
    coin->ms = &mesh.AddComponent<engine::MeshRenderer>();
    coin->pos = {0.0f, -260.0f};
    coin->audioName = {"Coin1"};
    // The template is a recipe that builds a fresh picture when it is used. Flying() searches for
    // the object name given here, so the two must match.
    coin->goldPrefab = engine::Template("FlyingGold", [](engine::World& w) -> GameObject& {
      GameObject& flying = w.CreateObject("FlyingGold");
      flying.AddComponent<engine::RectTransform>();
      flying.AddComponent<engine::Image>();
      return flying;
    });
    // The coin destroys itself some time after a pickup, which would leave the raw pointer
    // dangling; this reference turns false instead.
    goldObject = go;
    world.Frame(kFrame);
    ui->gold = 100;  // after the HUD's start, which reads the stored gold
  }
  ~CoinScene() override { engine::Log::SetStderrEnabled(true); }

  // A racer of `tag` running along +z through the coin.
  GameObject& Runner(const std::string& tag, float x) {
    // The runner starts at z = 0 and moves at 10 units a second towards the coin at z = 10. With
    // radii of 0.5 and 0.6 the spheres meet at z = 8.9, after about 0.9 s, and two seconds take it
    // well past. Gravity is off so that it stays at the coin's height.
    GameObject& go = world.CreateObject(tag);
    go.SetTag(tag);
    go.transform().SetPosition({x, 1.0f, 0.0f});
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({0.0f, 0.0f, 10.0f});
    go.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    return go;
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) world.Frame(kFrame);
  }
  // Null while no picture is in flight, which the tests use to tell that it has gone.
  GameObject* Flying() { return world.Find("FlyingGold"); }

  engine::World world{3};
  support::LogCapture log;
  engine::Haptics* haptics = nullptr;
  UIManager* ui = nullptr;
  GameObject* icon = nullptr;
  Gold* coin = nullptr;
  engine::Ref<GameObject> goldObject;
};

TEST_F(CoinScene, ThePlayerPicksItUpOnceForTwentyFive) {
  GameObject& racer = Runner("Player", 0.0f);
  auto& touch = *racer.GetComponent<engine::SphereCollider>();
  coin->OnTriggerEnter(touch);
  // The repeated touch must change nothing: the gold goes from 100 to 125, not 150, and there is
  // one haptic request.
  coin->OnTriggerEnter(touch);
  EXPECT_EQ(ui->gold, 125);
  EXPECT_EQ(ui->goldText->text, "125");
  EXPECT_TRUE(coin->isCollected);
  EXPECT_FALSE(coin->ms->enabled());
  EXPECT_FALSE(coin->transform().GetChild(0).gameObject().activeSelf());
  ASSERT_EQ(haptics->requests().size(), 1u);
  EXPECT_EQ(haptics->requests()[0].kind, engine::HapticKind::Selection);

  GameObject* flying = Flying();
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(flying->transform().parent(), ui->inGame->transform().parent());
  EXPECT_EQ(flying->GetComponent<engine::RectTransform>()->anchoredPosition(), glm::vec2(0.0f, -260.0f));

  // The physical pass that follows pays nothing more; the picture lands on the icon.
  Seconds(2.1);
  EXPECT_EQ(ui->gold, 125);
  ASSERT_NE(Flying(), nullptr);
  EXPECT_LT(glm::distance(Flying()->transform().position(), icon->transform().position()), 1e-2f);
  Seconds(0.3);  // 2.4 s after the pickup
  EXPECT_EQ(Flying(), nullptr);
  EXPECT_TRUE(goldObject) << "the coin itself lingers hidden";
  // Now 4.1 s after the pickup, so the hidden coin was removed somewhere between 2.4 s and here.
  Seconds(1.7);
  EXPECT_FALSE(goldObject);
}

TEST_F(CoinScene, ARunOfCoinsLeavesTheCounterIconAtItsRestingSize) {
  // A resting size other than 1 tells a return to the icon's own scale apart from a reset to the
  // default.
  icon->transform().SetLocalScale(glm::vec3(0.9f));
  std::vector<Gold*> coins{coin};
  for (int i = 1; i < 6; ++i) {
    // These extra coins have no collider or renderer, since the test calls their trigger hook
    // itself.
    GameObject& go = world.CreateObject("Gold " + std::to_string(i));
    world.CreateObject("Mesh", &go.transform());
    Gold& more = go.AddComponent<Gold>();
    more.uiGold = coin->uiGold;
    more.goldPrefab = coin->goldPrefab;
    coins.push_back(&more);
  }
  world.Frame(kFrame);  // their start sees the icon at rest
  GameObject& racer = Runner("Player", 0.0f);
  auto& touch = *racer.GetComponent<engine::SphereCollider>();
  // One coin every 0.15 s: each punch starts while the one before still wobbles.
  for (Gold* c : coins) {
    c->OnTriggerEnter(touch);
    Seconds(0.15);
  }
  // The sixth coin is taken at 0.75 s, so its punch ends at 0.75 + 1.75 + 0.5 = 3.0 s. The loop
  // has used 0.9 s, and this wait brings the total to 3.9 s.
  Seconds(3.0);  // the last punch (1.75 s after its coin, 0.5 s long) is over
  EXPECT_NEAR(icon->transform().localScale().x, 0.9f, 1e-5f);
  EXPECT_NEAR(icon->transform().localScale().y, 0.9f, 1e-5f);
}

TEST_F(CoinScene, ARacerRunningThroughPaysOnlyIfItIsThePlayer) {
  Runner("Enemy", 0.0f);
  // By now the enemy has crossed the trigger and is about 20 units along, so the player's run that
  // follows is a separate contact.
  Seconds(2.0);
  EXPECT_EQ(ui->gold, 100);
  EXPECT_FALSE(coin->isCollected);
  EXPECT_TRUE(coin->ms->enabled());

  Runner("Player", 0.0f);
  Seconds(2.0);
  EXPECT_EQ(ui->gold, 125);
  EXPECT_TRUE(coin->isCollected);
}

TEST_F(CoinScene, TheCoinsLookBobsHalfAMetreUpAndBackOverItsTrigger) {
  const engine::Transform& look = coin->transform().GetChild(0);
  // Both start values lie outside the expected range of 1.0 to 1.5, so the first frame replaces
  // them.
  float top = 0.0f, bottom = 10.0f;
  // Samples four seconds of movement. The extremes may fall between two frames, hence the
  // tolerance of 0.01 below.
  for (int i = 0; i < 240; ++i) {
    world.Frame(kFrame);
    top = std::max(top, look.position().y);
    bottom = std::min(bottom, look.position().y);
  }
  EXPECT_NEAR(top, 1.5f, 0.01f);
  EXPECT_NEAR(bottom, 1.0f, 0.01f);
  EXPECT_EQ(coin->transform().position().y, 1.0f) << "the trigger stays put";
}

TEST_F(CoinScene, WithoutItsPictureTheCoinStillPaysAndSaysWhy) {
  // A default-made template has nothing to build. The payment must go through regardless, with a
  // single error logged for the missing picture.
  coin->goldPrefab = engine::Template();
  coin->OnTriggerEnter(*Runner("Player", 0.0f).GetComponent<engine::SphereCollider>());
  EXPECT_EQ(ui->gold, 125);
  EXPECT_EQ(Flying(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
