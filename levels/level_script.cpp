/*
 * Carries the events of a level piece to the hooks its class fills in. The first frame prepares
 * the counter and then calls the set-up hooks; a press must pass the guard before it makes a
 * sound; solid and trigger contacts share one filter before they reach the class. Hint steps and
 * the win run when called, through the hint manager and the game controller.
 */
#include "levels/level_script.h"

#include "core/game_controller.h"
#include "ui/audio_manager.h"

namespace marble {

void LevelScript::DescribeNeeds(LevelNeeds& needs) const {
  if (const Contact contact = ReactsTo(); !contact.tag.empty()) needs.ContactWith(contact.tag, contact.trigger);
}

void LevelScript::Start() {
  isDrag = true;
  // Zeroed before the hooks, so set-up sees a fresh count. Where the counter is class-wide, each
  // resetting piece zeroes it for all of them.
  if (ResetsCount()) ClassCount() = 0;
  StartKind();
  SetUp();
}

void LevelScript::OnMouseDown() {
  if (!InputBlocked(Moment::Press) && PressSound()) PlaySound(Sound::PickUp);
}

GameController& LevelScript::Controller() { return *GameController::Instance; }

bool LevelScript::GameBlocks(Moment moment) const { return HonoursInputBlock(moment) && Controller().isOnSetting; }

bool LevelScript::InputBlocked(Moment moment) const { return GameBlocks(moment) || !isDrag || !TouchOpen(); }

void LevelScript::PlaySound(Sound sound) {
  AudioManager& audio = *AudioManager::Instance;
  switch (sound) {
    case Sound::PickUp: audio.PlaySoundFX(audio.vuotLen); break;
    case Sound::SnapIn: audio.PlaySoundFX(audio.khopVao); break;
    case Sound::SendBack: audio.PlaySoundFX(audio.thaXuong); break;
    case Sound::FanFall: audio.PlaySoundFX(audio.QuatRoi); break;
  }
}

Camera& LevelScript::MainCamera(const GameObject& asking) {
  Camera* camera = Camera::main();
  if (!camera) throw EngineError("MissingReference: there is no main camera to drag '" + asking.Path() + "' with");
  return *camera;
}

Vec3 LevelScript::FingerInWorld(float z) {
  const Vec2 finger = Input::mousePosition();
  return Camera::main()->ScreenToWorldPoint({finger.x, finger.y, z});
}

void LevelScript::OnCollisionEnter2D(Collider2D& other) { React(other, false); }
void LevelScript::OnTriggerEnter2D(Collider2D& other) { React(other, true); }

void LevelScript::React(Collider2D& other, bool trigger) {
  const Contact contact = ReactsTo();
  // The kind of contact must match as well as the tag: one declared with `trigger` true ignores a
  // solid hit by the same tag.
  if (contact.tag.empty() || contact.trigger != trigger || other.gameObject().tag() != contact.tag) return;
  Touched(other);
}

void LevelScript::Step(int step, void (HintManager::*check)()) {
  HintManager& hints = *hintManager;
  // Indexed by step less one, so step 3 clears `isHint3`. The flag falls before the check runs, so
  // the check sees it cleared.
  bool* flags[] = {&hints.isHint1, &hints.isHint2, &hints.isHint3, &hints.isHint4};
  if (step < 1 || step > 4) throw EngineError("hint step " + std::to_string(step) + " does not exist");
  *flags[step - 1] = false;
  (hints.*check)();
}

void LevelScript::WaitWin() { WinNow(); }

void LevelScript::WinNow() {
  if (const Action& win = Controller().m_WinAction) win();
}

void LevelScript::SetActive(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const Ref<GameObject>& object : objects) object->SetActive(active);
}

}  // namespace marble
