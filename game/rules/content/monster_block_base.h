#pragma once
// The blocks a monster class describes its behaviour with: intents (actions, which may chain or hold
// further actions), passive features and the actions run when the monster is damaged. Every block
// has a number unique within its monster class and a range of the monster's sequence counters.
// Concrete actions and features, and how the battle runs them, live with the monsters.
#include <cstdint>
#include <string>

#include "engine/core/interfaces.h"
#include "engine/core/property.h"
#include "game/rules/content/resource_class.h"

class DskMonsterBlockBase : public Vyr::Object, public IDskResourceClass, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskMonsterBlockBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskMonsterBlockBase(std::string name);
  ~DskMonsterBlockBase() override;

  // A block without child groups of its own takes nothing: the owning monster class renumbers, and
  // the framework sees VYR_GROUP_NONE or 0.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;

  // How many of the monster's sequence counters the block and its children use.
  virtual int32_t GetTotalSequenceCounters();
  // Takes the next id and the current counter index, then advances the index by the block's total;
  // answers that total. Blocks with children number them after themselves.
  virtual int32_t AssignIds(int32_t& idCounter, int32_t& indexCounter);
  // This block or one below it with that id; null in the base.
  virtual DskMonsterBlockBase* FindById(int32_t id);

  int32_t GetId() const { return id_; }
  int32_t GetFirstSequenceCounterIndex() const { return firstSequenceCounter_; }

 protected:
  // Asks the monster class above the block, if any, to number its blocks again.
  void RenumberOwningClass();
  void SetNumbers(int32_t id, int32_t firstIndex) {
    id_ = id;
    firstSequenceCounter_ = firstIndex;
  }

 private:
  int32_t id_ = 0;
  int32_t firstSequenceCounter_ = 0;
};

class DskMonsterObj;
class DskMonsterObj;

// One monster's numbers as the battle predicts them for the coming monster turn.
struct DskMonsterPrediction {
  DskMonsterObj* monster = nullptr;
  int32_t strength = 0;
  int32_t hitPoints = 0;
  int32_t maxHitPoints = 0;
  bool dead = false;
};

namespace DskMonsterBlockBaseShared {

constexpr uint32_t kReadOnly = Vyr::ValueProperty::FLAG_READ_ONLY;

}  // namespace DskMonsterBlockBaseShared
