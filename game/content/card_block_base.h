#pragma once
// One step of a card's program. Blocks are shared by every copy of their card and keep no state of
// a play: what a play computes lives in the parameter block the context points to.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "game/content/card_context.h"
#include "game/content/resource_class.h"

class DskCardBlockBase : public Vyr::DynGroupHelper<Vyr::Object>, public IDskResourceClass, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskCardBlockBase)
 public:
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

  // Takes the counter's value as its id, advances the counter and numbers its child blocks
  // depth-first, groups in index order.
  void AssignIds(int32_t& counter);
  // This block or the first of its descendants, in numbering order, whose id is `id`.
  DskCardBlockBase* FindById(int32_t id);

  int32_t GetId() const { return id_; }

  // Prepare flag: the preview pass of the targeting display.
  static constexpr uint32_t kPreview = 1;

 private:
  int32_t id_ = 0;
};
