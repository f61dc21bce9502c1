/*
 * Shows a rewarded video's panel over a game screen and checks, by pixel and by click, that it
 * covers the game until it is closed. SetUp builds the game button, the kit and the draw source
 * around one world. Frame() advances that world by a sixtieth of a second and then draws it, so a
 * call on the kit shows in the next frame. Counters fed by callbacks record what the game button
 * and the request were told.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/RewardedVideoKit.h"
#include "engine/platform/RewardedVideoPanel.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/render/GlFixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr glm::vec4 kGameGreen{0.1f, 0.8f, 0.2f, 1.0f};

// A game screen that is one green button, the kit with its window panel, and the UI drawn.
// MENAGERIE_PANEL_SHOT=path writes the frame with the panel up, to look at.
class RewardedPanelRender : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    ui = &world.AddSystem<engine::UiSystem>(world);
    // The UI gets the drawable's size as its window size, so rectangles come out in drawable
    // pixels and At() can read them without scaling.
    ui->SetWindowSize(glm::vec2(window().drawableSize()));
    engine::GameObject& canvas = world.CreateObject("GameCanvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& face = world.CreateObject("GameButton", &canvas.transform());
    // The button stretches over the whole canvas, so it also lies under the close button and would
    // count a tap that went through.
    face.AddComponent<engine::RectTransform>().Stretch();
    face.AddComponent<engine::Image>().color = kGameGreen;
    face.AddComponent<engine::Button>().onClick.Add([this] { ++gameTaps; });
    AddCamera({0, 0, -10});
    engine::RewardedVideoKit::Options options;
    options.panel = true;
    options.videoSeconds = 5.0f;
    kit = &world.AddSystem<engine::RewardedVideoKit>(options);
    engine::UiSystem* system = ui;
    renderer().SetUiSource([system] { return system->BuildDrawList(); });
    request->onHidden = [this](const std::string&) { ++hidden; };
    request->onRewardReceived = [this](const std::string&, const engine::RewardedShowRequest::Reward&) { ++rewards; };
  }
  engine::PixelImage Frame() {
    world.Frame(kFrame);
    return Draw();
  }
  glm::ivec3 At(const engine::PixelImage& img, glm::vec2 p) {
    return Rgb(img.AtFromBottom(static_cast<int>(p.x), static_cast<int>(p.y)));
  }
  // kGameGreen is about (26, 204, 51) in bytes, which these bounds take in with some room.
  static bool IsGreen(glm::ivec3 c) { return c.y > 190 && c.x < 40 && c.z < 70; }
  engine::UiRect RectOf(engine::Button& button) {
    return ui->ScreenRect(*button.gameObject().GetComponent<engine::RectTransform>());
  }

  // Both systems are created through the world, and these pointers stay null when SetUp is
  // skipped.
  engine::UiSystem* ui = nullptr;
  engine::RewardedVideoKit* kit = nullptr;
  std::shared_ptr<engine::RewardedShowRequest> request = std::make_shared<engine::RewardedShowRequest>();
  int gameTaps = 0;
  int hidden = 0;
  int rewards = 0;
};

TEST_F(RewardedPanelRender, ThePanelHidesTheGameUntilItsCloseButtonIsTapped) {
  const glm::vec2 corner{4.0f, 4.0f};  // bottom-left: only the backdrop covers it
  engine::PixelImage before = Frame();
  EXPECT_TRUE(IsGreen(At(before, corner))) << "the game's green";

  kit->ShowRewarded(request, -1);
  engine::PixelImage shown = Frame();
  engine::RewardedVideoPanel* panel = kit->panel();
  ASSERT_NE(panel, nullptr);
  const glm::ivec3 backdrop = At(shown, corner);
  EXPECT_LT(backdrop.x + backdrop.y + backdrop.z, 60) << "a dark backdrop over the game";
  // The screen of the video, left of its play mark.
  const engine::UiRect video = RectOf(*panel->videoButton);
  const glm::ivec3 screen = At(shown, {video.min.x + 0.12f * video.size().x, video.min.y + 0.5f * video.size().y});
  EXPECT_GT(screen.z, screen.x + 40) << "the blue screen of the video";
  // The close button's red face, near its left edge.
  const engine::UiRect close = RectOf(*panel->closeButton);
  const glm::ivec3 red = At(shown, {close.min.x + 0.1f * close.size().x, close.min.y + 0.5f * close.size().y});
  EXPECT_GT(red.x, red.y + 80);
  if (const char* path = std::getenv("MENAGERIE_PANEL_SHOT")) {
    EXPECT_TRUE(engine::Screenshot(renderer()).WritePng(path));
  }

  // The rectangle was taken while the panel was up. Click() returns the button it hit, which shows
  // that the close button won over the game button beneath it.
  EXPECT_EQ(ui->Click(close.center()), panel->closeButton.get());
  engine::PixelImage after = Frame();
  EXPECT_TRUE(IsGreen(At(after, corner))) << "the panel is gone";
  EXPECT_EQ(hidden, 1);
  // Only a frame or two of the five-second video has passed, so closing it earns nothing.
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(gameTaps, 0) << "the tap on the close button did not reach the game";
}

}  // namespace
