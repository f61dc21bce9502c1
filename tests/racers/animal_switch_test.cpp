/*
 * Checks what happens when a racer changes its animal form, and how racers respond when the game
 * finishes. A test names a form through OnChangeCreatrue and reads the shown model, the indices
 * and the speed at once, then advances frames where a tween has to run. The player begins as the
 * Leopard, with the fixture's scales and speeds derived from a form's index. The finish handlers
 * sit in a static list shared by the racers, so the later tests also check that a racer takes its
 * own handler out.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "tests/racers/RacerScene.h"

namespace {

using racer_test::DecreaseSpeedOf;
using racer_test::DefaultSpeedOf;
using racer_test::RacerScene;
using racer_test::Rival;

using AnimalSwitchTest = RacerScene;

// One axis is enough, because the tests set and expect uniform scales.
float ScaleOf(engine::GameObject& model) { return model.transform().localScale().x; }

TEST_F(AnimalSwitchTest, TheNewFormGrowsFromTheOldFormsSizeButTheSpiderFromItsOwn) {
  engine::GameObject& leopard = ModelOf(*player, Animals::Leopard);
  engine::GameObject& bull = ModelOf(*player, Animals::Bull);
  engine::GameObject& spider = ModelOf(*player, Animals::Spider);
  // Neither 0.8 nor 0.3 is a scale the fixture gives a form, as those start at 1.0, so the
  // starting size reveals which model it was taken from.
  leopard.transform().SetLocalScale(glm::vec3(0.8f));
  spider.transform().SetLocalScale(glm::vec3(0.3f));

  player->OnChangeCreatrue("Bull");
  EXPECT_FALSE(leopard.activeSelf());
  EXPECT_TRUE(bull.activeSelf());
  EXPECT_EQ(player->previousIndex, AnimalIndex(Animals::Leopard));
  EXPECT_EQ(player->activeCreatureIndex, AnimalIndex(Animals::Bull));
  EXPECT_FLOAT_EQ(ScaleOf(bull), 0.8f) << "starts at the Leopard's size";
  Seconds(0.1);
  EXPECT_GT(ScaleOf(bull), 0.8f);
  EXPECT_LT(ScaleOf(bull), 1.7f);
  Seconds(0.5);
  // The Bull's record has index 7, hence 1 + 0.1 * 7 = 1.7. The two waits add up to 0.6 s, a
  // little more than the growth takes.
  EXPECT_FLOAT_EQ(ScaleOf(bull), 1.7f) << "the record's scale after 0.5 s";

  player->OnChangeCreatrue("Spider");
  EXPECT_FLOAT_EQ(ScaleOf(spider), 0.3f) << "the Spider keeps the scale it was hidden with";
  Seconds(0.6);
  EXPECT_FLOAT_EQ(ScaleOf(spider), 1.6f);
}

TEST_F(AnimalSwitchTest, SwitchingAppliesTheSurfaceRulesForTheNewFormOnly) {
  // Setting the field directly runs no surface rule, so the speeds below come from the switch
  // itself: in water the Shark gets its default speed and the Leopard its decreased one.
  player->currentSurface = SurfaceType::water;
  player->OnChangeCreatrue("Shark");
  EXPECT_EQ(player->currentAnimal, Animals::Shark);
  EXPECT_EQ(player->speed, DefaultSpeedOf(AnimalIndex(Animals::Shark)));
  player->OnChangeCreatrue("Leopard");
  EXPECT_EQ(player->speed, DecreaseSpeedOf(AnimalIndex(Animals::Leopard)));
  EXPECT_TRUE(player->startWaterTime);
}

TEST_F(AnimalSwitchTest, ASwitchInWaterPlaysBothEffectsElsewhereOnlyTheTransformEffect) {
  player->OnChangeCreatrue("Bird");
  EXPECT_TRUE(player->transformParticle->IsPlaying());
  EXPECT_FALSE(player->transformInWaterParticles->IsPlaying());

  // Stopped first, so that finding it playing again proves the second switch restarted it.
  player->transformParticle->Stop(true);
  player->currentSurface = SurfaceType::water;
  player->OnChangeCreatrue("Shark");
  EXPECT_TRUE(player->transformParticle->IsPlaying());
  EXPECT_TRUE(player->transformInWaterParticles->IsPlaying());
}

TEST_F(AnimalSwitchTest, SwitchingToTheShownFormHidesShowsAndGrowsItAgain) {
  player->OnChangeCreatrue("Camel");
  Seconds(0.6);
  engine::GameObject& camel = ModelOf(*player, Animals::Camel);
  // A size set by hand shows where the repeated growth begins: at 0.5, the current scale, and from
  // there back to the record's 2.0.
  camel.transform().SetLocalScale(glm::vec3(0.5f));
  // Zero is neither of the Camel's speeds, so a changed value proves that the surface rules ran.
  player->speed = 0.0f;
  player->OnChangeCreatrue("Camel");
  EXPECT_TRUE(camel.activeSelf());
  EXPECT_EQ(player->previousIndex, AnimalIndex(Animals::Camel));
  EXPECT_FLOAT_EQ(ScaleOf(camel), 0.5f);
  EXPECT_EQ(player->speed, DecreaseSpeedOf(AnimalIndex(Animals::Camel))) << "the rules ran again";
  Seconds(0.6);
  EXPECT_FLOAT_EQ(ScaleOf(camel), 2.0f);
}

TEST_F(AnimalSwitchTest, TheSnakeSwingsBetweenMinusAndPlusTenDegrees) {
  player->OnChangeCreatrue("Snake");
  engine::GameObject& snake = ModelOf(*player, Animals::Snake);
  auto yaw = [&] {
    float y = snake.transform().localEulerAngles().y;
    // Folds angles above 180 into negative ones, so 350 degrees reads as -10 and the two ends of
    // the swing can be compared directly.
    return y > 180.0f ? y - 360.0f : y;
  };
  EXPECT_NEAR(yaw(), -10.0f, 1e-3f);
  float lowest = 0.0f, highest = 0.0f;
  // The 90 frames cover 1.5 s. A frame may miss the exact turning point, which is why the ends are
  // allowed half a degree.
  for (int i = 0; i < 90; ++i) {
    world.Frame(racer_test::kFrame);
    lowest = std::min(lowest, yaw());
    highest = std::max(highest, yaw());
  }
  EXPECT_NEAR(highest, 10.0f, 0.5f);
  EXPECT_NEAR(lowest, -10.0f, 0.5f);
  EXPECT_TRUE(engine::Tween::IsTweening(snake)) << "swings until its tweens are stopped";
}

TEST_F(AnimalSwitchTest, AnUnknownNameIsReportedAndChangesNothing) {
  player->OnChangeCreatrue("Bull");
  player->OnChangeCreatrue("Dragon");
  EXPECT_EQ(player->activeCreatureIndex, AnimalIndex(Animals::Bull));
  EXPECT_TRUE(ModelOf(*player, Animals::Bull).activeSelf());
  // Still the Leopard from the switch to Bull: the failed call must not overwrite the previous
  // index either.
  EXPECT_EQ(player->previousIndex, AnimalIndex(Animals::Leopard));
  // The fixture's controller also reports its missing track pieces; only the switch matters here.
  int switchErrors = 0;
  for (const auto& e : log.lines())
    if (e.level == engine::LogLevel::Error && e.text.find("OnChangeCreatrue") != std::string::npos) ++switchErrors;
  EXPECT_EQ(switchErrors, 1);
  EXPECT_TRUE(log.Contains("Dragon"));
}

TEST_F(AnimalSwitchTest, TheGameFinishStopsEveryRacerOnceAndLeavesTheRivalsKinematic) {
  Rival& first = AddRival("Rival1");
  Rival& second = AddRival("Rival2");

  GameManager::InvokeOnGameFinish();
  for (Character* racer :
       {static_cast<Character*>(player), static_cast<Character*>(&first), static_cast<Character*>(&second)})
    EXPECT_FALSE(racer->enabled()) << racer->name();
  EXPECT_TRUE(first.rb->isKinematic());
  EXPECT_TRUE(second.rb->isKinematic());
  EXPECT_FALSE(player->rb->isKinematic());

  // The stopped player no longer runs its step.
  const glm::vec3 at = player->transform().position();
  // With the race switched on an enabled player would run its step, so standing still shows that
  // disabling it took effect.
  game->isGameStart = true;
  Seconds(0.5);
  EXPECT_EQ(player->transform().position(), at);

  // Each racer removed its own handler: a second raise stops nobody.
  for (Character* racer :
       {static_cast<Character*>(player), static_cast<Character*>(&first), static_cast<Character*>(&second)})
    racer->SetEnabled(true);
  // Cleared so that a handler still registered would be caught making the body kinematic again.
  first.rb->SetKinematic(false);
  GameManager::InvokeOnGameFinish();
  EXPECT_TRUE(player->enabled());
  EXPECT_TRUE(first.enabled());
  EXPECT_FALSE(first.rb->isKinematic());
}

TEST_F(AnimalSwitchTest, ADestroyedRacerNoLongerHearsTheGameFinish) {
  Rival& rival = AddRival("Rival");
  // Compared as a difference, because the player's handler is in the same list.
  const size_t withRival = GameManager::OnGameFinish.size();
  world.Destroy(rival.gameObject());
  // The destruction is given a frame to take effect before the list is measured.
  Frames(1);
  EXPECT_EQ(GameManager::OnGameFinish.size(), withRival - 1);
}

TEST_F(AnimalSwitchTest, TheRacerLeavesItsIdlePoseOnceTheRaceIsOn) {
  Frames(1);
  // The test sets the pose itself each time and looks whether a frame clears it: that happens only
  // between the start of the race and the completion of the level.
  player->_Animator->SetBool(racer_anim::kIdle, true);
  Frames(1);
  EXPECT_TRUE(player->_Animator->GetBool(racer_anim::kIdle)) << "before the tap";
  game->isGameStart = true;
  Frames(1);
  EXPECT_FALSE(player->_Animator->GetBool(racer_anim::kIdle));
  game->isLevelComplete = true;
  player->_Animator->SetBool(racer_anim::kIdle, true);
  Frames(1);
  EXPECT_TRUE(player->_Animator->GetBool(racer_anim::kIdle)) << "after the finish";
}

}  // namespace
