/*
 * Keeps a set of action names that are to be out of stock at their next offer, stored as text in
 * the torment instance's state. Using an action first blocks one other usable option of that name
 * on the screen, and only without such an option is the name marked. When locations are altered
 * later, a mark blocks one matching action and is spent. Both hooks read the set, change it and
 * write it back, so the modifier object itself holds no marks.
 */
#include "game/rules/torments/restock_torment_modifier.h"

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_screen.h"
#include "game/rules/torments/torment_modifiers.h"

using namespace DskTormentModifiersShared;

VYR_CLASS(DskRestockTormentModifier, DskTormentModifier, IDskAlterLocations, IDskModifyLocationsAfterLocationUsed)
VYR_BUILDABLE_FROM_STREAMS(DskRestockTormentModifier)

std::set<std::string> DskRestockTormentModifier::ReadMarks(const DskTormentInstance& torment) {
  std::set<std::string> marks;
  auto found = torment.state.find(kStateKey);
  if (found == torment.state.end()) return marks;
  const std::string& text = found->second;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // The empty text written when nothing is marked marks no nameless action.
    if (!name.empty()) marks.insert(std::move(name));
    if (comma == std::string::npos) break;
    // "a,b" gives "a", then "b" from position 2. For "a," position 2 is the text's end, which
    // substr still accepts and answers with an empty name.
    start = comma + 1;
  }
  return marks;
}

// A name must hold no comma, or it would read back as two marks.
void DskRestockTormentModifier::WriteMarks(DskTormentInstance& torment, const std::set<std::string>& marks) {
  std::string text;
  for (const std::string& name : marks) {
    if (!text.empty()) text += ',';
    text += name;
  }
  torment.state[kStateKey] = text;
}

void DskRestockTormentModifier::AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase*,
                                               std::vector<DskLocationClassInstance*>& locations,
                                               Vyr::RandomEngine&) {
  if (!torment) return;
  std::set<std::string> marks = ReadMarks(*torment);
  ForEachOfferedAction(locations, [&](DskLocationActionInstance& action) {
    auto found = marks.find(ActionName(&action));
    if (found == marks.end()) return;
    action.usable = 0;
    // One mark pays for one action: a second offered action of the same name stays usable. Marks
    // that meet no offer are kept for a later one.
    marks.erase(found);
  });
  WriteMarks(*torment, marks);
}

void DskRestockTormentModifier::ModifyLocationsAfterLocationUsed(DskTormentInstance* torment,
                                                                 DskCharacterInstanceBase*,
                                                                 const std::vector<IDskLocationColumn*>& columns,
                                                                 IDskLocationOption* used) {
  if (!torment || !used) return;
  const std::string name = ActionName(used->GetAction());
  // An action without a name cannot be marked, as ReadMarks drops empty names.
  if (name.empty()) return;
  std::set<std::string> marks = ReadMarks(*torment);
  for (IDskLocationColumn* column : columns) {
    if (!column) continue;
    for (IDskLocationOption* button : column->GetOptions()) {
      DskLocationActionInstance* action = button->GetAction();
      if (button->GetState() == IDskLocationOption::STATE_USED || !action || !action->usable ||
          ActionName(action) != name)
        continue;
      action->usable = 0;
      WriteMarks(*torment, marks);
      // Only the first match in column order is blocked, and the name is not marked as well.
      return;
    }
  }
  marks.insert(name);
  WriteMarks(*torment, marks);
}
