/*
 * Registers five monster controllers with the class system and defines the start, update and
 * stream steps of the value, block, strength and hit kinds. The start and stream steps go straight
 * to DskMonsterObjController, so what is written for one of them is what that base writes, and
 * reading mirrors it. The hit controller also keeps a card context of its own, set through
 * SetContext.
 */
#include "game/monsters/monster_effect_controllers.h"

#include "game/monsters/monster_obj.h"

namespace {
// One template serves all the registrations below; each class named there must have a default
// constructor, or its instantiation fails to compile.
template <class T>
Vyr::RefObj* MakeController() {
  return new T;
}
}  // namespace

// The registered name is text, separate from the C++ identifier, so renaming the class does not
// change it by itself.
VYR_IMPLEMENT_CLASS(DskMonsterHPController, "DskMonsterHPController", nullptr, &MakeController<DskMonsterHPController>,
                    nullptr, nullptr, VYR_BASE(DskMonsterHPController, DskMonsterObjController))
VYR_IMPLEMENT_CLASS(DskMonsterMaxHPController, "DskMonsterMaxHPController", nullptr,
                    &MakeController<DskMonsterMaxHPController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterMaxHPController, DskMonsterObjController))
VYR_IMPLEMENT_CLASS(DskMonsterBlockController, "DskMonsterBlockController", nullptr,
                    &MakeController<DskMonsterBlockController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterBlockController, DskMonsterObjController))
VYR_IMPLEMENT_CLASS(DskMonsterStrengthController, "DskMonsterStrengthController", nullptr,
                    &MakeController<DskMonsterStrengthController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterStrengthController, DskMonsterObjController))
VYR_IMPLEMENT_CLASS(DskMonsterHitController, "DskMonsterHitController", nullptr,
                    &MakeController<DskMonsterHitController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterHitController, DskMonsterObjController))

bool DskMonsterValueController::Update(DskDungeon*, DskMultiplayerObj*) { return false; }
// Encode and Decode form a pair: a field added to one must be added to the other at the same
// position, because the stream is read back in the order it was written.
void DskMonsterValueController::Encode(Vyr::File* stream) { DskMonsterObjController::Encode(stream); }
bool DskMonsterValueController::Decode(Vyr::File* stream) { return DskMonsterObjController::Decode(stream); }
void DskMonsterHPController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  // The base is told of the start first; work added for this kind belongs after this call if it
  // relies on what the base sets up.
  DskMonsterObjController::NotifyStart(arena, figure);
}
void DskMonsterMaxHPController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskMonsterObjController::NotifyStart(arena, figure);
}
void DskMonsterBlockController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskMonsterObjController::NotifyStart(arena, figure);
}
void DskMonsterBlockController::Encode(Vyr::File* stream) { DskMonsterObjController::Encode(stream); }
bool DskMonsterBlockController::Decode(Vyr::File* stream) { return DskMonsterObjController::Decode(stream); }
// Null stands for no sound, whatever the two values are.
const char* DskMonsterBlockController::ChooseSound(int32_t, int32_t) { return nullptr; }
void DskMonsterStrengthController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskMonsterObjController::NotifyStart(arena, figure);
}
bool DskMonsterStrengthController::Update(DskDungeon*, DskMultiplayerObj*) { return false; }
void DskMonsterStrengthController::Encode(Vyr::File* stream) { DskMonsterObjController::Encode(stream); }
bool DskMonsterStrengthController::Decode(Vyr::File* stream) { return DskMonsterObjController::Decode(stream); }
void DskMonsterHitController::OnQueued(DskDungeon*, DskMonsterObj*) {}
void DskMonsterHitController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskMonsterObjController::NotifyStart(arena, figure);
}
bool DskMonsterHitController::Update(DskDungeon*, DskMultiplayerObj*) { return false; }
void DskMonsterHitController::Encode(Vyr::File* stream) { DskMonsterObjController::Encode(stream); }
bool DskMonsterHitController::Decode(Vyr::File* stream) { return DskMonsterObjController::Decode(stream); }
bool DskMonsterHitController::UsesCardContext(const DskCardContext&) { return false; }
// The context goes into the controller's own cache, and the flag then tells a cache that was
// filled from one still in its initial state. Set both together, since the flag is what shows that
// the cache holds something.
void DskMonsterHitController::SetContext(const DskCardContext& context) {
  cache.Assign(context);
  hasCardContext = true;
}

namespace DskMonsterControllerTiming {
// A factor of 1 is neutral: a length multiplied or divided by it stays as it was, so 500 ms
// remains 500 ms.
float TakeSpeedUpFactor(DskDungeon*, DskMonsterObj*) { return 1.0f; }
}  // namespace DskMonsterControllerTiming
