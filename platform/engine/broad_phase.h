#pragma once
// Which of many boxes overlap, in about linear time: the boxes are binned into a grid of square
// cells about the size of a typical box, and only boxes that share a cell are set against each
// other. A box many cells wide (a backdrop-sized area) is set against every other box instead of
// being entered in each of its cells; a box with no finite size, or inside out, is paired with
// every other box, since nothing can be said of it.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/physics2d.h"

namespace marble::engine {

struct BoxPair {
  std::uint32_t first, second;  // indices into the boxes, first < second
  friend bool operator==(BoxPair, BoxPair) = default;
};

class BroadPhase {
 public:
  // Below `fewestForTheGrid` boxes every box is set against every other: for a level's few dozen
  // shapes that is quicker than building the grid.
  explicit BroadPhase(std::size_t fewestForTheGrid = 48) : fewestForTheGrid_(fewestForTheGrid) {}

  // Every pair of boxes that overlap, edges touching included, once each, in no particular
  // order; and every pair with a box that is not a finite box. Reuses its buffers, so once they
  // have grown to the scene's size it allocates nothing.
  void FindPairs(std::span<const Collider2D::Box> boxes, std::vector<BoxPair>& pairs);

 private:
  struct Entry {
    std::uint64_t cell;
    std::uint32_t box;
  };
  struct CellSpan {
    std::int64_t x0, y0, x1, y1;
  };
  CellSpan CellsOf(const Collider2D::Box& box) const;
  std::int64_t CellX(double x) const;
  std::int64_t CellY(double y) const;

  void FindEveryPair(std::span<const Collider2D::Box> boxes, std::vector<BoxPair>& pairs) const;

  std::size_t fewestForTheGrid_;
  double originX_ = 0, originY_ = 0, cell_ = 1;
  std::vector<std::uint8_t> kind_;  // per box: binned, wide or unknown
  std::vector<float> extents_;
  std::vector<std::uint32_t> wide_, unknown_;
  std::vector<Entry> entries_, binned_;
  std::vector<std::uint32_t> bucketStarts_;
};

}  // namespace marble::engine
