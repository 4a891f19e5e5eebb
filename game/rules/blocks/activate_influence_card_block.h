#pragma once
// Card block that sets off the hero's activatable influences.
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/content/card_block_base.h"

class DskInfluenceInstanceBase;

class DskActivateInfluenceCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskActivateInfluenceCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskActivateInfluenceCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Highlights the chosen influences in the preview.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList&) override {}

  // The hero's live, tagged, activatable influences in group order (reversed with position 1), at
  // most "Count" of them; a negative count takes none.
  std::vector<DskInfluenceInstanceBase*> SelectInfluences(const DskCardContext& context) const;

  std::string influenceTag = "contraption";
  uint8_t targetPosition = 0;
  int16_t count = 1;
  bool highlight = true;
};
