/*
 * Turns one-byte type ids into live object controllers, and carries a controller's observers
 * between co-op peers as names and ids. Decoding goes from id to class name, from name to
 * registered class, and from there to a new instance that reads its own fields from the same
 * stream. The tables hold names, so the class lookup happens at each decode. Observers travel as
 * two lists, monster actions and then card blocks, and one Fields description per struct serves
 * both writing and reading, which keeps the two directions in the same order.
 */
#include "game/rules/board/controller_sync.h"

#include <iterator>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "engine/core/object.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/dungeon_obj_controller.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_block_base.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"

namespace DskObjControllerTypes {
namespace {

// The index is the type id on the wire and has to agree with TypeId in DskCharacterObjController:
// id 3 is TYPE_HP and picks "DskCharacterHPController". Moving an entry changes what a peer's byte
// means. The null at 0 keeps the ids starting at 1.
constexpr const char* kHeroClasses[] = {
    nullptr,
    "DskCharacterAppearController",
    "DskCharacterHitController",
    "DskCharacterHPController",
    "DskCharacterMaxHPController",
    "DskCharacterManaController",
    "DskCharacterBlockController",
    "DskCharacterMaxBlockController",
    "DskCharacterDeathController",
    "DskCharacterMeleeAttackController",
};
// Indexed by type id like the hero table, with its last entry at 20. New names belong at the end,
// so that the ids already in use keep their classes.
constexpr const char* kMonsterClasses[] = {
    nullptr,
    "DskMonsterAttackController",
    "DskMonsterWalkController",
    "DskMonsterJumpController",
    "DskMonsterTeleportController",
    "DskMonsterHitController",
    "DskMonsterHPController",
    "DskMonsterMaxHPController",
    "DskMonsterStrengthController",
    "DskMonsterBlockController",
    "DskMonsterFreezeController",
    "DskMonsterStunController",
    "DskMonsterPushStunController",
    "DskMonsterEscapeController",
    "DskMonsterAppearController",
    "DskMonsterChooseIntentController",
    "DskMonsterDeathController",
    "DskMonsterWaitController",
    "DskMonsterSparkSummonController",
    "DskMonsterInfluenceController",
    "DskMonsterDevourController",
};

}  // namespace

const char* GetClassName(Table table, uint8_t id) {
  // The size test comes before the indexing, as the id may be any byte. The hero table has 10
  // entries, so id 9 is the last listed and id 10 gives null.
  if (table == HERO) return id < std::size(kHeroClasses) ? kHeroClasses[id] : nullptr;
  return id < std::size(kMonsterClasses) ? kMonsterClasses[id] : nullptr;
}

Vyr::Class* GetClass(Table table, uint8_t id) {
  const char* name = GetClassName(table, id);
  return name ? Vyr::Class::FindClass(name) : nullptr;
}

Vyr::Class* GetBaseClass(Table table) {
  return table == HERO ? DskCharacterObjController::StaticClass() : DskMonsterObjController::StaticClass();
}

Vyr::StrongRef<DskDungeonObjController> DecodeAction(Table table, Vyr::File* stream) {
  uint8_t id = 0;
  // A stream that ends here and a type of 0 both give null without a log line; an unlisted id is
  // logged below.
  if (stream->Read(&id, 1) != 1 || id == 0) return {};
  const char* base = table == HERO ? "DskCharacterObjController" : "DskMonsterObjController";
  if (!GetClassName(table, id)) {
    Vyr::Log(Vyr::LOG_ERROR, "%s::DecodeAction -> Type %d not found in mapping", base, static_cast<int>(id));
    return {};
  }
  // Only a class of the table's kind is ever made from a peer's byte.
  Vyr::Class* cls = GetClass(table, id);
  // The abstract test comes before CreateRefInstance, and the kind test keeps a class registered
  // under a listed name but derived from something else from being created.
  if (!cls || cls->IsAbstract() || !cls->IsKindOf(GetBaseClass(table))) return {};
  Vyr::RefObj* made = cls->CreateRefInstance();
  // Holds the new instance by its root type before the cast, so that it is let go on return even
  // when the cast gives null.
  Vyr::StrongRef<Vyr::RefObj> held(made);
  Vyr::StrongRef<DskDungeonObjController> controller(Vyr::Cast<DskDungeonObjController>(made));
  // The instance has to report the id it was made for before it may read, since Decode takes the
  // fields in that class's own layout.
  if (!controller || controller->GetTypeId() != id || !controller->Decode(stream)) return {};
  return controller;
}

}  // namespace DskObjControllerTypes

namespace DskObjControllerSync {
namespace {

struct NamedObserver {
  std::string className;
  uint32_t id = 0;

  // The order here is the order on the wire: name, then id.
  template <class S>
  bool Fields(S& s) {
    return s(className, id);
  }
};

// The monster actions, then the card blocks, each as a count and its entries.
struct ObserverLists {
  std::vector<NamedObserver> actions, blocks;

