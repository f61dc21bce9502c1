/*
 * Paints the animal icons as layered flat shapes and lists them, with skin previews and foods, as
 * atlas sprites. Each painter takes a canvas and a main colour and works in coordinates between 0
 * and 100 with y pointing down; later shapes cover earlier ones, so statement order is part of the
 * picture. Paint finds the painter by name in kIcons and runs it through PaintedPictures under a
 * key made of name and colour. AtlasSprites pairs the same table with the loaded colours by index.
 */
#include "content/hud/AnimalIcons.h"
#include "content/models/SkinLooks.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/hud/FoodPictures.h"
#include "content/models/AnimalColors.h"
#include "engine/render/PaintedPictures.h"
#include "racers/Animals.h"

namespace content {

namespace {

using engine::Canvas2D;

using V = glm::vec2;
using C = glm::vec4;

// Reads red, green and blue from the low 24 bits and sets alpha to 1; higher bits are ignored.
// 0x6B3A12 gives 107, 58 and 18 over 255, about 0.42, 0.23 and 0.07.
C Hex(uint32_t rgb) {
  return C(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
           static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f);
}
// Scales the colour channels but keeps alpha, so a translucent fill gets an equally translucent
// rim.
C Darker(const C& c, float k = 0.62f) { return C(glm::vec3(c) * k, c.w); }

const C kInk = Hex(0x2B2233);  // eyes, nostrils, outlines
const C kWhite = Hex(0xFFFFFF);

// A shape with a darker rim: painted once grown by `rim`, then at its own size.
void RimCircle(Canvas2D& c, V p, float r, const C& fill, float rim = 2.5f) {
  c.Circle(p, r + rim, Darker(fill));
  c.Circle(p, r, fill);
}
// The rim is added to both radii, not multiplied, so it stays about equally wide on long shapes:
// {17, 23} grows to {19.5, 25.5}.
void RimEllipse(Canvas2D& c, V p, V radii, float deg, const C& fill, float rim = 2.5f) {
  c.Ellipse(p, radii + rim, deg, Darker(fill));
  c.Ellipse(p, radii, deg, fill);
}
// All sizes scale with r. The highlight sits up and to the left and reaches about 0.88r from the
// centre, so it stays inside the dark disc.
void Eye(Canvas2D& c, V p, float r) {
  c.Circle(p, r, kInk);
  c.Circle(p + V(-r * 0.35f, -r * 0.35f), r * 0.38f, kWhite);
}

// Ears come before the head so that the head covers their inner edges. The muzzle follows the
// spots and overlaps the lowest two.
void Leopard(Canvas2D& c, const C& body) {
  const C spot = Hex(0x6B3A12);
  RimCircle(c, {27, 28}, 11, body);
  RimCircle(c, {73, 28}, 11, body);
  c.Circle({27, 28}, 6, Hex(0xF7C98B));
  c.Circle({73, 28}, 6, Hex(0xF7C98B));
  RimCircle(c, {50, 55}, 33, body);
  for (V s : {V(29, 46), V(71, 46), V(50, 31), V(39, 35), V(61, 35), V(25, 63), V(75, 63), V(33, 76), V(67, 76)})
    c.Circle(s, 3.6f, spot);
  c.Ellipse({50, 70}, {17, 12}, 0, Hex(0xFFF1D6));
  c.Polygon({{43, 61}, {57, 61}, {50, 69}}, Hex(0xC2185B));
  c.Line({50, 69}, {50, 74}, 2.2f, kInk);
  Eye(c, {38, 50}, 5);
  Eye(c, {62, 50}, 5);
}

void Elephant(Canvas2D& c, const C& body) {
  RimEllipse(c, {23, 46}, {17, 23}, -10, body);
  RimEllipse(c, {77, 46}, {17, 23}, 10, body);
  c.Ellipse({24, 47}, {10.5f, 15}, -10, Hex(0xE7A9B8));
  c.Ellipse({76, 47}, {10.5f, 15}, 10, Hex(0xE7A9B8));
  RimCircle(c, {50, 44}, 26, body);
  // The same line is drawn 15 wide and then 10 wide, leaving a rim of 2.5 on each side that
  // matches the default of RimCircle. Both strokes need the same points.
  c.Polyline({{50, 56}, {50, 74}, {55, 84}, {63, 86}}, 15.0f, Darker(body));
  c.Polyline({{50, 56}, {50, 74}, {55, 84}, {63, 86}}, 10.0f, body);
  c.Polygon({{36, 60}, {40, 62}, {33, 74}}, Hex(0xFFF6E5));
  c.Polygon({{64, 60}, {60, 62}, {67, 74}}, Hex(0xFFF6E5));
  Eye(c, {40, 42}, 4.5f);
  Eye(c, {60, 42}, 4.5f);
}

void Shark(Canvas2D& c, const C& body) {
  // The fin's base at y = 42 lies inside the body ellipse, so the body painted later hides the
  // join. The pectoral fin is painted after the belly because it lies on top.
  c.Polygon({{44, 42}, {60, 42}, {46, 14}}, Darker(body, 0.8f));          // dorsal fin
  c.Polygon({{20, 54}, {3, 32}, {10, 54}, {3, 76}}, Darker(body, 0.8f));  // tail
  RimEllipse(c, {52, 55}, {38, 17}, 0, body);
  c.Ellipse({56, 62}, {30, 8}, 0, Hex(0xF1F7FF));
  c.Polygon({{48, 64}, {60, 64}, {44, 80}}, Darker(body, 0.8f));  // pectoral fin
  for (float x : {62.0f, 66.0f, 70.0f}) c.Line({x, 49}, {x - 2, 58}, 1.6f, Darker(body, 0.5f));
  Eye(c, {78, 50}, 3.5f);
  c.Polyline({{74, 62}, {82, 61}, {87, 57}}, 1.8f, kInk);
}

void Bird(Canvas2D& c, const C& body) {
  c.Polygon({{24, 46}, {5, 36}, {11, 52}, {6, 64}, {26, 58}}, Darker(body, 0.8f));  // tail
  c.Ellipse({48, 22}, {5, 10}, -20, body);                                          // crest
  c.Ellipse({56, 22}, {4, 8}, 15, body);
  RimCircle(c, {50, 55}, 29, body);
  c.Ellipse({54, 66}, {18, 12}, 0, Hex(0xFFD7C2));
  c.Ellipse({40, 58}, {17, 10}, -25, Darker(body, 0.78f));  // wing
  c.Polygon({{76, 46}, {94, 53}, {76, 60}}, Hex(0xFFB300));
  // Painted by hand instead of with Eye: the pupil is shifted 2 units towards the beak, so the
  // bird looks ahead.
  c.Circle({64, 45}, 7, kWhite);
  c.Circle({66, 45}, 3.8f, kInk);
  c.Line({44, 84}, {42, 94}, 3, Hex(0xFF8F00));
  c.Line({56, 84}, {58, 94}, 3, Hex(0xFF8F00));
}

void Monkey(Canvas2D& c, const C& body) {
  const C face = Hex(0xF5CBA0);
  RimCircle(c, {18, 50}, 12, body);
  RimCircle(c, {82, 50}, 12, body);
  c.Circle({18, 50}, 7, face);
  c.Circle({82, 50}, 7, face);
  RimCircle(c, {50, 50}, 32, body);
  // Three overlapping shapes in one colour, without rims, merge into a single face mask.
  c.Circle({39, 46}, 13, face);
  c.Circle({61, 46}, 13, face);
  c.Ellipse({50, 64}, {20, 15}, 0, face);
  Eye(c, {40, 45}, 4.5f);
  Eye(c, {60, 45}, 4.5f);
  c.Circle({46, 59}, 1.8f, kInk);
  c.Circle({54, 59}, 1.8f, kInk);
  c.Polyline({{41, 67}, {46, 71}, {54, 71}, {59, 67}}, 2.4f, kInk);
}

void Snake(Canvas2D& c, const C& body) {
  // The path runs from tail to neck. Its last point falls inside the head, which is painted last
  // and also hides the root of the tongue.
  const std::vector<V> path = {{16, 84}, {34, 86}, {56, 80}, {64, 66}, {52, 56},
                               {36, 50}, {32, 36}, {44, 26}, {60, 24}};
  c.Polyline(path, 17.0f, Darker(body));
  c.Polyline(path, 12.0f, body);
  // Spots sit at segment midpoints, the first at (45, 83). Starting at 1 leaves the tail tip
  // plain, and the i + 1 bound keeps the second point in range.
  for (size_t i = 1; i + 1 < path.size(); ++i) c.Circle((path[i] + path[i + 1]) * 0.5f, 2.6f, Hex(0xFFE66D));
  c.Line({76, 28}, {88, 30}, 1.8f, Hex(0xE53935));
  c.Line({88, 30}, {93, 26}, 1.6f, Hex(0xE53935));
  c.Line({88, 30}, {93, 34}, 1.6f, Hex(0xE53935));
  RimEllipse(c, {68, 26}, {13, 10}, 10, body);
  Eye(c, {70, 22}, 3.2f);
}

void Spider(Canvas2D& c, const C& body) {
  const C leg = Darker(body, 0.85f);
  for (int side : {-1, 1}) {
    for (int i = 0; i < 4; ++i) {
      // Lower legs start further down and spread their feet less. On the right, leg 0 runs from
      // (58, 42) over the knee (76, 28) to (92, 52), and leg 3 from (58, 66) over (80, 61) to (86,
      // 94). The inner ends lie under the body circles painted afterwards.
      float y = 42.0f + static_cast<float>(i) * 8.0f;
      float s = static_cast<float>(side);
      V knee(50 + s * (26 + static_cast<float>(i % 2) * 4), y - 14 + static_cast<float>(i) * 3);
      V foot(50 + s * (42 - static_cast<float>(i) * 2), y + 10 + static_cast<float>(i) * 6);
      c.Polyline({{50 + s * 8, y}, knee, foot}, 4.2f, leg);
    }
  }
  RimCircle(c, {50, 64}, 21, body);
  RimCircle(c, {50, 38}, 14, body);
  // Two triangles share the tip (50, 64) and form an hourglass.
  c.Polygon({{44, 56}, {56, 56}, {50, 64}}, Hex(0xE53935));
  c.Polygon({{44, 72}, {56, 72}, {50, 64}}, Hex(0xE53935));
  c.Circle({44, 36}, 4.6f, kWhite);
  c.Circle({56, 36}, 4.6f, kWhite);
  c.Circle({45, 37}, 2.4f, kInk);
  c.Circle({57, 37}, 2.4f, kInk);
}

void Bull(Canvas2D& c, const C& body) {
  const C horn = Hex(0xF8EBD0);
  c.Polygon({{32, 32}, {22, 30}, {10, 20}, {8, 8}, {16, 16}, {28, 22}, {36, 26}}, horn);
  c.Polygon({{68, 32}, {78, 30}, {90, 20}, {92, 8}, {84, 16}, {72, 22}, {64, 26}}, horn);
  RimEllipse(c, {20, 42}, {12, 6}, -20, body);
  RimEllipse(c, {80, 42}, {12, 6}, 20, body);
  RimEllipse(c, {50, 50}, {26, 30}, 0, body);
  c.Ellipse({50, 70}, {22, 14}, 0, Hex(0xE8A598));
  c.Ellipse({42, 70}, {3.5f, 4.5f}, 0, kInk);
  c.Ellipse({58, 70}, {3.5f, 4.5f}, 0, kInk);
  // Centred on the muzzle's lower edge, 70 + 14 = 84, so half of the ring hangs free.
  c.Ring({50, 84}, 6, 2.6f, Hex(0xFFC61A));
  Eye(c, {38, 46}, 4.5f);
  Eye(c, {62, 46}, 4.5f);
  c.Ellipse({50, 30}, {10, 5}, 0, Darker(body, 0.8f));
}

void Penguin(Canvas2D& c, const C& body) {
  const C feet = Hex(0xFF9800);
  c.Ellipse({40, 90}, {9, 4}, 0, feet);
  c.Ellipse({60, 90}, {9, 4}, 0, feet);
  c.Ellipse({22, 58}, {7, 20}, 20, body);
  c.Ellipse({78, 58}, {7, 20}, -20, body);
  RimEllipse(c, {50, 52}, {27, 37}, 0, body, 2.0f);
  // The white front is narrower than the body, which leaves the main colour showing as a border
  // around it.
  c.Ellipse({50, 60}, {19, 28}, 0, kWhite);
  c.Circle({41, 33}, 6, kWhite);
  c.Circle({59, 33}, 6, kWhite);
  c.Circle({42, 34}, 3.2f, kInk);
  c.Circle({58, 34}, 3.2f, kInk);
  c.Polygon({{43, 42}, {57, 42}, {50, 51}}, feet);
}

void Gorilla(Canvas2D& c, const C& body) {
  const C face = Hex(0x9C8C86);
  RimCircle(c, {17, 50}, 9, body);
  RimCircle(c, {83, 50}, 9, body);
  RimEllipse(c, {50, 50}, {34, 38}, 0, body);
  c.Ellipse({50, 30}, {18, 10}, 0, Darker(body, 0.8f));
  c.Ellipse({50, 58}, {24, 26}, 0, face);
  // The brow goes on before the eyes, which overlap its lower edge.
  c.Ellipse({50, 42}, {22, 6}, 0, Darker(face, 0.7f));  // brow
  Eye(c, {40, 48}, 4.2f);
  Eye(c, {60, 48}, 4.2f);
  c.Ellipse({50, 62}, {11, 7}, 0, Darker(face, 0.75f));
  c.Ellipse({45, 62}, {2.8f, 3.4f}, 0, kInk);
  c.Ellipse({55, 62}, {2.8f, 3.4f}, 0, kInk);
  c.Polyline({{40, 74}, {50, 78}, {60, 74}}, 2.6f, kInk);
}

void Camel(Canvas2D& c, const C& body) {
  const C dark = Darker(body, 0.7f);
  for (float x : {32.0f, 42.0f, 58.0f, 68.0f}) c.Line({x, 64}, {x, 90}, 5.5f, dark);
  c.Line({22, 56}, {14, 70}, 3, dark);  // tail
  RimEllipse(c, {46, 58}, {28, 14}, 0, body);
  RimCircle(c, {38, 44}, 12, body);
  RimCircle(c, {58, 44}, 12, body);
  // Covers the lower rims of the two humps with plain body colour, so they grow out of the back
  // instead of looking like separate discs.
  c.Ellipse({48, 56}, {26, 12}, 0, body);
  c.Polyline({{70, 56}, {78, 40}, {80, 26}}, 14.0f, dark);
  c.Polyline({{70, 56}, {78, 40}, {80, 26}}, 10.0f, body);
  RimEllipse(c, {86, 24}, {11, 7}, 10, body);
  c.Ellipse({80, 18}, {3, 5}, -20, dark);
  Eye(c, {85, 21}, 2.6f);
}

void Pig(Canvas2D& c, const C& body) {
  const C snout = Hex(0xF06292);
  c.Polygon({{20, 18}, {42, 26}, {26, 42}}, Darker(body, 0.85f));
  c.Polygon({{80, 18}, {58, 26}, {74, 42}}, Darker(body, 0.85f));
  RimCircle(c, {50, 54}, 33, body);
  c.Ellipse({28, 66}, {7, 4}, 0, Hex(0xF8BBD0));
  c.Ellipse({72, 66}, {7, 4}, 0, Hex(0xF8BBD0));
  RimEllipse(c, {50, 64}, {15, 11}, 0, snout, 2.0f);
  c.Ellipse({45, 64}, {2.8f, 4.2f}, 0, Darker(snout, 0.45f));
  c.Ellipse({55, 64}, {2.8f, 4.2f}, 0, Darker(snout, 0.45f));
  Eye(c, {37, 46}, 4.5f);
  Eye(c, {63, 46}, 4.5f);
}

void Squirrel(Canvas2D& c, const C& body) {
  const C tail = Hex(0xF4A259);
  // The tail has its own fixed colour, so the main colour changes just the body, head and ear.
  c.Ellipse({28, 44}, {20, 32}, -15, Darker(tail, 0.8f));
  c.Ellipse({28, 44}, {15, 27}, -15, tail);
  c.Polyline({{26, 30}, {32, 42}, {28, 56}}, 3.0f, Darker(tail, 0.75f));
  RimEllipse(c, {58, 64}, {18, 22}, 0, body);
  c.Ellipse({62, 68}, {10, 14}, 0, Hex(0xFFE0B2));
  c.Polygon({{62, 26}, {66, 12}, {72, 26}}, Darker(body, 0.8f));
  RimCircle(c, {66, 38}, 14, body);
  Eye(c, {71, 35}, 3.6f);
  c.Circle({79, 41}, 2.2f, kInk);
  c.Ellipse({72, 78}, {7, 6}, 0, Hex(0x8D5524));  // the nut
  c.Ellipse({72, 72}, {6, 2.5f}, 0, Hex(0x5D3A1A));
}

// The main colour goes to the shell here; the skin is fixed.
void Turtle(Canvas2D& c, const C& shell) {
  const C skin = Hex(0xA5D65B);
  c.Ellipse({30, 72}, {8, 6}, 0, skin);
  c.Ellipse({68, 72}, {8, 6}, 0, skin);
  c.Polygon({{14, 60}, {6, 66}, {16, 66}}, skin);
  RimCircle(c, {86, 56}, 10, skin);
  Eye(c, {89, 53}, 2.8f);
  // Dome: an ellipse cut flat at the bottom.
  c.Shape(
      {14, 28}, {84, 66},
      [](V p) {
        // The larger of two signed distances is the intersection of the shapes, negative inside
        // both. At (49, 50) the cut gives -14 and the ellipse is negative too, so the point is
        // filled; at (49, 70) the cut gives +6 and it is not.
        return std::max(Canvas2D::EllipseDistance(p, {49, 64}, {35, 35}), p.y - 64.0f);
      },
      Darker(shell));
  // The inner dome is 3 units narrower on each side, which leaves the dark rim. The two corner
  // points must enclose the dome: 49 - 32 = 17 and 49 + 32 = 81.
  c.Shape(
      {17, 31}, {81, 62},
      [](V p) {
        return std::max(Canvas2D::EllipseDistance(p, {49, 62}, {32, 31}), p.y - 61.0f);
      },
      shell);
  const C plate = Hex(0x6CCB7E);
  for (V p : {V(49, 46), V(33, 53), V(65, 53)}) {
    std::vector<V> hex;
    for (int i = 0; i < 6; ++i) {
      float a = glm::two_pi<float>() * static_cast<float>(i) / 6.0f;
      // Unequal radii flatten the hexagon to suit the low dome.
      hex.push_back(p + V(std::cos(a) * 8.5f, std::sin(a) * 7.0f));
    }
    c.Polygon(hex, plate);
  }
  // This band from y = 60 to 66 hides the flat cuts of both domes at 61 and 64.
  c.RoundedRect({18, 60}, {80, 66}, 3, Hex(0xF2E394));
}

void Duck(Canvas2D& c, const C& body) {
  const C beak = Hex(0xFF8C1A);
  c.Polygon({{20, 56}, {6, 44}, {14, 62}}, Darker(body, 0.85f));
  RimEllipse(c, {46, 64}, {30, 20}, 0, body);
  c.Ellipse({42, 64}, {16, 9}, -12, Darker(body, 0.85f));
  RimCircle(c, {66, 36}, 16, body);
  RimEllipse(c, {85, 40}, {11, 5}, 5, beak, 1.5f);
  Eye(c, {70, 32}, 3.8f);
  c.Ellipse({52, 86}, {14, 3}, 0, Hex(0x4FC3F7));  // water line
}

struct Entry {
  const char* name;
  void (*paint)(Canvas2D&, const C&);
};

// The order matters: AtlasSprites gives entry i the colour at index i, so entries must follow the
// order of AnimalColors::Load and must not outnumber kAnimalCount.
const Entry kIcons[] = {
    {"Leopard", Leopard}, {"Elephant", Elephant}, {"Shark", Shark},     {"Bird", Bird},         {"Monkey", Monkey},
    {"Snake", Snake},     {"Spider", Spider},     {"Bull", Bull},       {"Penguin", Penguin},   {"Gorilla", Gorilla},
    {"Camel", Camel},     {"Pig", Pig},           {"Squirrel", Squirrel}, {"Turtle", Turtle},   {"Duck", Duck},
};

// The match is exact and case-sensitive; an unknown name gives null.
const Entry* Lookup(const std::string& name) {
  for (const Entry& e : kIcons)
    if (name == e.name) return &e;
  return nullptr;
}

}  // namespace

// The list is built on the first call and kept for the program's life, so the returned reference
// stays valid.
const std::vector<std::string>& AnimalIcons::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const Entry& e : kIcons) v.emplace_back(e.name);
    return v;
  }();
  return names;
}

