#pragma once
// A decoy: picked up and dragged like any piece, but every release sends it home (`thaXuong`,
// the glide home), wherever it is let go. It has no target, snap distance, count or hint
// manager, and wins nothing.
//
//   class Drag43 : public CountedPiece<Drag43, DecoyPiece> {
//    public:
//     static void Reflect(Reflector<Drag43>& r) { ReflectDecoy(r); }
//   };

#include "levels/drag_piece.h"

namespace marble {

class DecoyPiece : public DragPiece {
 public:
  void DescribeNeeds(LevelNeeds& needs) const override;

 protected:
  template <class T>
  static void ReflectDecoy(Reflector<T>& r) {
    r.field("obj", &DragPiece::obj)
        .field("sprite", &DragPiece::sprite)
        .field("layerDown", &DragPiece::layerDown)
        .field("layerUp", &DragPiece::layerUp);
  }

  Release Decide() final { return Release::SendBack; }
  bool Counts() const final { return false; }
};

}  // namespace marble
