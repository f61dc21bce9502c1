/*
 * Loads the race scene with chosen sequences and stored progress, then checks what the game
 * manager has built. Tests write a sequence or store progress first and call Load after, since the
 * build reads both; results are then read from the scene's objects, the game manager's fields and
 * the log. Normal levels are checked for piece placement, tutorial hints, buttons and colours, and
 * bonus courses for their own scene, player and camera setup. Further tests give bad stored
 * numbers or broken assets and check what is repaired, what is kept and what is logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/RaceFixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using PELLORA::Tracks;
using racetest::RaceFixture;

// One entry of a course. The tutorial flag decides whether the piece built from it shows its hint.
constexpr Tracks Stretch(Animals animal, bool tutorial = false) { return Tracks{animal, tutorial}; }

class LevelBuild : public RaceFixture {
 protected:
  // Builds level index 0 of sequence "1" as `course`.
  void BuildCourse(const std::vector<Tracks>& course) {
    // This replaces sequence "1" with a single level, so a test that needs another level index or
    // sequence writes its own. Whatever the build reads, such as startPos, must be set before this
    // call.
    sequences.Write("1", {{0, course}});
    Load();
  }
  // Gives the children of the levels object in child order, which the tests take to be course
  // order. Call it again after each Load to see the pieces of that load.
  std::vector<GameObject*> Pieces() const {
    std::vector<GameObject*> out;
    for (engine::Transform* t : levels->transform().children()) out.push_back(&t->gameObject());
    return out;
  }
  // The hint is found by position, as the piece's first child, so a piece whose children are
  // reordered would break these tests.
  static GameObject& Hint(GameObject& piece) { return piece.transform().GetChild(0).gameObject(); }
  float Length(Animals a) const { return pieceLengths[static_cast<size_t>(AnimalIndex(a))]; }
};

void ExpectAt(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// ---------------------------------------------------------------- placement

struct PlacementCase {
  const char* name;
  glm::vec3 start;
  std::vector<Tracks> course;
};

class Placement : public LevelBuild, public ::testing::WithParamInterface<PlacementCase> {};

// Pieces are laid end to end along +z from the start point, each the length of its own
// animal's piece; a Monkey piece stands 8.558 higher and lifts everything after it.
TEST_P(Placement, LaysThePiecesEndToEndWithTheFinishLineAfterTheLast) {
  const PlacementCase& c = GetParam();
  // Must come before BuildCourse, because loading places the first piece here.
  startPos = c.start;
  BuildCourse(c.course);
  const std::vector<GameObject*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), c.course.size());
  glm::vec3 at = c.start;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Animals animal = c.course[i]._Animals;
    // The lift is added before the check, so the Monkey piece itself is raised, and it is never
    // taken back. From the start height -2, a Monkey first puts every piece and the finish line at
    // 6.558.
    if (animal == Animals::Monkey) at.y += GameManager::kMonkeyLift;
    EXPECT_EQ(pieces[i]->name(), std::string(AnimalName(animal)) + " track");
    ExpectAt(pieces[i]->transform().position(), at, "piece " + std::to_string(i));
    // Moving on after the check leaves `at` at the far end of the last piece, which is where the
    // finish line and the next placement point belong.
    at.z += Length(animal);
  }
  ExpectAt(finishLine->transform().position(), at, "finish line");
  ExpectAt(game->initialPos, at, "next placement point");
}

INSTANTIATE_TEST_SUITE_P(
    GameManager, Placement,
    ::testing::Values(PlacementCase{"OneStretch", {0, 0, 0}, {Stretch(Animals::Leopard)}},
                      PlacementCase{"LeopardMonkeyLeopard",
                                    {0, 0, 0},
                                    {Stretch(Animals::Leopard), Stretch(Animals::Monkey), Stretch(Animals::Leopard)}},
                      PlacementCase{"MonkeyFirstFromAnOffsetStart",
                                    {1.5f, -2.0f, 30.0f},
                                    {Stretch(Animals::Monkey), Stretch(Animals::Shark), Stretch(Animals::Bird)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the number itself, where the placement test uses kMonkeyLift. A changed constant would pass
// there, since both sides would move, and fail here.
TEST_F(LevelBuild, AMonkeyLiftsTheLaterPiecesAndTheFinishLineBy8558) {
  BuildCourse({Stretch(Animals::Leopard), Stretch(Animals::Monkey), Stretch(Animals::Leopard)});
  const std::vector<GameObject*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_FLOAT_EQ(pieces[0]->transform().position().y, 0.0f);
  EXPECT_FLOAT_EQ(pieces[1]->transform().position().y, 8.558f);
  EXPECT_FLOAT_EQ(pieces[2]->transform().position().y, 8.558f);
  EXPECT_FLOAT_EQ(finishLine->transform().position().y, 8.558f);
}

TEST_F(LevelBuild, ShowsTheLevelsButtonsHintsAndEnvironment) {
  sequences.Write("1", {{5, {Stretch(Animals::Leopard), Stretch(Animals::Shark, true), Stretch(Animals::Leopard)}}});
  // The first value is the level index, matching the 5 the sequence was written with. The same
  // index then picks the environment and the colours.
  Store(5, 6);
  Load();
  for (int a = 0; a < kAnimalCount; ++a) {
    // A button is shown once for each kind of animal in the course, so the two Leopard stretches
    // call for one button and the rest stay hidden.
    const bool offered = a == AnimalIndex(Animals::Leopard) || a == AnimalIndex(Animals::Shark);
    EXPECT_EQ(ui->animalButtons[static_cast<size_t>(a)]->gameObject().activeSelf(), offered)
        << AnimalName(static_cast<Animals>(a));
  }
  const std::vector<GameObject*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_FALSE(Hint(*pieces[0]).activeSelf());
  EXPECT_TRUE(Hint(*pieces[1]).activeSelf()) << "the tutorial stretch shows its hint";
  EXPECT_FALSE(Hint(*pieces[2]).activeSelf());
  for (size_t e = 0; e < sideEnvironments.size(); ++e)
    EXPECT_EQ(sideEnvironments[e]->activeSelf(), e == 5) << "level 5 is dressed in environment 5";
  EXPECT_EQ(trackMaterial->GetColor("_Color"), TrackColor(5));
  EXPECT_EQ(sideMaterial->GetColor("_Color"), SideColor(5));
  EXPECT_EQ(camera->backgroundColor, SkyColor(5));
  // The course has neither giant, so this is the name used when no Bull is offered.
  EXPECT_EQ(game->giantAnimal, "Elephant");
}

TEST_F(LevelBuild, TheGiantFormIsTheBullWhereTheLevelOffersIt) {
  BuildCourse({Stretch(Animals::Leopard), Stretch(Animals::Bull)});
  Frames(1);
  EXPECT_EQ(game->giantAnimal, "Bull");
}

// ---------------------------------------------------------------- the hunter roll

struct HunterCase {
  const char* name;
  std::vector<Tracks> course;  // the last stretch is the heavy one, marked as tutorial
  bool rolls;                  // the hint can be taken out of sight
};

class HunterRoll : public LevelBuild, public ::testing::WithParamInterface<HunterCase> {};

// Over many loads the tutorial hint of a heavy piece right after a Leopard piece is taken out of
// sight in about one load of four; in any other course never.
TEST_P(HunterRoll, HidesTheHintOfAHeavyPieceAfterALeopardInAboutOneLoadOfFour) {
  const HunterCase& c = GetParam();
  sequences.Write("1", {{0, c.course}});
  constexpr int kLoads = 200;
  int hidden = 0;
  // Seeding before each load makes the rolls the same on every run, so the count below can't pass
  // one time and fail the next.
  for (int seed = 1; seed <= kLoads; ++seed) {
    world.random().Seed(static_cast<uint64_t>(seed));
    Load();
    GameObject& hint = Hint(*Pieces().back());
    // The hint stays active even when it is taken out of sight: only its z is moved, so activeSelf
    // can't tell the two outcomes apart.
    ASSERT_TRUE(hint.activeSelf());
    const glm::vec3 local = hint.transform().localPosition();
    EXPECT_FLOAT_EQ(local.x, 0.5f);
    EXPECT_FLOAT_EQ(local.y, 1.0f);
    // The comparison is exact, so the hidden hint's z must be the constant itself and not a value
    // computed near it. Any other z has to be the usual 20.
    if (local.z == GameManager::kHiddenHintZ)
      ++hidden;
    else
      EXPECT_FLOAT_EQ(local.z, 20.0f);
  }
  if (c.rolls) {
    // One in four of 200 loads is 50. The limits work out at 36 and 64, both excluded, so 37 to 63
    // hidden hints pass.
    EXPECT_GT(hidden, kLoads * 18 / 100);
    EXPECT_LT(hidden, kLoads * 32 / 100);
  } else {
    EXPECT_EQ(hidden, 0);
  }
}

// The last three cases each drop one condition: the piece before is no Leopard, the last piece is
// not heavy, or there is no piece before at all.
INSTANTIATE_TEST_SUITE_P(
    GameManager, HunterRoll,
    ::testing::Values(HunterCase{"LeopardBull", {Stretch(Animals::Leopard), Stretch(Animals::Bull, true)}, true},
                      HunterCase{
                          "LeopardElephant", {Stretch(Animals::Leopard), Stretch(Animals::Elephant, true)}, true},
                      HunterCase{"SharkBull", {Stretch(Animals::Shark), Stretch(Animals::Bull, true)}, false},
                      HunterCase{"LeopardMonkey", {Stretch(Animals::Leopard), Stretch(Animals::Monkey, true)}, false},
                      HunterCase{"BullAlone", {Stretch(Animals::Bull, true)}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the sequence asset

TEST_F(LevelBuild, TheStoredSequenceNumberPicksTheAsset) {
  // The piece's name tells which asset was used: this one starts with a Shark, while the fixture's
  // sequence "1" gives a single Leopard.
  sequences.Write("3", {{0, {Stretch(Animals::Shark)}}});
  progress().SetSequenceNumber("3");
  Load();
  ASSERT_EQ(Pieces().size(), 1u);
  EXPECT_EQ(Pieces()[0]->name(), "Shark track");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A number without an asset is itself taken to be wrong, so besides falling back to "1" the load
// overwrites the stored value. Compare the malformed asset below, where the number is kept.
TEST_F(LevelBuild, ASequenceNumberWithNoAssetFallsBackToOne) {
  progress().SetSequenceNumber("9");
  Load();
  ASSERT_EQ(Pieces().size(), 1u);
  EXPECT_EQ(Pieces()[0]->name(), "Leopard track");
  EXPECT_GE(log.Count(LogLevel::Error), 1) << "the missing asset is reported";
  EXPECT_EQ(progress().SequenceNumber(), "1") << "and the number is repaired";
}

// The stored number is sound and its asset at fault: the number is kept for when it is mended.
TEST_F(LevelBuild, ASequenceNumberWithAMalformedAssetIsKept) {
  sequences.WriteRaw("3", "{ not a sequence");
  progress().SetSequenceNumber("3");
  Load();
  ASSERT_EQ(Pieces().size(), 1u);
  EXPECT_EQ(Pieces()[0]->name(), "Leopard track");
  EXPECT_TRUE(log.Contains("'Sequence/Sequence 3'")) << "reported";
  // The log must name the broken asset but say nothing of storing, since the fallback here is for
  // this load only.
  EXPECT_FALSE(log.Contains("storing"));
  EXPECT_EQ(progress().SequenceNumber(), "3");
}

TEST_F(LevelBuild, WithoutAUsableSequenceNothingIsBuiltAndPlayGoesOn) {
  // Sequence "1" is the one others fall back to, so breaking it leaves nothing to build from.
  sequences.WriteRaw("1", "{ not a sequence");
  Load();
  EXPECT_TRUE(Pieces().empty());
  EXPECT_FALSE(game->_SequenceManager);
  EXPECT_TRUE(log.Contains("the level is not built"));
  // Runs the per-frame code with no sequence manager present; the test passes if those frames get
  // by without one.
  Frames(3);
}

TEST_F(LevelBuild, AnIndexOutsideTheLevelsIsRepairedToTheLastLevel) {
  // Levels are numbered from 0 to 79, so 80 is the first index out of range and is brought back to
  // 79.
  Store(80, 81);
  Load();
  EXPECT_FALSE(Pieces().empty());
  EXPECT_EQ(game->levelManager, 79);
  EXPECT_TRUE(log.Contains("\"LevelManager\" holds 80"));
}

TEST_F(LevelBuild, TheBonusCourseUsesTheStoredSequenceToo) {
  sequences.Write("3", {{0, {Stretch(Animals::Shark)}}});
  progress().SetSequenceNumber("3");
  // The third argument marks the load as a bonus course.
  Store(4, 5, true);
  Load();
  // Stops the test here if no sequence was loaded, because the next line reads through the
  // pointer.
  ASSERT_TRUE(game->_SequenceManager);
  EXPECT_EQ(game->_SequenceManager->_Levels[0]._Tracks[0]._Animals, Animals::Shark);
}

// ---------------------------------------------------------------- the bonus course

TEST_F(LevelBuild, TheBonusCourseLeavesTheRivalsOutAndDelaysTheTapButton) {
  progress().SetBonusLevel(1);
  progress().SetGold(750);
  Store(8, 9, true);
  Load();
  EXPECT_TRUE(game->isBonusLevel);
  // The normal pieces' parent is switched off as a whole, and the child of bonusLevels with the
  // stored course number is shown instead, here child 1.
  EXPECT_FALSE(levels->activeSelf());
  EXPECT_TRUE(bonusLevels->transform().GetChild(1).gameObject().activeSelf());
  EXPECT_FALSE(rival1->gameObject().activeSelf());
  EXPECT_FALSE(rival2->gameObject().activeSelf());
  EXPECT_TRUE(ui->titleBg->activeSelf());
  EXPECT_EQ(rig->offset, glm::vec3(0, 9, -14));
  ExpectAt(rig->transform().localEulerAngles(), {20, 0, 0}, "rig");
  EXPECT_EQ(ui->gold, 750);
  EXPECT_EQ(ui->goldText->text, "750");
  Frames(1);
  EXPECT_EQ(camera->backgroundColor, kBonusSky) << "the bonus sky";
  EXPECT_EQ(trackMaterial->GetColor("_Color"), glm::vec4(1.0f)) << "no environment is applied";

  EXPECT_FALSE(ui->tapToPlayButton->activeSelf());
  // With the frame already run this makes 133 frames, about 2.22 s, just short of the delay. Six
  // more make 139, about 2.32 s, so the button must come back between the two checks.
  Frames(132);  // 2.2 s
  EXPECT_FALSE(ui->tapToPlayButton->activeSelf());
  Frames(6);
  EXPECT_TRUE(ui->tapToPlayButton->activeSelf()) << "back after 2.25 s of game time";
}

struct BonusModelCase {
  int course;
  std::vector<bool> variantsShown;  // the player's model children 0 to 3
};

class BonusPlayer : public LevelBuild, public ::testing::WithParamInterface<BonusModelCase> {};

// Only the x position is changed for a bonus run; y and z stay as the scene placed them.
TEST_P(BonusPlayer, RunsAloneOnTheLeftWithoutTurningAndMaybeAnotherModel) {
  const BonusModelCase& c = GetParam();
  progress().SetBonusLevel(c.course);
  Store(4, 5, true);
  Load();
  ExpectAt(player->transform().position(), {-2.5f, playerStart.y, playerStart.z}, "player");
  EXPECT_EQ(player->rb->constraints(), engine::RigidbodyConstraints::FreezeRotation);
  EXPECT_FALSE(player->playerTag->activeSelf());
  EXPECT_FLOAT_EQ(player->speed, 10.0f);
  for (int v = 0; v < 4; ++v)
    EXPECT_EQ(playerModel->transform().GetChild(v).gameObject().activeSelf(), c.variantsShown[static_cast<size_t>(v)])
        << "course " << c.course << ", variant " << v;
}

// The course number is not the model's child index: course 0 shows child 2, course 1 child 0 and
// course 2 child 3. One model is shown in each case, so the others must be switched off.
INSTANTIATE_TEST_SUITE_P(GameManager, BonusPlayer,
                         ::testing::Values(BonusModelCase{0, {false, false, true, false}},
                                           BonusModelCase{1, {true, false, false, false}},
                                           BonusModelCase{2, {false, false, false, true}}));

// The counterpart to the bonus player test: the same fields must keep the scene's values when no
// bonus is stored.
TEST_F(LevelBuild, ANormalLevelLeavesThePlayerAsItIs) {
  Load();
  ExpectAt(player->transform().position(), playerStart, "player");
  EXPECT_EQ(player->rb->constraints(), engine::RigidbodyConstraints::None);
  EXPECT_TRUE(player->playerTag->activeSelf());
}

// Bonus courses run from 0 to 2, so a stored 5 becomes 2, and the build must still finish with
// that course shown.
TEST_F(LevelBuild, ABonusCourseOutsideTheThreeIsRepairedToTheNearest) {
  progress().SetBonusLevel(5);
  Store(4, 5, true);
  Load();
  EXPECT_TRUE(log.Contains("\"BonusLevel\" holds 5"));
  EXPECT_TRUE(bonusLevels->transform().GetChild(2).gameObject().activeSelf());
  EXPECT_TRUE(game->levelBuilt);
}

}  // namespace
