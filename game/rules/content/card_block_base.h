#pragma once
// One step of a card's program. Blocks are shared by every copy of their card and keep no state of
// a play: what a play computes lives in the parameter block the context points to.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "game/rules/content/card_context.h"
#include "game/rules/content/resource_class.h"

class DskMultiplayerObj;

// Whom a block acts on: its "Receivers" property.
enum DskCardReceivers : uint8_t {
  RECEIVERS_SELF = 0,
  RECEIVERS_TARGETS = 1,
  RECEIVERS_EVERYONE = 2,
  RECEIVERS_CHARACTERS = 3,
  RECEIVERS_OTHER_CHARACTERS = 4,
  RECEIVERS_MONSTERS = 5,
  RECEIVERS_UNTARGETED_MONSTERS = 6,
};

class DskCardBlockBase : public Vyr::DynGroupHelper<Vyr::Object>, public IDskResourceClass, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskCardBlockBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using EffectOrigin = std::optional<Vyr::Point2D<float>>;

  explicit DskCardBlockBase(std::string name);
  ~DskCardBlockBase() override;

  // Checks and prepares the block for the context; false refuses the play.
  virtual bool Prepare(DskCardContext context, uint32_t prepareFlags);
  // Performs the block; with an origin, effects start there instead of at the playing figure.
  virtual void Execute(DskCardContext context, EffectOrigin effectOrigin);
  // Reports configuration problems in the log; play does not ask it.
  virtual bool Validate();

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // A dropped particle effect becomes a particle action effect that names it.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;

  // The figures a receivers kind names, in order. A map entry whose figure is gone gives a null
  // entry, as does Self without a figure; callers skip them. An unknown kind gives none.
  static std::vector<DskMultiplayerObj*> GetReceivers(const DskCardContext& context, uint8_t receivers);

  // Takes the counter's value as its id, advances the counter and numbers its child blocks
  // depth-first, groups in index order.
  void AssignIds(int32_t& counter);
  // This block or the first of its descendants, in numbering order, whose id is `id`.
  DskCardBlockBase* FindById(int32_t id);
  // The card blocks among the group's members, in order; none for a group the block lacks.
  std::vector<DskCardBlockBase*> ChildBlocks(Vyr::VyrGroup group);

  int32_t GetId() const { return id_; }

  // The value this block's prepare step cached under its id. Without one, a warning says that
  // execute recomputes it from the channels as they are now.
  std::optional<int16_t> GetCachedValue(const DskCardContext& context) const;

  // The action-effect kind that holds a dropped particle effect, and its property naming the file.
  static constexpr const char* kParticleEffectKind = "DskActionFXParticle";
  static constexpr const char* kParticlePathProperty = "Particle Path";

  // Prepare flag: the preview pass of the targeting display.
  static constexpr uint32_t kPreview = 1;

 private:
  int32_t id_ = 0;
};