  template <class S>
  bool Fields(S& s) {
    return s(actions, blocks);
  }
};

// Tells which old entries a decode replaces. It has to accept the same kinds that EncodeObservers
// writes; a kind sent but not listed here would pile up with each decode.
bool IsSentKind(Vyr::RefObj* observer) {
  return Vyr::Cast<DskMonsterActionBase>(observer) || Vyr::Cast<DskCardBlockBase>(observer);
}

}  // namespace

void EncodeObservers(Vyr::File* stream, const std::vector<Vyr::WeakRef>& observers) {
  ObserverLists lists;
  auto& [actions, blocks] = lists;
  for (const Vyr::WeakRef& ref : observers) {
    // Entries whose observer is gone are passed over without a log line.
    auto* observer = ref.GetAs<Vyr::Object>();
    if (!observer) continue;
    if (auto* action = Vyr::Cast<DskMonsterActionBase>(observer)) {
      // The id is looked up inside one monster class at the far end, so an action without such a
      // parent has no name to travel under.
      auto* owner = Vyr::Cast<DskMonsterClass>(action->FindParent(nullptr, DskMonsterClass::StaticClass(), true));
      if (owner)
        actions.push_back({owner->GetName(), static_cast<uint32_t>(action->GetId())});
      else
        Vyr::Log(Vyr::LOG_WARNING, "Cannot encode observer %s - it doesn't belong to any monster class",
                 action->GetName().c_str());
    } else if (auto* block = Vyr::Cast<DskCardBlockBase>(observer)) {
      auto* owner = Vyr::Cast<DskCardClass>(block->FindParent(nullptr, DskCardClass::StaticClass(), true));
      if (owner)
        blocks.push_back({owner->GetName(), static_cast<uint32_t>(block->GetId())});
      else
        Vyr::Log(Vyr::LOG_WARNING, "Cannot encode observer %s - it doesn't belong to any card",
                 block->GetName().c_str());
    } else {
      Vyr::Log(Vyr::LOG_WARNING, "Cannot encode observer %s of type %s", observer->GetName().c_str(),
               observer->GetClass()->GetName().c_str());
    }
  }
  // Runs with empty lists too, because the reader expects both lists in every stream.
  Vyr::WriteFields(stream, lists);
}

bool DecodeObservers(Vyr::File* stream, std::vector<Vyr::WeakRef>& observers) {
  // Both lists are read whole before the observer list changes.
  ObserverLists lists;
  if (!Vyr::ReadFields(stream, lists)) return false;
  const auto& [actions, blocks] = lists;

  // The new list is built aside in a fixed order: the local observers of other kinds, then the
  // actions, then the blocks. The earlier order between kinds is not kept.
  std::vector<Vyr::WeakRef> kept;
  for (const Vyr::WeakRef& ref : observers)
    if (Vyr::RefObj* observer = ref.Get(); observer && !IsSentKind(observer)) kept.push_back(ref);

  // Names only feed lookups in this machine's own managers.
  DskMonsterManager* monsters = DskMonsterManager::Instance();
  for (const NamedObserver& entry : actions) {
    DskMonsterClass* monsterClass = monsters ? monsters->FindByName(entry.className.c_str()) : nullptr;
    if (!monsterClass) {
      Vyr::Log(Vyr::LOG_ERROR, "Cannot decode observer - monster class %s not found", entry.className.c_str());
      continue;
    }
    // The id was written as unsigned; casting it back restores the signed value, so a negative id
    // survives the trip.
    DskMonsterBlockBase* action = monsterClass->FindAction(static_cast<int32_t>(entry.id));
    if (!action)
      Vyr::Log(Vyr::LOG_ERROR, "Cannot decode observer - monster action %d not found (%s)",
               static_cast<int>(entry.id), entry.className.c_str());
    kept.emplace_back(action);
  }
  DskCardManager* cards = DskCardManager::Instance();
  for (const NamedObserver& entry : blocks) {
    DskCardClass* cardClass = cards ? cards->FindCardClass(entry.className.c_str()) : nullptr;
    if (!cardClass) {
      Vyr::Log(Vyr::LOG_ERROR, "Cannot decode observer - card class %s not found", entry.className.c_str());
      continue;
    }
    DskCardBlockBase* block = cardClass->FindBlock(static_cast<int32_t>(entry.id));
    if (!block)
      Vyr::Log(Vyr::LOG_ERROR, "Cannot decode observer - card block %d not found (%s)", static_cast<int>(entry.id),
               entry.className.c_str());
    kept.emplace_back(block);
  }
  // The one place where the caller's list changes, after the last step that can return false.
  observers.swap(kept);
  return true;
}

}  // namespace DskObjControllerSync
