/*
 * Runs a figure's controllers: one at a time from a queue, plus at most one parallel controller
 * per type beside it. PushController gives queued ones their start time and sequence number, and
 * ProcessControllers, called repeatedly, finishes and starts them by the clock. The Encode and
 * Decode methods carry both sets over a stream, and the Apply methods merge a decoded set into the
 * local one, matching queued controllers by sequence number and parallel ones by type.
 */
#include "game/rules/board/multiplayer_obj.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/render/texture_manager.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/controller_stream.h"
#include "game/rules/board/controller_sync.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_obj_controller.h"
#include "game/rules/content/content_record.h"

using DskControllerStream::WriteU32;

namespace {
using DskControllerStream::ReadU32;
}  // namespace

VYR_IMPLEMENT_CLASS(DskMultiplayerObj, "DskMultiplayerObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskMultiplayerObj, EmwVisualBaseSmoothedObj))

bool DskMultiplayerObj::ControllersUseCardContext(const DskCardContext& context) const {
  // Queued controllers are asked as well, since they may need the card long before they start.
  if (runningController && runningController->UsesCardContext(context)) return true;
  for (const auto& queued : queuedControllers)
    if (queued && queued->UsesCardContext(context)) return true;
  for (const auto& [type, parallel] : parallelControllers)
    if (parallel && parallel->UsesCardContext(context)) return true;
  return false;
}

void DskMultiplayerObj::PushController(DskDungeonObjController* controller, bool atFront) {
  if (!controller) return;
  // A start time can only be moved later: if the last queued controller ends at 1500, a request
  // for 0 becomes 1500 and one for 2000 stays.
  controller->startTime = std::max(controller->startTime, GetControllersEndTime());
  // Numbers rise by one with each push; ApplyDecodedQueue relies on this to detect gaps.
  controller->sequence = ++sequenceCounter;
  if (atFront)
    queuedControllers.emplace(queuedControllers.begin(), controller);
  else
    queuedControllers.emplace_back(controller);
  dirty = true;
}

// Does nothing while the figure has no instance or the instance has no hierarchy.
void DskMultiplayerObj::KeepFigureTexture() {
  if (Vyr::HierHierarchyInstance* figure = GetInstance())
    if (Vyr::HierHierarchy* hierarchy = figure->GetHierarchy())
      Vyr::TextureManager::Get()->KeepLoaded(hierarchy->GetTexture());
}

// Looks at the last queued controller first, then the running one; an idle figure answers its own
// time, so a new controller may start at once.
uint32_t DskMultiplayerObj::GetControllersEndTime() const {
  if (!queuedControllers.empty()) return queuedControllers.back()->GetEndTime();
  if (runningController) return runningController->GetEndTime();
  return time;
}

void DskMultiplayerObj::ProcessControllers(DskDungeon* arena) {
  // The callbacks below may release the figure; this reference keeps it alive to the end.
  Vyr::StrongRef<DskMultiplayerObj> self(this);
  // Parallel controllers: collect the finished ones first, then finish those still listed.
  std::vector<std::pair<uint8_t, ControllerRef>> done;
  // Walks a copy, because Update may change the map. A parallel controller ends only when its
  // Update says so; its end time is not consulted here.
  for (auto& [type, controller] : std::map<uint8_t, ControllerRef>(parallelControllers))
    if (controller->Update(arena, this)) done.emplace_back(type, controller);
  for (auto& [type, controller] : done) {
    auto it = parallelControllers.find(type);
    // An earlier NotifyFinish may have stopped or replaced this one, and it must not be finished a
    // second time.
    if (it == parallelControllers.end() || it->second.Get() != controller.Get()) continue;
    controller->NotifyFinish(arena, this);
    parallelControllers.erase(type);
    dirty = true;
  }

  const uint32_t clock = arena ? arena->battleClock : time;
  if (ControllerRef running = runningController) {
    // Update runs even on the call that ends the controller. One that starts at 1000 and lasts 500
    // ends on the first call with the clock at 1500 or more, unless Update ends it sooner.
    if (running->Update(arena, this) || running->GetEndTime() <= clock) {
      running->NotifyFinish(arena, this);
      finishedSequences.push_back(running->sequence);
      // NotifyFinish may already have put another controller in place, which must stay.
      if (runningController.Get() == running.Get()) runningController.Reset();
    }
  }
  // At most one controller starts per call, though it can follow one that finished in the same
  // call. One without duration is finished by the next call at the earliest.
  if (!runningController && !queuedControllers.empty() && queuedControllers.front()->startTime <= clock) {
    ControllerRef next = queuedControllers.front();
    queuedControllers.erase(queuedControllers.begin());
    // Moved out of the queue before NotifyStart, so callbacks already see it as the running one.
    runningController = next;
    next->NotifyStart(arena, this);
  }
}

void DskMultiplayerObj::SetParallelController(DskDungeon* arena, DskDungeonObjController* controller) {
  if (!controller) return;
  // Holds the new controller while the old one's finish runs code that might release it.
  ControllerRef held(controller);
  const uint8_t type = controller->GetTypeId();
  if (auto it = parallelControllers.find(type); it != parallelControllers.end()) {
    ControllerRef old = it->second;
    // The old controller leaves the map before it is told, and the new one enters only after that
    // finish.
    parallelControllers.erase(it);
    old->NotifyFinish(arena, this);
  }
  parallelControllers[type] = held;
  dirty = true;
  held->NotifyStart(arena, this);
}

DskDungeonObjController* DskMultiplayerObj::GetParallelController(uint8_t typeId) const {
  auto it = parallelControllers.find(typeId);
  return it == parallelControllers.end() ? nullptr : it->second.Get();
}

// Stops this very controller, not just one of its type; answers false if another or none is
// listed.
bool DskMultiplayerObj::StopParallelController(DskDungeon* arena, DskDungeonObjController* controller) {
  if (!controller || GetParallelController(controller->GetTypeId()) != controller) return false;
  // The map may hold the last reference, and NotifyFinish still needs the object after the erase.
  ControllerRef held(controller);
  parallelControllers.erase(controller->GetTypeId());
  dirty = true;
  held->NotifyFinish(arena, this);
  return true;
}

// A null controller or one with type id 0 is written as a single 0 byte with no fields.
void DskMultiplayerObj::EncodeController(Vyr::File* stream, DskDungeonObjController* controller) {
  const uint8_t type = controller ? controller->GetTypeId() : 0;
  stream->Write(&type, 1);
  if (controller && type != 0) controller->Encode(stream);
}

bool DskMultiplayerObj::DecodeControllerList(Vyr::File* stream, std::vector<ControllerRef>& out) {
  uint32_t count = 0;
  // Every controller takes at least its type byte.
  if (!ReadU32(stream, count) || int64_t(count) > DskRecord::BytesLeft(stream)) return false;
  out.clear();
  for (uint32_t i = 0; i < count; ++i) {
    ControllerRef controller = DecodeController(stream);
    // One failed entry fails the whole list; out then holds just the entries before it.
    if (!controller) return false;
    out.push_back(controller);
  }
  return true;
}

void DskMultiplayerObj::EncodeControllers(Vyr::File* stream) {
  // The running controller is counted and written ahead of the queued ones, so the receiver gets
  // them in playing order.
  WriteU32(stream, static_cast<uint32_t>(queuedControllers.size() + (runningController ? 1 : 0)));
  if (runningController) EncodeController(stream, runningController.Get());
  for (const auto& queued : queuedControllers) EncodeController(stream, queued.Get());
  WriteU32(stream, static_cast<uint32_t>(parallelControllers.size()));
  for (const auto& [type, parallel] : parallelControllers) EncodeController(stream, parallel.Get());
}

bool DskMultiplayerObj::ApplyDecodedQueue(std::vector<ControllerRef>& decoded) {
  // The newest sequence number known here: last queued, else running, else last finished.
  std::optional<uint32_t> newest;
  if (!queuedControllers.empty())
    newest = queuedControllers.back()->sequence;
  else if (runningController)
    newest = runningController->sequence;
  else if (!finishedSequences.empty())
    newest = finishedSequences.back();
  size_t first = 0;
  if (newest)
    for (size_t i = 0; i < decoded.size(); ++i)
      if (decoded[i]->sequence == *newest) {
        // Skips what is already known: with 8 as the newest, a decoded 7, 8, 9, 10 adds 9 and 10.
        // If the newest is not found, everything is added and the check below decides.
        first = i + 1;
        break;
      }
  for (size_t i = first; i < decoded.size(); ++i) queuedControllers.push_back(decoded[i]);

  // The finished, running and queued sequence numbers must follow each other without a gap.
  bool agree = true;
  if (!queuedControllers.empty()) {
    if (finishedSequences.size() >= 2) {
      bool consecutive = true;
      for (size_t i = 1; i < finishedSequences.size(); ++i)
        if (finishedSequences[i] != finishedSequences[i - 1] + 1) consecutive = false;
      // An unbroken history is cut to its last number, 4, 5, 6 to 6, which is enough to check what
      // follows.
      if (consecutive) finishedSequences.erase(finishedSequences.begin(), finishedSequences.end() - 1);
    }
    std::vector<uint32_t> all = finishedSequences;
    if (runningController) all.push_back(runningController->sequence);
    for (const auto& queued : queuedControllers) all.push_back(queued->sequence);
    for (size_t i = 1; i < all.size() && agree; ++i) agree = all[i] == all[i - 1] + 1;
  }
  if (agree) return true;
  // After a gap, such as 8 followed by 11, the decoded list replaces the queue; the running
  // controller is left as it is.
  queuedControllers.assign(decoded.begin(), decoded.end());
  return false;
}

void DskMultiplayerObj::ApplyDecodedParallel(DskDungeon* arena, std::map<uint8_t, ControllerRef>& decoded) {
  Vyr::StrongRef<DskMultiplayerObj> self(this);
  std::vector<ControllerRef> started, finished;
  for (auto& [type, controller] : decoded) {
    auto it = parallelControllers.find(type);
    if (it != parallelControllers.end()) {
      // A type known on both sides is swapped silently, with neither a start nor a finish.
      it->second = controller;
    } else {
      parallelControllers[type] = controller;
      started.push_back(controller);
      dirty = true;
    }
  }
  for (auto it = parallelControllers.begin(); it != parallelControllers.end();) {
    if (decoded.count(it->first)) {
      ++it;
      continue;
    }
    finished.push_back(it->second);
    it = parallelControllers.erase(it);
    dirty = true;
  }
  // Callbacks wait until the map matches the decoded set, since they may change it and no iterator
  // is in use any more.
  for (auto& controller : started) controller->NotifyStart(arena, this);
  for (auto& controller : finished) controller->NotifyFinish(arena, this);
}

// Reads the type byte against the hero's kinds. DecodeControllerList takes a null answer as a
// failed read.
DskMultiplayerObj::ControllerRef DskCharacterObj::DecodeController(Vyr::File* stream) {
  return DskObjControllerTypes::DecodeAction(DskObjControllerTypes::HERO, stream);
}
