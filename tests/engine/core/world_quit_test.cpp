/*
 * Runs three worlds in one process to show that a quit stays with the world it was called on. One
 * world is made before the quitting one and one after it is gone; neither may see the quit.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Notes the quit on its world, as the game's managers do, and counts its frames.
class QuitNoter : public Component {
 public:
  void Update() override { ++frames; }
  void OnApplicationQuit() override { world().SetQuitNoted(true); }
  int frames = 0;
};

TEST(WorldQuit, BelongsToTheWorldThatQuitAndTheNextWorldRunsOn) {
  World before(1);
  auto& early = before.CreateObject("early").AddComponent<QuitNoter>();
  {
    // The inner scope destroys this world before the next is made.
    World quitter(2);
    quitter.CreateObject("leaving").AddComponent<QuitNoter>();
    quitter.Frame(1.0 / 60.0);
    quitter.Quit();
    EXPECT_TRUE(quitter.quitting());
    EXPECT_TRUE(quitter.quitNoted());
  }
  World after(3);
  auto& late = after.CreateObject("late").AddComponent<QuitNoter>();
  for (int i = 0; i < 3; ++i) after.Frame(1.0 / 60.0);
  EXPECT_FALSE(after.quitting());
  EXPECT_FALSE(after.quitNoted());
  EXPECT_EQ(late.frames, 3);

  before.MakeActive();
  before.Frame(1.0 / 60.0);
  EXPECT_FALSE(before.quitNoted()) << "a world made before the quit is not touched either";
  // Frames run on the other two worlds did not update this component.
  EXPECT_EQ(early.frames, 1);
}

}  // namespace
}  // namespace engine
