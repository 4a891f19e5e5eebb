/*
 * Binds a card copy to its class by a weak reference and copies the class's channel values, so
 * play changes the copy alone.
 */
#include "game/rules/content/card_instance.h"

#include <algorithm>

#include "game/rules/content/card_class.h"

VYR_CLASS(DskCardInstance, Vyr::Object)

DskCardInstance::DskCardInstance(std::string name) : Object(std::move(name)), params_(new DskCardParams) {}

DskCardInstance::~DskCardInstance() = default;

void DskCardInstance::Init(DskCardClass* cardClass, uint16_t instanceId, bool outsideCombat) {
  cardClass_ = cardClass;
  params_->outsideCombat = outsideCombat;
  std::copy(cardClass->values, cardClass->values + DskCardParams::kChannelCount, params_->values);
  int16_t& cost = params_->values[DskCardParams::kCostChannel];
  // The plain copy above bypasses WriteChannel, so the cost is clamped here.
  cost = std::max<int16_t>(cost, 0);
  // The signed slot holds an id of 40000 as -25536; GetInstanceId casts it back to 40000.
  params_->values[8] = static_cast<int16_t>(instanceId);
}

DskCardClass* DskCardInstance::GetCardClass() const { return cardClass_.GetAs<DskCardClass>(); }
