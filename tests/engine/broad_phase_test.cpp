// The contacts' broad phase: the grid finds exactly the pairs that setting every shape against
// every other finds, whatever the shapes' sizes and places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"

namespace marble {
namespace {

using Box = Collider2D::Box;
using Shape = Collider2D::Shape;

Box BoxAt(float x, float y, float w, float h) { return {{x, y}, {x + w, y + h}}; }
Shape BoxShape(float x, float y, float halfW, float halfH) { return {false, {x, y}, {halfW, halfH}, 0}; }
Shape CircleShape(float x, float y, float r) { return {true, {x, y}, {}, r}; }

// Pairs as the test compares and prints them: in order.
using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
Pairs Sorted(const std::vector<BoxPair>& found) {
  Pairs pairs;
  for (BoxPair p : found) pairs.emplace_back(p.first, p.second);
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

// Finite and the right way out: a box the grid can place.
bool IsKnownBox(const Box& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) && std::isfinite(b.max.y) &&
         b.min.x <= b.max.x && b.min.y <= b.max.y;
}

// The pairs the grid must find: those whose boxes overlap, and every pair with an unknown box.
Pairs EveryOverlappingPair(const std::vector<Box>& boxes) {
  Pairs pairs;
  for (std::uint32_t i = 0; i < boxes.size(); ++i)
    for (std::uint32_t j = i + 1; j < boxes.size(); ++j) {
      const Box &a = boxes[i], &b = boxes[j];
      if (!IsKnownBox(a) || !IsKnownBox(b) ||
          (a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y))
        pairs.emplace_back(i, j);
    }
  return pairs;
}

Pairs GridPairs(BroadPhase& grid, const std::vector<Box>& boxes) {
  std::vector<BoxPair> pairs;
  grid.FindPairs(boxes, pairs);
  for (BoxPair p : pairs) EXPECT_LT(p.first, p.second);
  return Sorted(pairs);
}

// A row of `count` boxes `size` wide laid edge to edge from `start`.
std::vector<Box> EdgeToEdge(float start, float size, int count) {
  std::vector<Box> row;
  for (int i = 0; i < count; ++i) row.push_back(BoxAt(start + static_cast<float>(i) * size, 0, size, size));
  return row;
}

// Sizes from a ten-thousandth to a hundred units, spread over a field.
std::vector<Box> Scattered(unsigned seed, int count, float field) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> place(-field, field), power(-4, 2);
  std::vector<Box> boxes;
  for (int i = 0; i < count; ++i)
    boxes.push_back(BoxAt(place(random), place(random), std::pow(10.0f, power(random)), std::pow(10.0f, power(random))));
  return boxes;
}

TEST(BroadPhase, FindsEveryOverlappingPairOnceAsSettingEachBoxAgainstEveryOtherDoes) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<Box> boxes;
  };
  std::vector<Box> nested;  // each inside the one before, and a few small ones inside the smallest
  for (int i = 0; i < 12; ++i) nested.push_back(BoxAt(0.5f * i, 0.5f * i, 40.0f - i, 40.0f - i));
  for (int i = 0; i < 6; ++i) nested.push_back(BoxAt(8 + 0.3f * i, 8, 0.2f, 0.2f));
  std::vector<Box> backdrop = Scattered(7, 60, 10);
  backdrop.push_back(BoxAt(-50, -50, 100, 100));  // wider than many cells: set against every box
  backdrop.push_back(BoxAt(-50, 0, 100, 0.01f));  // a long thin strip across all of them
  std::vector<Box> outlier = EdgeToEdge(0, 1, 10);
  outlier.push_back(BoxAt(3e7f, -3e7f, 1, 1));  // so far away the cells must grow
  std::vector<Box> unknown = EdgeToEdge(0, 1, 5);
  unknown.insert(unknown.begin() + 2, Box{{nan, 0}, {1, 1}});
  unknown.push_back(Box{{-inf, -inf}, {inf, inf}});
  unknown.push_back(Box{{3, 3}, {2, 2}});  // inside out
  std::vector<Box> points;
  for (int i = 0; i < 20; ++i) points.push_back(BoxAt(static_cast<float>(i % 4), static_cast<float>(i % 3), 0, 0));

  const Case cases[] = {
      {"none", {}},
      {"one", {BoxAt(0, 0, 1, 1)}},
      {"edges touching in a row", EdgeToEdge(0, 1, 12)},
      {"edges touching at awkward sizes", EdgeToEdge(1000.1f, 0.3f, 40)},
      {"corners touching", {BoxAt(0, 0, 1, 1), BoxAt(1, 1, 1, 1), BoxAt(2, 2, 1, 1), BoxAt(1, -1, 1, 1)}},
      {"a hair apart", {BoxAt(0, 0, 1, 1), BoxAt(std::nextafter(1.0f, 2.0f), 0, 1, 1)}},
      {"nested", nested},
      {"the same box many times", std::vector<Box>(9, BoxAt(2, 2, 1, 1))},
      {"tiny boxes", Scattered(3, 200, 0.01f)},
      {"points on a lattice", points},
      {"a backdrop-sized box among small ones", backdrop},
      {"one box far away", outlier},
      {"boxes with no finite size or inside out", unknown},
      {"a crowd of every size", Scattered(11, 500, 30)},
  };
  // One grid for every case, so that what it keeps from one call cannot leak into the next; and
  // one that leaves few boxes to the plain pairing.
  BroadPhase grid(0), usual;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Pairs expected = EveryOverlappingPair(c.boxes);
    EXPECT_EQ(GridPairs(grid, c.boxes), expected);
    EXPECT_EQ(GridPairs(usual, c.boxes), expected);
  }
}

