/*
 * Paints food icons from simple shapes and tells which three belong to each animal. Painters layer
 * shapes on the canvas they are given, so later calls cover earlier ones and the order of lines
 * matters; y grows downwards. kFoods pairs each sprite name with its painter, and AtlasSprites()
 * turns that table into recipes. ForAnimal() returns names only, so every name in kLikes must also
 * stand in kFoods for its picture to exist.
 */
#include "content/hud/FoodPictures.h"

#include <array>
#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

namespace content {

namespace {

using engine::Canvas2D;
using V = glm::vec2;
using C = glm::vec4;

// Size handed to each recipe. Painters do not use it: their coordinates are canvas units, not
// pixels.
constexpr int kPixels = 96;

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0xD9534F becomes 217, 83 and 79, each
// over 255.
C Hex(uint32_t rgb) {
  return C(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
           static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f);
}
// Scales the colour channels only and keeps alpha, so a translucent colour stays as translucent. A
// channel of 0.8 becomes 0.52 at the default factor.
C Darker(const C& c, float k = 0.65f) { return C(glm::vec3(c) * k, c.w); }

const C kInk = Hex(0x2B2233);
const C kShine = C(1.0f, 1.0f, 1.0f, 0.55f);

void Meat(Canvas2D& c) {
  c.Line({28, 72}, {14, 86}, 9, Hex(0xF3E9DC));  // the bone
  c.Circle({11, 84}, 6, Hex(0xF3E9DC));
  c.Circle({16, 90}, 6, Hex(0xF3E9DC));
  // The usual outline: a darker, slightly larger shape goes first, and the same shape in the main
  // colour on top leaves a rim. It also covers the near end of the bone, which is why the bone is
  // drawn earlier.
  c.Ellipse({56, 44}, {34, 28}, -35, Darker(Hex(0xC0392B)));
  c.Ellipse({56, 44}, {31, 25}, -35, Hex(0xD9534F));
  c.Ellipse({60, 40}, {16, 11}, -35, Hex(0xF5B7B1));
  c.Ellipse({44, 30}, {8, 4}, -35, kShine);
}

void Fish(Canvas2D& c) {
  const C body = Hex(0x4FA3E0);
  c.Polygon({{22, 50}, {4, 32}, {10, 50}, {4, 68}}, Darker(body));
  c.Ellipse({52, 50}, {34, 19}, 0, Darker(body));
  c.Ellipse({52, 50}, {31, 16}, 0, body);
  c.Ellipse({56, 56}, {22, 7}, 0, Hex(0xD6ECFA));
  c.Polyline({{44, 36}, {48, 50}, {44, 64}}, 2.5f, Darker(body));
  c.Circle({72, 45}, 4.5f, C(1.0f));
  c.Circle({73, 45}, 2.4f, kInk);
}

void Banana(Canvas2D& c) {
  const C yellow = Hex(0xFFD43B);
  const std::vector<V> arc = {{18, 30}, {24, 56}, {42, 74}, {66, 78}, {86, 68}};
  // One path stroked twice, 22 wide and then 17, leaves a rim of 2.5 units on each side.
  c.Polyline(arc, 22, Darker(yellow, 0.8f));
  c.Polyline(arc, 17, yellow);
  c.Polyline({{26, 48}, {38, 64}, {56, 71}}, 4, C(1.0f, 1.0f, 0.85f, 0.8f));
  c.Line({16, 30}, {12, 18}, 6, Hex(0x7A5C2E));
  c.Circle({87, 68}, 4, Hex(0x5C4422));
}

void Leaf(Canvas2D& c) {
  const C green = Hex(0x52B848);
  c.Ellipse({52, 46}, {22, 38}, 40, Darker(green));
  c.Ellipse({52, 46}, {19, 35}, 40, green);
  c.Line({26, 76}, {76, 18}, 3, Darker(green, 0.55f));
  // Side veins start on the midrib, at fractions of the same two end points as the line above. At
  // t = 0.5 the start is (51, 47), with veins to (37, 41) and (57, 61). Moving the midrib means
  // changing both places.
  for (float t : {0.3f, 0.5f, 0.7f}) {
    const V p = glm::mix(V(26, 76), V(76, 18), t);
    c.Line(p, p + V(-14, -6), 2, Darker(green, 0.55f));
    c.Line(p, p + V(6, 14), 2, Darker(green, 0.55f));
  }
  c.Line({26, 76}, {16, 90}, 4, Hex(0x3D7A34));
}

void Seeds(Canvas2D& c) {
  c.Ellipse({50, 70}, {38, 16}, 0, Hex(0xB07B3F));  // the bowl
  c.Ellipse({50, 64}, {34, 9}, 0, Hex(0xE8C27A));
  const V seeds[] = {{30, 60}, {40, 56}, {52, 54}, {64, 57}, {72, 62}, {46, 62}, {58, 63}, {36, 64}, {50, 48}};
  // Each seed is turned 37 degrees further than the last, from 0 to 296, so the pile looks
  // scattered yet is the same on every run. Odd ones are dark, even ones light.
  for (size_t i = 0; i < std::size(seeds); ++i)
    c.Ellipse(seeds[i], {4.2f, 2.6f}, static_cast<float>(i) * 37.0f, i % 2 ? Hex(0x6B4F2A) : Hex(0xF2E2B1));
  c.Ellipse({50, 82}, {30, 4}, 0, Darker(Hex(0xB07B3F)));
}

void Worm(Canvas2D& c) {
  const C pink = Hex(0xF08CA8);
  const std::vector<V> path = {{12, 70}, {26, 56}, {40, 68}, {54, 54}, {68, 66}, {82, 46}};
  c.Polyline(path, 16, Darker(pink));
  c.Polyline(path, 12, pink);
  // Marks the four inner bends and skips both ends of the path, so no dot lands on the head beside
  // the eye.
  for (size_t i = 1; i + 1 < path.size(); ++i) c.Circle(path[i], 2, Darker(pink, 0.8f));
  c.Circle({84, 42}, 2.6f, kInk);
}

void Apple(Canvas2D& c) {
  const C red = Hex(0xE53935);
  // Both dark circles come before both red ones. Finishing one lobe at a time would draw the
  // second lobe's dark rim across the first.
  c.Circle({38, 58}, 27, Darker(red));
  c.Circle({62, 58}, 27, Darker(red));
  c.Circle({38, 58}, 24, red);
  c.Circle({62, 58}, 24, red);
  c.Ellipse({36, 46}, {7, 11}, 20, kShine);
  c.Line({50, 34}, {54, 16}, 5, Hex(0x6D4C2E));
  c.Ellipse({66, 20}, {12, 6}, -25, Hex(0x4CAF50));
}

void Egg(Canvas2D& c) {
  c.Ellipse({50, 54}, {28, 36}, 0, Hex(0xD8C7A8));
  c.Ellipse({50, 54}, {25, 33}, 0, Hex(0xFFF6E6));
  c.Circle({40, 60}, 3, Hex(0xC9B48F));
  c.Circle({58, 44}, 2.5f, Hex(0xC9B48F));
  c.Circle({56, 70}, 2, Hex(0xC9B48F));
  c.Ellipse({40, 38}, {6, 10}, 20, kShine);
}

void Fly(Canvas2D& c) {
  const C wing = C(0.82f, 0.93f, 1.0f, 0.85f);
  c.Ellipse({34, 34}, {20, 12}, -30, wing);
  c.Ellipse({66, 34}, {20, 12}, 30, wing);
  // side mirrors the legs about x = 50: the inner ends are at 42 and 58, the feet at 22 and 78.
  // The three pairs start at y = 54, 62 and 70. The body is painted afterwards to hide where they
  // join.
  for (int side : {-1, 1})
    for (int i = 0; i < 3; ++i) {
      const float s = static_cast<float>(side);
      const float y = 54.0f + static_cast<float>(i) * 8.0f;
      c.Polyline({{50 + s * 8, y}, {50 + s * 22, y + 4}, {50 + s * 28, y + 14}}, 3, kInk);
    }
  c.Ellipse({50, 60}, {14, 20}, 0, Hex(0x37474F));
  c.Circle({50, 38}, 11, Hex(0x455A64));
  c.Circle({44, 35}, 5, Hex(0xC62828));
  c.Circle({56, 35}, 5, Hex(0xC62828));
}

void Hay(Canvas2D& c) {
  const C straw = Hex(0xE9C46A);
  c.RoundedRect({14, 30}, {86, 80}, 8, Darker(straw, 0.75f));
  c.RoundedRect({17, 33}, {83, 77}, 6, straw);
  for (float y : {40.0f, 50.0f, 60.0f, 70.0f}) c.Line({20, y}, {80, y + 2}, 1.6f, Darker(straw, 0.8f));
  // The two bands follow the straw lines so that they run unbroken over them.
  c.Line({34, 30}, {34, 80}, 4, Hex(0xA0522D));
  c.Line({66, 30}, {66, 80}, 4, Hex(0xA0522D));
  c.Polyline({{22, 30}, {18, 20}}, 2, straw);
  c.Polyline({{50, 30}, {52, 18}}, 2, straw);
  c.Polyline({{76, 30}, {82, 22}}, 2, straw);
}

void Carrot(Canvas2D& c) {
  const C orange = Hex(0xF57C00);
  c.Polygon({{30, 28}, {62, 40}, {20, 92}}, Darker(orange));
  c.Polygon({{32, 32}, {58, 42}, {22, 86}}, orange);
  // Short ridges start along a slanted line down the carrot: t = 0.5 gives (33, 61), and the
  // stroke ends at (41, 64).
  for (float t : {0.3f, 0.5f, 0.7f}) {
    const V p = glm::mix(V(44, 36), V(22, 86), t);
    c.Line(p, p + V(8, 3), 1.6f, Darker(orange));
  }
  c.Ellipse({54, 20}, {6, 16}, 30, Hex(0x43A047));
  c.Ellipse({64, 28}, {5, 14}, 65, Hex(0x66BB6A));
  c.Ellipse({42, 16}, {5, 13}, -10, Hex(0x2E7D32));
}

void Acorn(Canvas2D& c) {
  c.Ellipse({50, 62}, {24, 28}, 0, Darker(Hex(0xC68642)));
  c.Ellipse({50, 62}, {21, 25}, 0, Hex(0xC68642));
  c.Ellipse({42, 58}, {5, 10}, 10, kShine);
  // The cap spans y 26 to 54 and is painted after the nut, whose top at 34 it hides.
  c.Ellipse({50, 40}, {29, 14}, 0, Hex(0x6B4226));
  for (float x : {32.0f, 42.0f, 52.0f, 62.0f}) c.Line({x, 36}, {x + 6, 46}, 1.5f, Hex(0x4A2C17));
  c.Line({50, 28}, {54, 14}, 5, Hex(0x4A2C17));
}

void Bread(Canvas2D& c) {
  const C crust = Hex(0xC98A3E);
  c.Ellipse({50, 56}, {38, 24}, -8, Darker(crust));
  c.Ellipse({50, 56}, {35, 21}, -8, crust);
  c.Ellipse({48, 50}, {28, 12}, -8, Hex(0xE3B16C));
  for (float x : {34.0f, 48.0f, 62.0f}) c.Line({x - 4, 42}, {x + 4, 58}, 3, Darker(crust, 0.8f));
}

// A gift box with a question mark: what it holds fills any animal.
void Mystery(Canvas2D& c) {
  const C box = Hex(0x8E44AD);
  const C ribbon = Hex(0xFFD43B);
  c.RoundedRect({16, 40}, {84, 90}, 6, Darker(box));
  c.RoundedRect({19, 43}, {81, 87}, 5, box);
  // The lid is wider than the box and overlaps its top edge; the ribbon comes next so that it
  // crosses both.
  c.RoundedRect({12, 30}, {88, 44}, 4, Darker(box, 0.8f));
  c.RoundedRect({44, 30}, {56, 90}, 2, ribbon);
  c.Ellipse({38, 24}, {12, 7}, 25, ribbon);
  c.Ellipse({62, 24}, {12, 7}, -25, ribbon);
  c.Circle({50, 28}, 5, Darker(ribbon, 0.8f));
  // The question mark over the ribbon.
  std::vector<V> hook;
  // Nine points on a circle of radius 10 about (50, 55), with the angle running from π to 2.35π.
  // Since y grows downwards, the hook starts at the left (40, 55), passes over the top (50, 45)
  // and the right (60, 55), and ends near (54.5, 63.9). The two points added below bring it back
  // to the middle as the stem.
  for (int i = 0; i <= 8; ++i) {
    const float a = glm::pi<float>() * (1.0f + static_cast<float>(i) / 8.0f * 1.35f);
    hook.push_back(V(50, 55) + V(std::cos(a), std::sin(a)) * 10.0f);
  }
  hook.push_back({50, 66});
  hook.push_back({50, 70});
  c.Polyline(hook, 6, C(1.0f));
  c.Circle({50, 80}, 3.6f, C(1.0f));
  // Three sparkles, each a plus sign 10 units across.
  for (V s : {V(10, 14), V(88, 12), V(92, 54)}) {
    c.Line(s - V(5, 0), s + V(5, 0), 2, ribbon);
    c.Line(s - V(0, 5), s + V(0, 5), 2, ribbon);
  }
}

struct Food {
  const char* name;
  void (*paint)(Canvas2D&);
};

// A new food needs a painter and a row here. The mystery entry uses the shared constant, so its
// sprite name cannot drift from the one ForAnimal() returns.
const Food kFoods[] = {
    {"Food:Meat", Meat},     {"Food:Fish", Fish},
    {"Food:Banana", Banana}, {"Food:Leaf", Leaf},
    {"Food:Seeds", Seeds},   {"Food:Worm", Worm},
    {"Food:Apple", Apple},   {"Food:Egg", Egg},
    {"Food:Fly", Fly},       {"Food:Hay", Hay},
    {"Food:Carrot", Carrot}, {"Food:Acorn", Acorn},
    {"Food:Bread", Bread},   {FoodPictures::kMysteryFood, Mystery},
};

// Each animal's two foods, by Animals value.
constexpr std::array<std::array<const char*, 2>, kAnimalCount> kLikes = {{
    {"Food:Meat", "Food:Fish"},     // Leopard
    {"Food:Banana", "Food:Leaf"},   // Elephant
    {"Food:Fish", "Food:Meat"},     // Shark
    {"Food:Seeds", "Food:Worm"},    // Bird
    {"Food:Banana", "Food:Apple"},  // Monkey
    {"Food:Egg", "Food:Worm"},      // Snake
    {"Food:Fly", "Food:Worm"},      // Spider
    {"Food:Hay", "Food:Apple"},     // Bull
    {"Food:Fish", "Food:Egg"},      // Penguin
    {"Food:Banana", "Food:Leaf"},   // Gorilla
    {"Food:Hay", "Food:Leaf"},      // Camel
    {"Food:Apple", "Food:Carrot"},  // Pig
    {"Food:Acorn", "Food:Seeds"},   // Squirrel
    {"Food:Leaf", "Food:Carrot"},   // Turtle
    {"Food:Bread", "Food:Seeds"},   // Duck
}};

}  // namespace

// The result has three names in every case: an index outside the table gives the mystery food
// three times, so callers can fill three images without checking the length.
std::vector<std::string> FoodPictures::ForAnimal(Animals animal) {
  const int i = AnimalIndex(animal);
  if (i < 0 || i >= kAnimalCount) return {kMysteryFood, kMysteryFood, kMysteryFood};
  const auto& likes = kLikes[static_cast<size_t>(i)];
  return {likes[0], likes[1], kMysteryFood};
}

std::vector<engine::SpriteRecipe> FoodPictures::AtlasSprites() {
  std::vector<engine::SpriteRecipe> sprites;
  for (const Food& food : kFoods) sprites.push_back({food.name, kPixels, 0.0f, food.paint});
  return sprites;
}

}  // namespace content
