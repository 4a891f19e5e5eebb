#pragma once
// The sample torments, one for each kind of torment modifier, and the sample endless modifiers that
// apply some of them, with their texts. Each family of modifiers adds its own torments.
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"

class DskEndlessManager;
class DskTormentClass;
class DskTormentManager;

namespace Vyr::Content {

struct DskTormentSample {
  StrongRef<DskTormentManager> torments;
  StrongRef<DskEndlessManager> endless;
  // String id and English text.
  std::vector<std::pair<std::string, std::string>> texts;
};

// A regular torment class named `name` (its texts' prefix too), with its name and description texts.
DskTormentClass* AddSampleTorment(DskTormentSample& sample, const std::string& name, const std::string& title,
                                  const std::string& description, uint16_t points);

// The families of sample torments.
// The torments that act once, when taken: a parameter change and given cards.
void AddDskPickupTorments(DskTormentSample& sample);
// The monster torments: more health, more strength past the twelfth floor, stun and freeze immunity.
void AddDskMonsterTorments(DskTormentSample& sample);
// The torments of the battle-start, location and extra-boss modifiers.
void AddDskModifierTorments(DskTormentSample& sample);
// The sample endless modifiers: a permanent one applying "torment_exhaust_cards", an exclusive one
// applying "torment_limit_block" and a drafted one applying "torment_out_of_stock", looked up by
// name among the torments made before.
inline constexpr const char* kSampleEndlessExhaust = "endless_exhaust_cards";
inline constexpr const char* kSampleEndlessLimitBlock = "endless_limit_block";
// Drafted on the ordinary draft floors, applying "torment_out_of_stock".
inline constexpr const char* kSampleEndlessOutOfStock = "endless_out_of_stock";
void AddDskEndlessTorments(DskTormentSample& sample);

// The torments and endless modifiers, each family's in turn. The managers are the published ones
// while the sample lives.
DskTormentSample BuildDskTormentSample();
std::string DskTormentTexts();
// Writes both managers through their "Save All" below the working folder.
bool SaveDskTormentContent(std::string& error);

}  // namespace Vyr::Content
