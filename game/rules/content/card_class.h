#pragma once
// The definition of one card: kind, rarity, targeting, the eight channel values, art and texts, the
// four block lists that are its program and the cards it can be upgraded into.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/card_context.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/card_upgrade_config.h"
#include "game/rules/content/resource_class.h"

class DskCardClass : public Vyr::DynGroupHelper<Vyr::Object>, public IDskResourceClass, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskCardClass)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  // The block lists, by list index, then the upgrade list.
  enum Group : Vyr::VyrGroup { ON_PLAY = 0, ON_DRAW = 1, ON_DISCARD = 2, ON_EXHAUST = 3, UPGRADES = 4 };
  enum Type : uint8_t { TYPE_ATTACK = 0, TYPE_SKILL = 1, TYPE_INFLUENCE = 2, TYPE_STATUS = 3 };
  static constexpr uint8_t kRaritySummoned = 4;

  explicit DskCardClass(std::string name);
  ~DskCardClass() override;

  // Renames the class and makes the new name its text prefix.
  void SetName(std::string name) override;
  // A card class inserted here is not linked: an upgrade config designating it goes to "Upgrades".
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  // The copy's upgrades lead to the same card classes as this class's, at once.
  Vyr::Object* Duplicate(const std::string& newName) override;

  bool HasTag(const char* tag) const;

  // Runs the prepare steps of one list; false as soon as a block refuses. With the preview flag, a
  // list that all blocks accept is prepared a second time from the parameter block as it was before
  // the first pass (unless the card is webbed).
  bool PrepareCardBlocks(int list, const DskCardContext& context, uint32_t prepareFlags);
  // Runs every block of one list, each with its own copy of the context and the origin.
  void ExecuteCardBlocks(int list, const DskCardContext& context, DskCardBlockBase::EffectOrigin effectOrigin);

  // The card of each upgrade config, in list order; null for a config without a live card.
  std::vector<DskCardClass*> GetUpgrades();
  // The upgrades without null entries and without classes whose weight is 0 or below.
  std::vector<DskCardClass*> GetAvailableUpgrades();

  std::string GetTitle() const;
  // The description with the placeholders \1 to \9 filled from the nine values; outside combat a
  // hidden channel shows "X".
  std::string GetDescription(const int16_t (&values)[DskCardParams::kValueCount], bool outsideCombat) const;
  std::string GetTypeLabel() const;
  // The "Class" of the card group holding this class, or empty.
  std::string GetGroupClass() const;

  // Numbers every block of the four lists 1 to N, depth-first, list after list.
  void NumberBlocks();
  DskCardBlockBase* FindBlock(int32_t number);

  int32_t GetSpriteId() const { return static_cast<int32_t>(spriteId_); }
  void SetSpriteId(uint32_t id) { spriteId_ = id; }
  const std::string& GetTextureOverride() const { return textureOverride_; }
  void SetTextureOverride(const std::string& texture) { textureOverride_ = texture; }
  Vyr::Point2D<float> GetSpriteOffset() const { return spriteOffset_; }
  void SetSpriteOffset(const Vyr::Point2D<float>& offset) { spriteOffset_ = offset; }

  Vyr::StdListDynGroup<DskCardBlockBase>& Blocks(int list) { return blocks_[list]; }
  Vyr::StdListDynGroup<DskCardUpgradeConfig>& Upgrades() { return upgrades_; }

  // Key prefix of the card's texts.
  std::string utfPrefix;
  uint8_t type = TYPE_ATTACK;
  uint8_t rarity = 0;
  uint8_t targetType = 0;
  uint8_t targetConeWidth = 1;
  uint8_t targetConeLength = 0;
  uint8_t companionStyle = 0;
  uint32_t unlockExp = 0;
  uint8_t startingCards = 0;
  int32_t companionBaseScore = 0;
  // The eight channels and a ninth value standing where a copy keeps its instance id.
  int16_t values[DskCardParams::kValueCount] = {};
  // A class of weight 0 or below is never offered as an upgrade or a reward.
  float weight = 1.0f;
  int32_t iconTexture = 0;
  // Per value: the number is shown as "X" outside combat.
  bool hideOutsideCombat[DskCardParams::kValueCount] = {};
  std::set<std::string> tags;
  // Kept in the record; nothing reads them.
  std::set<std::string> reservedTags;
  bool reservedFlag = true;
  std::string reservedText;

 private:
  std::string textureOverride_;
  uint32_t spriteId_ = 1;
  Vyr::Point2D<float> spriteOffset_;
  bool serializing_ = false;
  Vyr::StdListDynGroup<DskCardBlockBase> blocks_[4];
  Vyr::StdListDynGroup<DskCardUpgradeConfig> upgrades_;
};

// The axis-aligned box of a card element's rectangle grown by its scale about its centre and moved
// by its offset. The angle does not enter the box.
struct DskCardElementBox {
  float minX, minY, maxX, maxY;
  bool operator==(const DskCardElementBox&) const = default;
};
DskCardElementBox CardElementBounds(float angle, float left, float top, float right, float bottom, float dx, float dy,
                                    float sx, float sy);

// The colour of a card element kind, 0 to 16, as ARGB.
uint32_t CardElementColor(int index);
