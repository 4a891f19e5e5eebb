/*
 * Common part of the board's object controllers: weakly held observers, progress on the battle
 * clock, and storing. Start and finish events go to the observers and then to the arena, even if
 * an observer stopped them; custom events reach the observers only.
 */
#include "game/rules/board/dungeon_obj_controller.h"

#include <algorithm>
#include <utility>

#include "engine/core/log_sink.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/controller_sync.h"
#include "game/rules/board/dungeon.h"

VYR_IMPLEMENT_CLASS(DskDungeonObjController, "DskDungeonObjController", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskDungeonObjController, Vyr::RefObj))

void DskDungeonObjController::AddObserver(Vyr::Object* observer) {
  if (!observer) return;
  for (const Vyr::WeakRef& ref : observers_)
    if (ref.Get() == observer) {
      // A repeated observer is reported but still appended, so it is called once per entry.
      Vyr::Log(Vyr::LOG_WARNING, "VyrObservable: Observer %s already registered", observer->GetName().c_str());
      break;
    }
  observers_.emplace_back(observer);
}

int DskDungeonObjController::NotifyEvent(Vyr::VyrEvent* event) {
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](auto& ref) { return !ref.IsAlive(); }),
                   observers_.end());
  // Handlers may add observers, which could invalidate iteration over the member. The copy
  // prevents that; new observers first see the next event, and one destroyed meanwhile yields
  // null.
  std::vector<Vyr::WeakRef> copy = observers_;
  for (const Vyr::WeakRef& ref : copy) {
    auto* observer = ref.GetAs<Vyr::Object>();
    if (observer && observer->ProcessEvent(event) == 0) return 0;
  }
  return 1;
}

float DskDungeonObjController::GetProgress(DskDungeon* arena) {
  if (!HasDuration()) return 0.0f;
  const uint32_t duration = GetDuration();
  // A zero-length controller is over as soon as it is asked.
  if (duration == 0) return 1.0f;
  const uint32_t clock = arena ? arena->battleClock : 0;
  // This also guards the unsigned subtraction below, which would wrap for a clock before the
  // start. With start 1000 and duration 400, clock 1100 gives 0.25.
  if (clock <= startTime) return 0.0f;
  return std::min(1.0f, static_cast<float>(clock - startTime) / static_cast<float>(duration));
}

void DskDungeonObjController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  // Holds a reference for the whole call, as a handler may release the last other one while the
  // event still points here.
  Vyr::StrongRef<DskDungeonObjController> self(this);
  DskEventObjControllerStarted started(GetSide(), figure, this, arena);
  NotifyEvent(&started);
  if (arena) arena->ProcessEvent(&started);
}

void DskDungeonObjController::NotifyObservers(DskDungeon* arena, DskMultiplayerObj* figure,
                                              std::vector<uint8_t> buffer, int32_t value) {
  DskEventObjControllerCustom custom(GetSide(), figure, this, arena);
  custom.buffer = std::move(buffer);
  custom.value = value;
  NotifyEvent(&custom);
}

void DskDungeonObjController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskDungeonObjController> self(this);
  DskEventObjControllerFinished finished(GetSide(), figure, this, arena);
  NotifyEvent(&finished);
  if (arena) arena->ProcessEvent(&finished);
}

template <class S>
bool DskDungeonObjController::Fields(S& s) {
  return s(startTime, sequence, sourceId);
}

void DskDungeonObjController::Encode(Vyr::File* stream) {
  Vyr::WriteFields(stream, *this);
  DskObjControllerSync::EncodeObservers(stream, observers_);
}

bool DskDungeonObjController::Decode(Vyr::File* stream) {
  // Reads in the order Encode writes; the observers are not read when the fields fail.
  return Vyr::ReadFields(stream, *this) && DskObjControllerSync::DecodeObservers(stream, observers_);
}