// Which pairs of shapes moving from `before` to `after` touch on their way.
struct Way {
  Shape before, after;
};

Pairs TouchingOfEveryPair(const std::vector<Way>& ways) {
  Pairs pairs;
  for (std::uint32_t i = 0; i < ways.size(); ++i)
    for (std::uint32_t j = i + 1; j < ways.size(); ++j)
      if (Collider2D::SweptShapesTouch(ways[i].before, ways[i].after, ways[j].before, ways[j].after))
        pairs.emplace_back(i, j);
  return pairs;
}

Pairs TouchingThroughTheGrid(const std::vector<Way>& ways) {
  std::vector<Box> boxes;
  for (const Way& w : ways) boxes.push_back(Collider2D::SweptBox(w.before, w.after));
  BroadPhase grid(0);
  std::vector<BoxPair> candidates, pairs;
  grid.FindPairs(boxes, candidates);
  for (BoxPair p : candidates)
    if (Collider2D::SweptShapesTouch(ways[p.first].before, ways[p.first].after, ways[p.second].before,
                                     ways[p.second].after))
      pairs.push_back(p);
  return Sorted(pairs);
}

std::vector<Way> Still(const std::vector<Shape>& shapes) {
  std::vector<Way> ways;
  for (const Shape& s : shapes) ways.push_back({s, s});
  return ways;
}

TEST(BroadPhase, ShapesTouchingOnTheirWaysAreThoseEveryPairFinds) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  // Shapes laid edge to edge with the game's own arithmetic, at sizes and places where the
  // rounding of a centre plus a half size lands on either side of the neighbour's edge.
  std::vector<Shape> rounded;
  for (float size : {0.1f, 0.3f, 1.0f / 3, 0.7f, 7.7f})
    for (float start : {0.0f, 1000.1f, -123.45f}) {
      const float y = start + 50 * size;
      for (int i = 0; i < 8; ++i) {
        const float x = start + static_cast<float>(i) * size;
        rounded.push_back(i % 2 ? BoxShape(x, y, size / 2, size / 2) : CircleShape(x, y, size / 2));
      }
    }
  // Pairs whose centres are closer than their half sizes add up, while the first's right edge,
  // rounded, falls short of the second's left edge.
  std::vector<Shape> hairApart;
  const float hairPairs[][4] = {{-0.831665039f, 3.33350968f, 9.78797245f, 7.28612757f},
                                {-0.378173828f, 0.285879999f, 0.784099817f, 0.876393616f},
                                {-35.6921387f, 9.78266335f, -16.556572f, 9.35290241f}};
  for (int i = 0; i < 3; ++i) {
    const auto& [a, halfA, b, halfB] = hairPairs[i];
    const float y = 100.0f * static_cast<float>(i);
    hairApart.push_back(BoxShape(a, y, halfA, 1));
    hairApart.push_back(BoxShape(b, y, halfB, 1));
    hairApart.push_back(CircleShape(a, y + 50, halfA));
    hairApart.push_back(CircleShape(b, y + 50, halfB));
  }
  std::vector<Way> crossing = Still({BoxShape(0, 0, 0.5f, 0.5f), BoxShape(3, 0, 0.5f, 0.5f), CircleShape(0, 3, 0.2f)});
  crossing.push_back({CircleShape(-5, 0, 0.1f), CircleShape(5, 0, 0.1f)});     // straight through two boxes
  crossing.push_back({CircleShape(-3, 2.5f, 0.1f), CircleShape(2.5f, -3, 0.1f)});  // over a corner
  crossing.push_back({BoxShape(0, 6, 0.1f, 0.1f), BoxShape(0, 6, 4, 4)});        // growing where it stands
  crossing.push_back({BoxShape(9, 9, 3, 3), BoxShape(20, 9, 0.1f, 0.1f)});       // shrinking as it goes
  std::vector<Way> odd = Still({CircleShape(0, 0, -0.5f), CircleShape(0.5f, 0, 2), BoxShape(nan, 0, 1, 1),
                                CircleShape(4, 0, 1), BoxShape(0, 0, nan, 1)});
  std::vector<Way> crowd;
  std::mt19937 random(5);
  std::uniform_real_distribution<float> place(-20, 20), step(-2, 2), power(-3, 1);
  for (int i = 0; i < 400; ++i) {
    const float x = place(random), y = place(random), size = std::pow(10.0f, power(random));
    const Shape before = i % 3 ? BoxShape(x, y, size, size * 0.5f) : CircleShape(x, y, size);
    Shape after = before;
    after.center = before.center + Vec2{step(random), step(random)};
    crowd.push_back({before, i % 4 ? before : after});
  }
  crowd.push_back({BoxShape(0, 0, 30, 30), BoxShape(0, 0, 30, 30)});  // an area over them all

  struct Case {
    const char* what;
    std::vector<Way> ways;
  };
  const Case cases[] = {
      {"edge to edge after rounding", Still(rounded)},
      {"touching, though their edges round a hair apart", Still(hairApart)},
      {"moving, growing and shrinking", crossing},
      {"a negative radius and shapes with no finite place", odd},
      {"a crowd, some moving, under one large area", crowd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Pairs expected = TouchingOfEveryPair(c.ways);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(TouchingThroughTheGrid(c.ways), expected);
  }
}

}  // namespace
}  // namespace marble
