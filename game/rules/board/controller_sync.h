#pragma once
// How object controllers travel between co-op peers: the two tables that name a controller class by
// a one-byte type id, and the observers of a controller sent as names the peer resolves in its own
// content.
#include <cstdint>
#include <vector>

#include "engine/core/ref_obj.h"

namespace Vyr {
class Class;
class File;
}  // namespace Vyr
class DskDungeonObjController;

// The id tables: hero controllers (1 to 9) and monster controllers (1 to 20). They hold class names;
// a monster controller's class joins its table by registering under its name. Id 0 is no
// controller.
namespace DskObjControllerTypes {
enum Table : uint8_t { HERO = 0, MONSTER = 1 };
// The class name listed for the id, or null.
const char* GetClassName(Table table, uint8_t id);
// The registered class listed for the id, or null when the id is not listed or no class of that
// name is registered.
Vyr::Class* GetClass(Table table, uint8_t id);
// The base kind every class of the table must be.
Vyr::Class* GetBaseClass(Table table);
// Reads the type byte and creates the controller of that id, which then reads its fields. Null for
// type 0; null with "<base>::DecodeAction -> Type %d not found in mapping" for an unlisted id; null
// when the listed class is missing, is not of the table's base kind, makes no object or cannot read
// its fields.
Vyr::StrongRef<DskDungeonObjController> DecodeAction(Table table, Vyr::File* stream);
}  // namespace DskObjControllerTypes

namespace DskObjControllerSync {
// Writes the monster-action observers (monster class name, action id) and the card-block
// observers (card class name, block id); observers of other kinds are logged and left out.
void EncodeObservers(Vyr::File* stream, const std::vector<Vyr::WeakRef>& observers);
// Replaces the list's monster actions and card blocks (and its empty entries) by the peer's; an
// unknown class adds nothing, an unknown id adds an empty entry. False when the stream ends early
// or a count or a name is longer than the bytes left; then the list is as it was.
bool DecodeObservers(Vyr::File* stream, std::vector<Vyr::WeakRef>& observers);
}  // namespace DskObjControllerSync
