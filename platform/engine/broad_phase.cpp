#include "platform/engine/broad_phase.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace marble::engine {

namespace {

enum BoxKind : std::uint8_t { kBinned, kWide, kUnknown };

// A box entered in more cells than this is set against every box instead.
constexpr std::int64_t kMostCellsABox = 16;
// At most this many cells along an axis, so cell numbers stay small whatever the coordinates.
constexpr double kMostCellsAcross = 1 << 20;

bool IsFiniteBox(const Collider2D::Box& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) && std::isfinite(b.max.y) &&
         b.min.x <= b.max.x && b.min.y <= b.max.y;
}

bool BoxesOverlap(const Collider2D::Box& a, const Collider2D::Box& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

std::uint64_t CellKey(std::int64_t x, std::int64_t y) {
  return static_cast<std::uint64_t>(x) << 32 | static_cast<std::uint64_t>(y);
}

std::size_t Bucket(std::uint64_t key, int bits) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

BoxPair Ordered(std::uint32_t a, std::uint32_t b) { return a < b ? BoxPair{a, b} : BoxPair{b, a}; }

}  // namespace

// Cell numbers grow with the coordinate (rounding keeps that order), so a point inside a box is
// always in one of the box's cells.
std::int64_t BroadPhase::CellX(double x) const { return static_cast<std::int64_t>(std::floor((x - originX_) / cell_)); }
std::int64_t BroadPhase::CellY(double y) const { return static_cast<std::int64_t>(std::floor((y - originY_) / cell_)); }

BroadPhase::CellSpan BroadPhase::CellsOf(const Collider2D::Box& b) const {
  return {CellX(b.min.x), CellY(b.min.y), CellX(b.max.x), CellY(b.max.y)};
}

void BroadPhase::FindEveryPair(std::span<const Collider2D::Box> boxes, std::vector<BoxPair>& pairs) const {
  const auto count = static_cast<std::uint32_t>(boxes.size());
  for (std::uint32_t i = 0; i < count; ++i) {
    const bool known = IsFiniteBox(boxes[i]);
    for (std::uint32_t j = i + 1; j < count; ++j)
      if (!known || !IsFiniteBox(boxes[j]) || BoxesOverlap(boxes[i], boxes[j])) pairs.push_back({i, j});
  }
}

void BroadPhase::FindPairs(std::span<const Collider2D::Box> boxes, std::vector<BoxPair>& pairs) {
  pairs.clear();
  const auto count = static_cast<std::uint32_t>(boxes.size());
  if (count < 2) return;
  if (count < fewestForTheGrid_) return FindEveryPair(boxes, pairs);

  // The grid: spanning the finite boxes, cells as wide as the median box.
  kind_.assign(count, kBinned);
  unknown_.clear();
  extents_.clear();
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const Collider2D::Box& b = boxes[i];
    if (!IsFiniteBox(b)) {
      kind_[i] = kUnknown;
      unknown_.push_back(i);
      continue;
    }
    if (extents_.empty()) {
      minX = b.min.x, minY = b.min.y, maxX = b.max.x, maxY = b.max.y;
    } else {
      minX = std::min<double>(minX, b.min.x), minY = std::min<double>(minY, b.min.y);
      maxX = std::max<double>(maxX, b.max.x), maxY = std::max<double>(maxY, b.max.y);
    }
    extents_.push_back(std::max(b.max.x - b.min.x, b.max.y - b.min.y));
  }
  if (!extents_.empty()) {
    auto middle = extents_.begin() + static_cast<std::ptrdiff_t>(extents_.size() / 2);
    std::nth_element(extents_.begin(), middle, extents_.end());
    const double spanX = maxX - minX, spanY = maxY - minY;
    double cell = *middle;
    // Boxes mostly without size (points): cells that share the span out among them.
    if (!(cell > 0)) cell = std::max(spanX, spanY) / std::sqrt(static_cast<double>(extents_.size()));
    cell = std::max({cell, spanX / kMostCellsAcross, spanY / kMostCellsAcross});
    cell_ = cell > 0 ? cell : 1;
    originX_ = minX;
    originY_ = minY;
  }

  // Each finite box in its cells, unless it covers too many of them.
  wide_.clear();
  entries_.clear();
  for (std::uint32_t i = 0; i < count; ++i) {
    if (kind_[i] != kBinned) continue;
    const CellSpan s = CellsOf(boxes[i]);
    if ((s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) > kMostCellsABox) {
      kind_[i] = kWide;
      wide_.push_back(i);
      continue;
    }
    for (std::int64_t x = s.x0; x <= s.x1; ++x)
      for (std::int64_t y = s.y0; y <= s.y1; ++y) entries_.push_back({CellKey(x, y), i});
  }

  // The entries grouped by a hash of their cell (a counting sort: linear), so the entries of one
  // cell lie together, perhaps with those of a few other cells.
  const int bits = std::max(1, static_cast<int>(std::bit_width(entries_.size())));
  const std::size_t buckets = std::size_t{1} << bits;
  bucketStarts_.assign(buckets + 1, 0);
  for (const Entry& e : entries_) ++bucketStarts_[Bucket(e.cell, bits) + 1];
  for (std::size_t b = 0; b < buckets; ++b) bucketStarts_[b + 1] += bucketStarts_[b];
  binned_.resize(entries_.size());
  for (const Entry& e : entries_) binned_[bucketStarts_[Bucket(e.cell, bits)]++] = e;
  // Each bucket's start moved to its end; the first bucket starts at 0.

  // Two boxes sharing several cells are reported in one only: the cell of the lower left corner
  // of their overlap, which lies in both.
  std::size_t start = 0;
  for (std::size_t b = 0; b < buckets; ++b) {
    const std::size_t end = bucketStarts_[b];
    for (std::size_t p = start; p < end; ++p) {
      const Entry& e = binned_[p];
      for (std::size_t q = p + 1; q < end; ++q) {
        const Entry& f = binned_[q];
        if (f.cell != e.cell) continue;
        const Collider2D::Box& a = boxes[e.box];
        const Collider2D::Box& c = boxes[f.box];
        if (!BoxesOverlap(a, c)) continue;
        if (CellKey(CellX(std::max(a.min.x, c.min.x)), CellY(std::max(a.min.y, c.min.y))) != e.cell) continue;
        pairs.push_back(Ordered(e.box, f.box));
      }
    }
    start = end;
  }

  // Wide boxes against every finite box; a pair of two wide ones once.
  for (std::uint32_t w : wide_)
    for (std::uint32_t i = 0; i < count; ++i) {
      if (i == w || kind_[i] == kUnknown || (kind_[i] == kWide && i < w)) continue;
      if (BoxesOverlap(boxes[w], boxes[i])) pairs.push_back(Ordered(w, i));
    }
  // A box with no finite size against every box.
  for (std::uint32_t u : unknown_)
    for (std::uint32_t i = 0; i < count; ++i)
      if (i != u && !(kind_[i] == kUnknown && i < u)) pairs.push_back(Ordered(u, i));
}

}  // namespace marble::engine