// An unknown animal returns false and leaves the canvas untouched.
bool AnimalIcons::Paint(const std::string& animal, const glm::vec4& body, Canvas2D& canvas) {
  const Entry* e = Lookup(animal);
  if (!e) return false;
  // Painting is a pure function of the animal, its colour and the canvas so far.
  std::string key = animal;
  // The key uses the exact bits of each channel, so 1.0 becomes 1065353216. Decimal text from
  // std::to_string stops at six places and could give two close colours the same key.
  for (int i = 0; i < 4; ++i) key += ":" + std::to_string(std::bit_cast<uint32_t>(body[i]));
  engine::PaintedPictures::Paint(key, canvas, [&](Canvas2D& c) { e->paint(c, body); });
  return true;
}

std::vector<engine::SpriteRecipe> AnimalIcons::AtlasSprites() {
  constexpr int kIconPixels = 128;
  const std::array<glm::vec4, kAnimalCount> colors = AnimalColors::Load();
  std::vector<engine::SpriteRecipe> sprites;
  // Each recipe copies its name and colour, because the colour array is local and the painting may
  // happen after this function returns.
  for (size_t i = 0; i < Names().size(); ++i)
    sprites.push_back({Names()[i], kIconPixels, 0.0f,
                       [name = Names()[i], body = colors[i]](Canvas2D& c) { Paint(name, body, c); }});
  // The skin previews of the upgrade buttons and the skin panel.
  for (engine::SpriteRecipe& preview : SkinLooks::PreviewSprites()) sprites.push_back(std::move(preview));
  // The feeding screen's foods.
  for (engine::SpriteRecipe& food : FoodPictures::AtlasSprites()) sprites.push_back(std::move(food));
  return sprites;
}

}  // namespace content
