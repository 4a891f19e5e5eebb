#pragma once
// One copy of a card: in a deck, a battle pile, on a screen or made by an effect. It binds to its
// card class and carries its own parameter block.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "game/rules/content/card_params.h"

class DskCardClass;

class DskCardInstance : public Vyr::Object {
  VYR_DECLARE_CLASS(DskCardInstance)
 public:
  // An unbound copy named `name` (as a rule its card class's name) with a fresh parameter block.
  explicit DskCardInstance(std::string name);
  ~DskCardInstance() override;

  // Binds the copy: the class, the outside-combat flag, the eight channels (a cost of 0 or below is
  // stored as 0) and the instance id. The maps, hand position, webbed and marked flags stay.
  void Init(DskCardClass* cardClass, uint16_t instanceId, bool outsideCombat);

  // Null until bound, and again once the class is gone.
  DskCardClass* GetCardClass() const;
  DskCardParams& Params() { return *params_; }
  const DskCardParams& Params() const { return *params_; }
  uint16_t GetInstanceId() const { return static_cast<uint16_t>(params_->values[8]); }

 private:
  Vyr::WeakRef cardClass_;
  std::unique_ptr<DskCardParams> params_;
};
