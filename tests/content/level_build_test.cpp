/*
 * Loads whole levels from stored progress and checks what the build leaves in the scene: the row
 * of track pieces, the buttons and colours, the hunters drawn at random, and the set-up of bonus
 * courses. Progress has to be written before the load, because the load acts on the stored values.
 * Placement is compared with the course read separately from the same sequence asset, so those
 * checks follow edits to it, while tests with fixed piece counts or names depend on its present
 * content. Tests of damaged or altered assets write them into a copy before loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "care/UpgradeManager.h"
#include "content/RacerBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/SequenceLoader.h"
#include "hazards/ElephantObstacles.h"
#include "hazards/MainCamera.h"
#include "racers/AnimalNames.h"
#include "racers/Player.h"
#include "tests/content/real_assets.h"
#include "tests/content/scene_fixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using PELLORA::Tracks;

// The helpers look everything up through the game object at each call and keep nothing, so they
// answer for the latest load. Pointers obtained before a reload should be fetched again.
class LevelBuild : public scenetest::SceneFixture {
 protected:
  // Loads level `index` of the game's own sequence `number`.
  void LoadLevel(const std::string& number, int index) {
    progress().SetSequenceNumber(number);
    // The first number is the zero-based index of the level and the second is kept one higher, so
    // index 8 is stored as 8 and 9.
    Store(index, index + 1);
    Load();
  }
  // The stretches of level `index` of the game's own sequence `number`.
  static std::vector<Tracks> Course(const std::string& number, int index) {
    const auto sequence = SequenceLoader::Load(number);
    // A fatal assertion can't be used in a function that returns a value, so a failed load is
    // recorded here and an empty course is returned.
    EXPECT_TRUE(sequence);
    return sequence ? sequence->_Levels[static_cast<size_t>(index)]._Tracks : std::vector<Tracks>{};
  }
  // Pieces come in the order in which they were laid, so piece i belongs to stretch i of the
  // course. A second build without a reload adds its pieces after those of the first.
  std::vector<GameObject*> Pieces() {
    std::vector<GameObject*> out;
    for (engine::Transform* t : game().levels->transform().children()) out.push_back(&t->gameObject());
    return out;
  }
  // This relies on the hint being the first child of its piece.
  static GameObject& Hint(GameObject& piece) { return piece.transform().GetChild(0).gameObject(); }
  // The track managers are indexed by animal, and `zPos` is the distance by which a piece moves
  // the next one along z.
  float Length(Animals a) { return game()._TrackManager[static_cast<size_t>(AnimalIndex(a))].zPos; }
  const PELLORA::Environments& Environment(int e) { return game()._Environments[static_cast<size_t>(e)]; }
  engine::Camera& Camera() { return *game()._Camera; }
  UpgradeManager& Rival1() { return *game()._Enemy1UpgradeManager; }
  UpgradeManager& Rival2() { return *game()._Enemy2UpgradeManager; }
};

void ExpectAt(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// ---------------------------------------------------------------- placement

struct PlacementCase {
  const char* name;
  const char* sequence;
  int index;
  glm::vec3 start;  // where a second build of the same level starts
};

class Placement : public LevelBuild, public ::testing::WithParamInterface<PlacementCase> {};

// Pieces are laid end to end along +z from the start point, each the length of its own
// animal's piece; a Monkey piece stands 8.558 higher and lifts everything after it.
TEST_P(Placement, LaysThePiecesEndToEndWithTheFinishLineAfterTheLast) {
  const PlacementCase& c = GetParam();
  const std::vector<Tracks> course = Course(c.sequence, c.index);
  LoadLevel(c.sequence, c.index);
  std::vector<GameObject*> pieces = Pieces();
  glm::vec3 at{0.0f};
  // A start of zero means that the load's own build is checked. Any other start lays the level a
  // second time on top of the first.
  if (c.start != glm::vec3(0.0f)) {
    game().initialPos = c.start;
    game().SetLevel();
    const std::vector<GameObject*> all = Pieces();
    // The right-hand side still uses the old size: with n pieces from the first build, the new
    // ones begin at index n.
    pieces.assign(all.begin() + static_cast<long>(pieces.size()), all.end());
    at = c.start;
  }
  ASSERT_EQ(pieces.size(), course.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Animals animal = course[i]._Animals;
    // The lift comes before the check because the Monkey piece itself is raised, while the length
    // is added after it for the next piece. For Leopard, Monkey, Shark the heights are 0, 8.558
    // and 8.558. From a start at y = -2, a Monkey in first place stands at 6.558.
    if (animal == Animals::Monkey) at.y += GameManager::kMonkeyLift;
    EXPECT_EQ(pieces[i]->name(), std::string(AnimalName(animal)) + " Track");
    ExpectAt(pieces[i]->transform().position(), at, "piece " + std::to_string(i));
    at.z += Length(animal);
  }
  ExpectAt(game().finishLine->transform().position(), at, "finish line");
  // The build leaves its start point at the end of the course, so another one would carry on from
  // there.
  ExpectAt(game().initialPos, at, "next placement point");
}

INSTANTIATE_TEST_SUITE_P(GameManager, Placement,
                         ::testing::Values(PlacementCase{"ThreeLeopards", "1", 0, {0, 0, 0}},
                                           PlacementCase{"LeopardMonkeySharkBirdShark", "1", 9, {0, 0, 0}},
                                           PlacementCase{
                                               "MonkeyBullBirdFromAnOffsetStart", "2", 8, {1.5f, -2.0f, 30.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelBuild, AMonkeyLiftsTheLaterPiecesAndTheFinishLineBy8558) {
  LoadLevel("1", 8);  // Leopard, Monkey, then seven stretches of other animals
  const std::vector<GameObject*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 9u);
  EXPECT_FLOAT_EQ(pieces[0]->transform().position().y, 0.0f);
  // The height is written out here instead of taken from the constant, so a changed lift fails
  // this test although the placement test would follow it.
  for (size_t i = 1; i < pieces.size(); ++i)
    EXPECT_FLOAT_EQ(pieces[i]->transform().position().y, 8.558f) << "piece " << i;
  EXPECT_FLOAT_EQ(game().finishLine->transform().position().y, 8.558f);
}

TEST_F(LevelBuild, ShowsTheLevelsButtonsHintsAndEnvironment) {
  LoadLevel("1", 4);  // Leopard, Shark (tutorial), then Elephants, Leopards and a Shark in MountainsCreamyPink
  const std::vector<Tracks> course = Course("1", 4);
  for (int a = 0; a < kAnimalCount; ++a) {
    bool offered = false;
    // A button is expected exactly when at least one stretch uses its animal, however often that
    // animal occurs.
    for (const Tracks& t : course) offered = offered || AnimalIndex(t._Animals) == a;
    EXPECT_EQ(hud().animalButtons[static_cast<size_t>(a)]->gameObject().activeSelf(), offered)
        << AnimalName(static_cast<Animals>(a));
  }
  const std::vector<GameObject*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 8u);
  EXPECT_FALSE(Hint(*pieces[0]).activeSelf());
  EXPECT_TRUE(Hint(*pieces[1]).activeSelf()) << "the tutorial stretch shows its hint";
  for (size_t i = 2; i < pieces.size(); ++i) EXPECT_FALSE(Hint(*pieces[i]).activeSelf()) << "piece " << i;
  const auto e = static_cast<size_t>(PELLORA::EnvironmentTypeIndex(PELLORA::EnvironmentType::MountainsCreamyPink));
  ASSERT_EQ(game()._Environments.size(), static_cast<size_t>(PELLORA::kEnvironmentTypeCount));
  // Exactly one environment may be showing, so the others are checked for being off as well.
  for (size_t i = 0; i < game()._Environments.size(); ++i)
    EXPECT_EQ(game()._Environments[i].sideEnvironment->activeSelf(), i == e) << game()._Environments[i].name;
  EXPECT_EQ(game().track->GetColor("_Color"), Environment(static_cast<int>(e)).trackColor);
  EXPECT_EQ(game().sideTracks->GetColor("_Color"), Environment(static_cast<int>(e)).sideTrackColors);
  EXPECT_EQ(Camera().backgroundColor, Environment(static_cast<int>(e)).skyColor);
  // This course has Elephants and no Bull, the counterpart of the next test.
  EXPECT_EQ(game().giantAnimal, "Elephant");
}

TEST_F(LevelBuild, TheGiantFormIsTheBullWhereTheLevelOffersIt) {
  LoadLevel("2", 1);  // Leopard, Bull, Leopard
  Frames(1);
  EXPECT_EQ(game().giantAnimal, "Bull");
}

// ---------------------------------------------------------------- the hunter roll

struct HunterCase {
  const char* name;
  const char* sequence;
  int index;
  int stretch;  // the heavy (or tutorial) stretch looked at
  bool rolls;   // its hunter can be drawn
};

class HunterRoll : public LevelBuild, public ::testing::WithParamInterface<HunterCase> {};

// Over many loads a heavy piece right after a Leopard piece shows its hunter in about one load
// of four, and a tutorial hint of it is then taken out of sight; in any other course never.
TEST_P(HunterRoll, DrawsTheHunterOfAHeavyPieceAfterALeopardInAboutOneLoadOfFour) {
  const HunterCase& c = GetParam();
  const Tracks stretch = Course(c.sequence, c.index)[static_cast<size_t>(c.stretch)];
  // Where the chance is one in four, 40 loads without a hunter would come up about once in
  // 100,000, so the smaller number is enough to show that no draw takes place.
  const int kLoads = c.rolls ? 120 : 40;
  int hunters = 0;
  float shownZ = 0.0f;
  for (int seed = 1; seed <= kLoads; ++seed) {
    // Seeding before each load gives every load its own draw and makes the whole count repeatable
    // from run to run.
    world.random().Seed(static_cast<uint64_t>(seed));
    LoadLevel(c.sequence, c.index);
    GameObject& piece = *Pieces()[static_cast<size_t>(c.stretch)];
    auto* slot = piece.GetComponentInChildren<ElephantObstacles>(true);
    // A piece without this component counts as having no hunter.
    const bool hunter = slot && slot->isHunter;
    hunters += hunter ? 1 : 0;
    if (!stretch.isTutorial) continue;
    GameObject& hint = Hint(piece);
    // The hint stays active even when a hunter is drawn. It is hidden by being moved along z, so
    // its position has to be checked and not its active flag.
    ASSERT_TRUE(hint.activeSelf());
    const float z = hint.transform().localPosition().z;
    if (hunter) {
      EXPECT_FLOAT_EQ(z, GameManager::kHiddenHintZ);
    } else {
      // Zero stands for no visible hint seen so far. The first one sets the reference, and each
      // later one must match it.
      if (shownZ == 0.0f) shownZ = z;
      EXPECT_NE(z, GameManager::kHiddenHintZ);
      EXPECT_FLOAT_EQ(z, shownZ) << "a hint in sight stays where the piece puts it";
    }
  }
  if (c.rolls) {
    // For 120 loads the expected count is 30, and the bounds work out at 18 and 42, both excluded.
    EXPECT_GT(hunters, kLoads * 15 / 100);
    EXPECT_LT(hunters, kLoads * 35 / 100);
  } else {
    EXPECT_EQ(hunters, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(GameManager, HunterRoll,
                         ::testing::Values(HunterCase{"LeopardTutorialElephant", "1", 2, 1, true},
                                           HunterCase{"LeopardTutorialBull", "2", 0, 1, true},
                                           HunterCase{"SharkBull", "2", 2, 2, false},
                                           HunterCase{"LeopardTutorialMonkey", "1", 8, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the sequence asset

TEST_F(LevelBuild, TheStoredSequenceNumberPicksTheAsset) {
  LoadLevel("3", 2);  // Leopard, Shark, Leopard, Shark, Leopard; sequence 1 has an Elephant there
  // Sequence 1 also has five pieces at this index, so the count can't tell the two apart. The name
  // of the second piece does.
  ASSERT_EQ(Pieces().size(), 5u);
  EXPECT_EQ(Pieces()[1]->name(), "Shark Track");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LevelBuild, ASequenceNumberWithNoAssetFallsBackToOne) {
  LoadLevel("9", 2);
  ASSERT_EQ(Pieces().size(), 5u);
  EXPECT_EQ(Pieces()[1]->name(), "Elephant Track") << "sequence 1's level";
  EXPECT_GE(log.Count(LogLevel::Error), 1) << "the missing asset is reported";
  EXPECT_EQ(progress().SequenceNumber(), "1") << "and the number is repaired";
}

// The stored number is sound and its asset at fault: the number is kept for when it is mended.
TEST_F(LevelBuild, ASequenceNumberWithAMalformedAssetIsKept) {
  scenetest::RealAssetsCopy assets;
  // The text opens an object but isn't valid JSON, so the asset is present and fails to parse,
  // unlike the absent one in the test before.
  assets.Write(scenetest::RealAssetsCopy::SequencePath("3"), "{ not a sequence");
  LoadLevel("3", 2);
  ASSERT_EQ(Pieces().size(), 5u);
  EXPECT_EQ(Pieces()[1]->name(), "Elephant Track") << "sequence 1's level";
  EXPECT_TRUE(log.Contains("'Sequence/Sequence 3'")) << "reported";
  // A repair of the stored number would be logged with this word, so its absence goes with the
  // unchanged number checked below.
  EXPECT_FALSE(log.Contains("storing"));
  EXPECT_EQ(progress().SequenceNumber(), "3");
}

TEST_F(LevelBuild, WithoutAUsableSequenceNothingIsBuiltAndPlayGoesOn) {
  scenetest::RealAssetsCopy assets;
  // Sequence 1 is the one the other cases fall back to, so with it broken there is nothing left to
  // build from.
  assets.Write(scenetest::RealAssetsCopy::SequencePath("1"), "{ not a sequence");
  Load();
  EXPECT_TRUE(Pieces().empty());
  EXPECT_FALSE(game()._SequenceManager);
  EXPECT_TRUE(log.Contains("the level is not built"));
  // These frames check that updates cope with a missing sequence. They pass by finishing.
  Frames(3);
}

TEST_F(LevelBuild, AnIndexOutsideTheLevelsIsRepairedToTheLastLevel) {
  // The levels run from 0 to 79, which makes 80 the first index outside them.
  Store(80, 81);
  Load();
  EXPECT_FALSE(Pieces().empty());
  EXPECT_EQ(game().levelManager, 79);
  EXPECT_TRUE(log.Contains("\"LevelManager\" holds 80"));
}

TEST_F(LevelBuild, TheBonusCourseUsesTheStoredSequenceToo) {
  progress().SetSequenceNumber("3");
  Store(4, 5, true);
  Load();
  ASSERT_TRUE(game().isBonusLevel);
  ASSERT_TRUE(game()._SequenceManager);
  // No row of pieces can be inspected on a bonus course, so the sequence itself is asked. The
  // second stretch of level 2 is where the two sequences differ: a Shark in 3 and an Elephant in
  // 1.
  EXPECT_EQ(game()._SequenceManager->_Levels[2]._Tracks[1]._Animals, Animals::Shark) << "sequence 3, not 1";
}

// ---------------------------------------------------------------- the bonus course

TEST_F(LevelBuild, TheBonusCourseLeavesTheRivalsOutAndDelaysTheTapButton) {
  // Bonus course 1 is matched below by the child with index 1 under the bonus levels.
  progress().SetBonusLevel(1);
  progress().SetGold(750);
  Store(8, 9, true);
  Load();
  EXPECT_TRUE(game().isBonusLevel);
  EXPECT_FALSE(game().levels->activeSelf());
  EXPECT_TRUE(game().bonusLevels->transform().GetChild(1).gameObject().activeSelf());
  EXPECT_FALSE(Rival1().gameObject().activeSelf());
  EXPECT_FALSE(Rival2().gameObject().activeSelf());
  EXPECT_TRUE(hud().titleBg->activeSelf());
  EXPECT_EQ(MainCamera::Instance()->offset, glm::vec3(0, 9, -14));
  ExpectAt(MainCamera::Instance()->transform().localEulerAngles(), {20, 0, 0}, "rig");
  EXPECT_EQ(hud().gold, 750);
  EXPECT_EQ(hud().goldText->text, "750");
  Frames(1);
  EXPECT_EQ(Camera().backgroundColor, MainCamera::Instance()->levelSkybox.at(0)) << "the bonus sky";
  for (const PELLORA::Environments& e : game()._Environments) {
    EXPECT_FALSE(e.sideEnvironment->activeSelf()) << "no environment is applied: " << e.name;
    // The track's colour must differ from that of every environment, which shows that none was
    // applied to the shared material.
    EXPECT_NE(game().track->GetColor("_Color"), e.trackColor) << e.name;
  }

  EXPECT_FALSE(hud().tapToPlayButton->activeSelf());
  // With the single frame above this makes 133 frames, about 2.22 s, just short of the delay. Six
  // more bring it to 139, about 2.32 s, just past it.
  Frames(132);  // 2.2 s
  EXPECT_FALSE(hud().tapToPlayButton->activeSelf());
  Frames(6);
  EXPECT_TRUE(hud().tapToPlayButton->activeSelf()) << "back after 2.25 s of game time";
}

struct BonusModelCase {
  int course;
  int hidden, shown;  // the player's model children swapped; -1: none
};

class BonusPlayer : public LevelBuild, public ::testing::WithParamInterface<BonusModelCase> {
 protected:
  // The result holds one flag for each child of the model, in child order, so comparing whole
  // lists also catches a change to a child that no case names.
  std::vector<bool> ModelChildrenShown() {
    std::vector<bool> out;
    engine::Transform& model = Player::Instance()->transform().GetChild(0);
    for (int v = 0; v < model.childCount(); ++v) out.push_back(model.GetChild(v).gameObject().activeSelf());
    return out;
  }
};

TEST_P(BonusPlayer, RunsAloneOnTheLeftWithoutTurningAndMaybeAnotherModel) {
  const BonusModelCase& c = GetParam();
  // An ordinary load comes first to record which children normally show. The case's swap is
  // applied to that record, and the bonus load must then match it.
  Load();
  std::vector<bool> want = ModelChildrenShown();
  // The cases use child indexes up to 3, so at least four children are needed before the list is
  // written to.
  ASSERT_GE(want.size(), 4u);
  if (c.hidden >= 0) want[static_cast<size_t>(c.hidden)] = false;
  if (c.shown >= 0) want[static_cast<size_t>(c.shown)] = true;

  progress().SetBonusLevel(c.course);
  Store(4, 5, true);
  Load();
  const glm::vec3 start = content::RacerBuilder::kPlayerStart;
  // Just the sideways position differs from the normal start; height and distance are kept.
  ExpectAt(Player::Instance()->transform().position(), {-2.5f, start.y, start.z}, "player");
  // Without the freeze along X the player can be steered sideways, which an ordinary level
  // prevents.
  EXPECT_EQ(Player::Instance()->rb->constraints(), engine::RigidbodyConstraints::FreezeRotation);
  EXPECT_FALSE(Player::Instance()->playerTag->activeSelf());
  EXPECT_FLOAT_EQ(Player::Instance()->speed, 10.0f);
  EXPECT_EQ(ModelChildrenShown(), want) << "course " << c.course;
}

INSTANTIATE_TEST_SUITE_P(GameManager, BonusPlayer,
                         ::testing::Values(BonusModelCase{0, 0, 2}, BonusModelCase{1, -1, -1},
                                           BonusModelCase{2, 0, 3}));

TEST_F(LevelBuild, ANormalLevelLeavesThePlayerAsItIs) {
  Load();
  ExpectAt(Player::Instance()->transform().position(), content::RacerBuilder::kPlayerStart, "player");
  // The racer keeps its lane; only a bonus course frees it for steering.
  EXPECT_EQ(Player::Instance()->rb->constraints(),
            engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezeRotation);
  EXPECT_TRUE(Player::Instance()->playerTag->activeSelf());
}

// A heavy first stretch has no Leopard before it; the real sequences all open on a Leopard.
TEST_F(LevelBuild, AHeavyFirstStretchNeverDrawsItsHunter) {
  scenetest::RealAssetsCopy assets;
  const std::string path = scenetest::RealAssetsCopy::SequencePath("1");
  nlohmann::json sequence = assets.Read(path);
  // This replaces the course of the first level alone. The explicit array call makes a list of one
  // stretch, and the inner pairs become that stretch's object.
  sequence["_Levels"][0]["_Tracks"] = nlohmann::json::array({{{"_Animals", "Bull"}, {"isTutorial", true}}});
  assets.Write(path, sequence.dump());
  for (int seed = 1; seed <= 40; ++seed) {
    world.random().Seed(static_cast<uint64_t>(seed));
    Load();
    ASSERT_EQ(Pieces().size(), 1u);
    auto* slot = Pieces()[0]->GetComponentInChildren<ElephantObstacles>(true);
    // The piece must have a slot for a hunter, otherwise the check below would say nothing about
    // the draw.
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->isHunter) << "seed " << seed;
    EXPECT_NE(Hint(*Pieces()[0]).transform().localPosition().z, GameManager::kHiddenHintZ);
  }
}

TEST_F(LevelBuild, ABonusCourseOutsideTheThreeIsRepairedToTheNearest) {
  // The courses are numbered 0 to 2, so 5 is brought down to 2 and the child with that index must
  // show.
  progress().SetBonusLevel(5);
  Store(4, 5, true);
  Load();
  EXPECT_TRUE(log.Contains("\"BonusLevel\" holds 5"));
  EXPECT_TRUE(game().bonusLevels->transform().GetChild(2).gameObject().activeSelf());
  EXPECT_TRUE(game().levelBuilt);
}

}  // namespace
