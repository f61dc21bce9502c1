/*
 * Answers, from tables fixed at compile time, what a form's arrival on a surface does: the speed
 * cell, the effects, and the closing steps meant to follow them. Small builders fill SurfaceStep
 * records, the records form named lists, and kCells pairs those lists with sets of forms and
 * surfaces; BuildGrid spreads them into a grid that Effects indexes directly. The returned spans
 * point into static arrays, so callers may keep them. Nothing here holds changing state or carries
 * out a step.
 */
#include "racers/SurfaceRules.h"

#include <array>

#include "racers/RacerTags.h"

namespace {

using A = Animals;
using Op = SurfaceOp;
// Default is the zero value of the enum, so a row or column left out of kSpeeds would compile and
// read as Default. A new form or surface needs its cells written out.
constexpr SurfaceSpeed D = SurfaceSpeed::Default;
constexpr SurfaceSpeed S = SurfaceSpeed::Decreased;
constexpr SurfaceSpeed K = SurfaceSpeed::Keep;

// Rows in Animals order, columns in SurfaceType order:
//                                              ground water air ice tree desert mud trunk turtle
constexpr std::array<std::array<SurfaceSpeed, kSurfaceTypeCount>, kAnimalCount> kSpeeds{{
    {D, S, S, S, S, S, S, S, S},  // Leopard
    {D, S, S, S, S, S, S, S, S},  // Elephant
    {S, D, S, S, S, S, S, S, S},  // Shark
    {S, S, D, S, S, S, S, S, S},  // Bird
    {S, S, S, S, S, S, S, S, S},  // Monkey: a climber, no surface of its own
    {S, S, D, S, S, S, S, S, S},  // Snake
    {S, S, D, S, S, S, S, S, S},  // Spider
    {D, S, S, S, S, S, S, S, S},  // Bull
    {S, D, S, D, S, S, S, S, S},  // Penguin
    {S, S, S, S, D, S, S, S, S},  // Gorilla
    {S, S, S, S, S, D, S, S, S},  // Camel
    {S, S, S, S, S, S, D, S, S},  // Pig
    {S, S, S, S, S, S, S, D, S},  // Squirrel
    {S, S, S, S, S, S, S, S, D},  // Turtle
    {S, D, K, K, K, K, K, K, K},  // Duck: named on ground and water only
}};

// --- Steps ---
constexpr SurfaceStep Do(Op op) { return {op}; }
constexpr SurfaceStep Bool(A form, std::string_view parameter, bool value) {
  return {Op::SetBool, form, parameter, value};
}
constexpr SurfaceStep MoveSnake(A form, float amount, float delay) {
  return {Op::MoveSnake, form, {}, false, amount, delay};
}
constexpr SurfaceStep MoveModelY(A form, float y, float seconds) {
  return {Op::MoveModelY, form, {}, false, y, seconds};
}
constexpr SurfaceStep StopButton(A form) { return {Op::StopButtonTweens, form}; }
constexpr SurfaceStep Ducks(bool start) { return {Op::AnimateDucks, A::Duck, {}, start}; }
constexpr SurfaceStep Turtle(bool rotate) { return {Op::AnimateTurtle, A::Turtle, {}, rotate}; }
// Gravity acts on the racer's body and not on a form's model; Leopard only fills the positional
// slot before `flag`.
constexpr SurfaceStep Gravity(bool on) { return {Op::Gravity, A::Leopard, {}, on}; }
constexpr SurfaceStep Marker(A form, float height) { return {Op::MarkerHeight, form, {}, false, height}; }

using racer_anim::kRunning;
using racer_anim::kSwimming;
using racer_anim::kSwing;

constexpr SurfaceStep kWaterTimer[] = {Do(Op::TimerOn)};
constexpr SurfaceStep kWaterMonkey[] = {Do(Op::TimerOn), Bool(A::Monkey, kSwimming, true)};
constexpr SurfaceStep kWaterGorilla[] = {Do(Op::TimerOn), Bool(A::Gorilla, kSwimming, true)};
constexpr SurfaceStep kWaterSnake[] = {MoveSnake(A::Snake, 0.42f, 0.3f), Do(Op::TimerOn)};
constexpr SurfaceStep kWaterSpider[] = {MoveSnake(A::Spider, 0.8f, 0.0f), Do(Op::TimerOn)};
// TimerOff clears the seconds counted so far as well as stopping the count, so time spent in water
// as another form does not carry over.
constexpr SurfaceStep kWaterShark[] = {Do(Op::TimerOff), Do(Op::HideHandImage), StopButton(A::Shark),
                                       Do(Op::HideHuntingText)};
constexpr SurfaceStep kWaterDuck[] = {Do(Op::TimerOff), Do(Op::HideHandImage), StopButton(A::Duck),
                                      Do(Op::HideHuntingText), Ducks(true)};
constexpr SurfaceStep kWaterPenguin[] = {Do(Op::PlayPenguinWater), Bool(A::Penguin, kSwimming, true), Do(Op::TimerOff)};
constexpr SurfaceStep kLandSnake[] = {MoveSnake(A::Snake, 0.0f, 0.3f)};
constexpr SurfaceStep kLandSpider[] = {MoveSnake(A::Spider, 0.241f, 0.0f)};
constexpr SurfaceStep kGroundMonkey[] = {Bool(A::Monkey, kSwimming, false)};
// Undoes both the tree and the water list: the model comes down from 1.0 to -0.25, and the swing
// and swimming flags are cleared, since the Gorilla may arrive from either surface.
constexpr SurfaceStep kGroundGorilla[] = {MoveModelY(A::Gorilla, -0.25f, 0.65f), Bool(A::Gorilla, kSwing, false),
                                          Bool(A::Gorilla, kSwimming, false)};
// The marker rises above the swinging Gorilla, whichever racer swings.
constexpr SurfaceStep kTreeGorilla[] = {MoveModelY(A::Gorilla, 1.0f, 0.65f), Bool(A::Gorilla, kSwing, true),
                                        Marker(A::Gorilla, 4.4f)};
constexpr SurfaceStep kWalkingPenguin[] = {Bool(A::Penguin, kRunning, true), Bool(A::Penguin, kSwimming, false),
                                           Do(Op::StopAnimatePenguine)};
constexpr SurfaceStep kIcePenguin[] = {Do(Op::PlayPenguinIce), Bool(A::Penguin, kRunning, false),
                                       Do(Op::AnimatePenguine)};
constexpr SurfaceStep kGroundTurtle[] = {Turtle(false)};
constexpr SurfaceStep kTurtleTurtle[] = {Do(Op::AnimateTurtlePlayer)};
constexpr SurfaceStep kGroundDuck[] = {Ducks(false)};
constexpr SurfaceStep kAirFalls[] = {Gravity(true)};
constexpr SurfaceStep kAirPenguin[] = {Gravity(true), Do(Op::StopAnimatePenguine)};
constexpr SurfaceStep kAirFlies[] = {Gravity(false)};
constexpr SurfaceStep kAirSnake[] = {Gravity(false), Do(Op::WindSnake)};

// --- Cells: which forms on which surfaces run which steps ---
constexpr uint32_t Bit(A form) { return 1u << AnimalIndex(form); }
constexpr uint32_t Bit(SurfaceType surface) { return 1u << static_cast<int>(surface); }
// Folds the members' bits together: Set(ST::ground, ST::tree) is 1 | 16 = 17. An empty list does
// not compile. Forms and surfaces both yield plain uint32_t, so the compiler will not notice a
// form set put in the surfaces field.
template <class... T>
constexpr uint32_t Set(T... members) {
  return (Bit(members) | ...);
}

using ST = SurfaceType;
// Everything but water and air: 511 less 2 and 4 gives 505.
constexpr uint32_t kLand = Set(ST::ground, ST::ice, ST::tree, ST::desert, ST::mud, ST::trunk, ST::turtle);

// Stands for a whole cross product: each form in `forms` runs `steps` on each surface in
// `surfaces`. The order of the cells has no effect, because two cells may not overlap.
struct EffectCell {
  uint32_t surfaces;
  uint32_t forms;
  std::span<const SurfaceStep> steps;
};

// The forms in the air whose cell leaves gravity as it was (Gorilla, Camel, Pig, Squirrel,
// Turtle) have no entry, and nor does the Duck anywhere but on ground and water.
constexpr EffectCell kCells[] = {
    {Set(ST::water), Set(A::Leopard, A::Elephant, A::Bird, A::Bull, A::Camel, A::Pig, A::Squirrel, A::Turtle),
     kWaterTimer},
    {Set(ST::water), Set(A::Monkey), kWaterMonkey},
    {Set(ST::water), Set(A::Gorilla), kWaterGorilla},
    {Set(ST::water), Set(A::Snake), kWaterSnake},
    {Set(ST::water), Set(A::Spider), kWaterSpider},
    {Set(ST::water), Set(A::Shark), kWaterShark},
    {Set(ST::water), Set(A::Duck), kWaterDuck},
    {Set(ST::water), Set(A::Penguin), kWaterPenguin},
    {kLand, Set(A::Snake), kLandSnake},
    {kLand, Set(A::Spider), kLandSpider},
    {Set(ST::ground), Set(A::Monkey), kGroundMonkey},
    {Set(ST::ground), Set(A::Gorilla), kGroundGorilla},
    {Set(ST::tree), Set(A::Gorilla), kTreeGorilla},
    {Set(ST::ground, ST::tree), Set(A::Penguin), kWalkingPenguin},
    {Set(ST::ice), Set(A::Penguin), kIcePenguin},
    {Set(ST::ground), Set(A::Turtle), kGroundTurtle},
    {Set(ST::turtle), Set(A::Turtle), kTurtleTurtle},
    {Set(ST::ground), Set(A::Duck), kGroundDuck},
    {Set(ST::air), Set(A::Leopard, A::Elephant, A::Shark, A::Monkey, A::Bull), kAirFalls},
    {Set(ST::air), Set(A::Penguin), kAirPenguin},
    {Set(ST::air), Set(A::Bird, A::Spider), kAirFlies},
    {Set(ST::air), Set(A::Snake), kAirSnake},
};

using EffectGrid = std::array<std::array<std::span<const SurfaceStep>, kSurfaceTypeCount>, kAnimalCount>;

// Spreads the cells over the grid; a second cell for one form and surface makes this fail to
// compile, so each form meets at most one list of effects per surface.
constexpr EffectGrid BuildGrid() {
  EffectGrid grid{};
  for (const EffectCell& cell : kCells)
    for (int f = 0; f < kAnimalCount; ++f)
      for (int s = 0; s < kSurfaceTypeCount; ++s)
        if ((cell.forms >> f & 1u) && (cell.surfaces >> s & 1u)) {
          // A filled span marks a taken cell, so a list must hold at least one step for the check
          // to see it. The throw is reached only on a clash, and a constant expression cannot
          // throw.
          if (!grid[f][s].empty()) throw "two effect cells for one form and surface";
          grid[f][s] = cell.steps;
        }
  return grid;
}
constexpr EffectGrid kEffects = BuildGrid();

// --- Closing steps by surface ---
constexpr SurfaceStep kClosingFirm[] = {Gravity(true), Do(Op::DeadCrawl), Do(Op::GiantRevives)};  // ground ice tree
// Gravity goes back on here for a form that flew in with it off, such as the Bird coming from air
// to water.
constexpr SurfaceStep kClosingGravity[] = {Gravity(true)};  // water desert mud turtle
constexpr SurfaceStep kClosingTrunk[] = {Do(Op::BreakTrunk), Gravity(true)};

// Indexed by SurfaceType, so the order must follow the enum. A Gravity(true) for air would undo
// the Gravity(false) that the Bird, Spider and Snake cells have just set.
constexpr std::array<std::span<const SurfaceStep>, kSurfaceTypeCount> kClosing{{
    kClosingFirm,     // ground
    kClosingGravity,  // water
    {},               // air: gravity is set per cell
    kClosingFirm,     // ice
    kClosingFirm,     // tree
    kClosingGravity,  // desert
    kClosingGravity,  // mud
    kClosingTrunk,    // trunk
    kClosingGravity,  // turtle
}};

// An enum variable can hold a number without an enumerator, so both indices are checked at both
// ends before they become size_t, where a negative one would turn huge.
bool InRange(Animals form, SurfaceType surface) {
  const int f = AnimalIndex(form);
  const int s = static_cast<int>(surface);
  return f >= 0 && f < kAnimalCount && s >= 0 && s < kSurfaceTypeCount;
}

}  // namespace

// Keep for a bad pair leaves the racer's speed and form as they were.
SurfaceSpeed SurfaceRules::Speed(Animals form, SurfaceType surface) {
  if (!InRange(form, surface)) return SurfaceSpeed::Keep;
  return kSpeeds[static_cast<size_t>(AnimalIndex(form))][static_cast<size_t>(surface)];
}

std::span<const SurfaceStep> SurfaceRules::Effects(Animals form, SurfaceType surface) {
  if (!InRange(form, surface)) return {};
  return kEffects[static_cast<size_t>(AnimalIndex(form))][static_cast<size_t>(surface)];
}

// Takes no form: steps that depend on it, such as BreakTrunk, are decided where they are carried
// out. Air and a bad value both give an empty span.
std::span<const SurfaceStep> SurfaceRules::ClosingSteps(SurfaceType surface) {
  const int s = static_cast<int>(surface);
  if (s < 0 || s >= kSurfaceTypeCount) return {};
  return kClosing[static_cast<size_t>(s)];
}
