#include "levels/drag_piece.h"

#include "core/game_controller.h"
#include "ui/audio_manager.h"

namespace marble {

void DragPiece::DescribeNeeds(LevelNeeds& needs) const {
  needs.Reference("obj", obj);
  needs.Reference("objFit", objFit);
  if (UsesSortingRaise()) needs.Reference("sprite", sprite);
}

GameController& DragPiece::Controller() { return *GameController::Instance; }

bool DragPiece::InputBlocked() const { return Controller().isOnSetting || !isDrag || !TouchOpen(); }

void DragPiece::PlaySound(Sound sound) {
  AudioManager& audio = *AudioManager::Instance;
  switch (sound) {
    case Sound::PickUp: audio.PlaySoundFX(audio.vuotLen); break;
    case Sound::SnapIn: audio.PlaySoundFX(audio.khopVao); break;
    case Sound::SendBack: audio.PlaySoundFX(audio.thaXuong); break;
  }
}

Vec3 DragPiece::FingerInWorld() const {
  const Vec2 finger = Input::mousePosition();
  return Camera::main()->ScreenToWorldPoint({finger.x, finger.y, screenPoint.z});
}

// ---- the moments -------------------------------------------------------------------------------

void DragPiece::Start() {
  _initPos = obj->transform().position();
  isDrag = true;
  if (ResetsCount()) ClassCount() = 0;
  SetUp();
}

void DragPiece::OnMouseDown() {
  if (InputBlocked()) return;
  PlaySound(Sound::PickUp);
  Camera* camera = Camera::main();
  if (!camera) throw EngineError("MissingReference: there is no main camera to drag '" + gameObject().Path() + "' with");
  screenPoint = camera->WorldToScreenPoint(transform().position());
  offset = transform().position() - FingerInWorld();
}

void DragPiece::OnMouseDrag() {
  if (InputBlocked()) return;
  if (UsesSortingRaise()) sprite->sortingOrder = layerUp;
  curPosition = FingerInWorld() + offset;
  transform().SetPosition(curPosition);
}

void DragPiece::OnMouseUp() {
  if (InputBlocked()) return;
  if (UsesSortingRaise()) sprite->sortingOrder = layerDown;
  if (Accepts()) {
    PlaySound(Sound::SnapIn);
    // Counted before the glide starts: a piece let go right on its target arrives at once, and
    // its arrival must already see itself in the count.
    isDrag = false;
    if (Counts()) ClassCount() += 1;
    Accepted();
    StartCoroutine(SmoothMoveWin(obj->transform(), objFit->transform().position(), kGlideSpeed));
  } else {
    PlaySound(Sound::SendBack);
    StartCoroutine(SmoothMoveBack(obj->transform(), _initPos, kGlideSpeed));
  }
}

bool DragPiece::WithinReach() const {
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
  TargetPos.z = target->position().z;
  for (;;) {
    const Vec3 now = target->position();
    if (Approximately(now.x, TargetPos.x) && Approximately(now.y, TargetPos.y)) {
      target->SetPosition(TargetPos);
      if (arrive) Arrive();
      co_return;
    }
    t += Time::deltaTime() * Speed;
    target->SetPosition(Lerp(now, TargetPos, SmoothStep01(t)));
    co_await NextFrame{};
  }
}

// ---- arrival and the goal ----------------------------------------------------------------------

void DragPiece::Arrive() {
  RoleArrival();
  Goal();
  gameObject().SetActive(false);
}

void DragPiece::Step(int step, void (HintManager::*check)()) {
  HintManager& hints = *hintManager;
  bool* flags[] = {&hints.isHint1, &hints.isHint2, &hints.isHint3, &hints.isHint4};
  if (step < 1 || step > 4) throw EngineError("hint step " + std::to_string(step) + " does not exist");
  *flags[step - 1] = false;
  (hints.*check)();
}

void DragPiece::WaitWin() { WinNow(); }

void DragPiece::WinNow() {
  if (const Action& win = Controller().m_WinAction) win();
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
