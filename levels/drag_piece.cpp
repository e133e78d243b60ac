/*
 * Carries a piece from press to arrival. The press fixes the offset between piece and finger, the
 * drag frames reuse it, and the release asks Decide() what follows. An accepted piece is locked
 * and counted in Snap(), then reaches Arrive() at once or through Glide(); a refused one glides to
 * _initPos, which StartKind() must have recorded first. Both glides share one coroutine, whose
 * last argument picks the call made at its end.
 */
#include "levels/drag_piece.h"

namespace marble {

void DragPiece::DescribeNeeds(LevelNeeds& needs) const {
  LevelScript::DescribeNeeds(needs);
  needs.Reference("obj", obj);
  needs.Reference("objFit", objFit);
  if (UsesSortingRaise()) needs.Reference("sprite", sprite);
}

// ---- the moments -------------------------------------------------------------------------------

void DragPiece::StartKind() { _initPos = obj->transform().position(); }

void DragPiece::OnMouseDown() {
  if (InputBlocked(Moment::Press)) return;
  Pressed();
  if (PressSound()) PlaySound(Sound::PickUp);
  screenPoint = MainCamera(gameObject()).WorldToScreenPoint(transform().position());
  // Keeps the grabbed point under the finger: piece at x 3, finger at 2.8, offset 0.2, so a finger
  // at 5 puts the piece at 5.2.
  offset = transform().position() - FingerInWorld(screenPoint.z);
}

void DragPiece::OnMouseDrag() {
  if (InputBlocked(Moment::Drag)) return;
  if (UsesSortingRaise()) sprite->sortingOrder = layerUp;
  curPosition = FingerInWorld(screenPoint.z) + offset;
  transform().SetPosition(curPosition);
}

void DragPiece::OnMouseUp() {
  if (InputBlocked(Moment::Release) || !ReleaseOpen()) return;
  if (UsesSortingRaise()) sprite->sortingOrder = layerDown;
  switch (Decide()) {
    case Release::Accept: Snap(true); break;
    case Release::AcceptInPlace: Snap(false); break;
    case Release::SendBack:
      PlaySound(Sound::SendBack);
      SentBack();
      StartCoroutine(SmoothMoveBack(obj->transform(), _initPos, kGlideSpeed));
      break;
    case Release::Leave: break;
  }
}

void DragPiece::Snap(bool glide) {
  PlaySound(Sound::SnapIn);
  // Counted before the glide starts: a piece let go right on its target arrives at once, and
  // its arrival must already see itself in the count.
  isDrag = false;
  if (Counts()) ClassCount() += 1;
  Accepted();
  if (glide)
    StartCoroutine(SmoothMoveWin(obj->transform(), objFit->transform().position(), kGlideSpeed));
  else
    Arrive();
}

bool DragPiece::WithinReach() const {
  // Strict, and depth counts: with dis 0.5, a piece exactly 0.5 away is refused.
  return Distance(obj->transform().position(), objFit->transform().position()) < dis;
}

// ---- glides ------------------------------------------------------------------------------------

Routine DragPiece::SmoothMoveWin(Transform& Target, Vec3 TargetPos, float Speed) {
  return Glide(Target, TargetPos, Speed, true);
}

Routine DragPiece::SmoothMoveBack(Transform& Target, Vec3 TargetPos, float Speed) {
  return Glide(Target, TargetPos, Speed, false);
}

// Each frame moves a growing share (smoothstep of t) of the remaining way, so the piece eases in
// and out; with speed 2.5 the share reaches 1 after 0.4 s whatever the distance.
Routine DragPiece::Glide(Transform& Target, Vec3 TargetPos, float Speed, bool arrive) {
  const Ref<Transform> target(&Target);
  float t = 0;
  // The target takes the piece's own depth, so the glide never changes z.
  TargetPos.z = target->position().z;
  for (;;) {
    const Vec3 now = target->position();
    // Tested before moving, so a piece already in place finishes without waiting a frame.
    if (Approximately(now.x, TargetPos.x) && Approximately(now.y, TargetPos.y)) {
      target->SetPosition(TargetPos);
      if (arrive)
        Arrive();
      else
        ArrivedHome();
      co_return;
    }
    // At 2.5 and 0.1 s a frame, t is 0.25 first, a share of about 0.16 of the way left.
    t += Time::deltaTime() * Speed;
    target->SetPosition(Lerp(now, TargetPos, SmoothStep01(t)));
    co_await NextFrame{};
  }
}

// ---- arrival -----------------------------------------------------------------------------------

void DragPiece::Arrive() {
  // The goal test comes after the role actions, so it sees what they changed.
  RoleArrival();
  Goal();
  gameObject().SetActive(false);
}

// ---- skeleton helpers --------------------------------------------------------------------------

void DragPiece::LoadAnim(SkeletonAnimation& animCurrent, const std::string& name) {
  animCurrent.Initialize(true);
  animCurrent.state().ClearTracks();
  animCurrent.PlayAnimation(1, name, true);
  animCurrent.skeleton().SetToSetupPose();
}

void DragPiece::LoadAnimName(SkeletonAnimation& animCurrent, const std::string& name) {
  animCurrent.PlayAnimation(1, name, true);
}

}  // namespace marble
