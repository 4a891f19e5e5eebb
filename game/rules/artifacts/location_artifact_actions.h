#pragma once
// Location actions that give the hero artifacts: one random artifact taken or declined on a reward
// window, a choice of rarer ones, one for permanent HP, one traded for an owned artifact, and the
// fixed artifacts of AbsorbEnergy and Tinker.
#include <string>
#include <vector>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

// A type-weighted pick: types 1, 2 and 3 weigh 0.6, 0.3 and 0.1; a type without candidates leaves
// the table and the draw is made again. Null when no type has candidates.
DskArtifactClass* PickArtifactByType(const std::vector<DskArtifactClass*>& candidates, Vyr::RandomEngine& engine);

// Adds the artifact to the hero and reports it chosen.
void GiveArtifact(DskCharacterInstanceBase* hero, DskArtifactClass* artifact, const std::string& parameter);

class RandomArtifact : public DskLocationActionType {
  VYR_DECLARE_CLASS(RandomArtifact)
 public:
  explicit RandomArtifact(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return true; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return false; }
  // Declining on the reward window still uses the option up.
  bool PaysOnStart() const override { return true; }
  const char* GetId() const override { return "random_artifact_any_rarity"; }

  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen* screen) override;
};

class ChooseRareArtifact : public DskLocationActionType {
  VYR_DECLARE_CLASS(ChooseRareArtifact)
 public:
  static constexpr size_t kChoices = 3;
  explicit ChooseRareArtifact(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return true; }
  bool OffersCards() const override { return false; }
  // Set by the first Execute and kept: the offer has been seen from then on.
  bool RevealsItems() const override { return revealed_; }
  const char* GetId() const override { return "choose_rare_artifact"; }

  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen* screen) override;

 private:
  bool revealed_ = false;
};

class Ritual : public DskLocationActionType {
  VYR_DECLARE_CLASS(Ritual)
 public:
  static constexpr const char* kHpLossName = "Hp loss";
  explicit Ritual(std::string name) : DskLocationActionType(std::move(name)) {}

  // The permanent HP an artifact of that type costs: 2, 4 or 6 for types 1 to 3, else 0.
  static int32_t HpLoss(int32_t artifactType);

  bool OffersArtifacts() const override { return true; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return false; }
  const char* GetId() const override { return "ritual"; }

  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
};

class Learn : public DskLocationActionType {
  VYR_DECLARE_CLASS(Learn)
 public:
  struct Trade {
    DskArtifactClass* learned = nullptr;
    DskArtifactInstance* given = nullptr;
    bool Complete() const { return learned && given; }
  };
  explicit Learn(std::string name) : DskLocationActionType(std::move(name)) {}

  // A new artifact and the owned one it replaces; the new one is drawn first.
  static Trade ChooseTrade(DskLocationGenerationContext& context);

  bool OffersArtifacts() const override { return true; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "learn"; }

  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  void Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
};

// Gives one artifact named by the type, with a parameter text drawn from the items.
class AddArtifactBase : public DskLocationActionType {
  VYR_DECLARE_CLASS(AddArtifactBase)
 public:
  explicit AddArtifactBase(std::string name) : DskLocationActionType(std::move(name)) {}

  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override { return true; }
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;

  virtual std::string GetArtifactName() const = 0;
  virtual std::string GetArtifactParameter(const DskLocationItemList& items) const = 0;
};

class AbsorbEnergy : public AddArtifactBase {
  VYR_DECLARE_CLASS(AbsorbEnergy)
 public:
  explicit AbsorbEnergy(std::string name) : AddArtifactBase(std::move(name)) {}

  bool OffersArtifacts() const override { return true; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "absorb_energy"; }

  std::string GetArtifactName() const override { return "glowing_crystal_self"; }
  std::string GetArtifactParameter(const DskLocationItemList&) const override { return std::string(); }
};

class Tinker : public AddArtifactBase {
  VYR_DECLARE_CLASS(Tinker)
 public:
  explicit Tinker(std::string name) : AddArtifactBase(std::move(name)) {}

  // A skill card of the hero's pool, weighted by the floor's rarity weights and its own weight;
  // never one of rarity 3 or 4. Null when none qualifies.
  static DskCardClass* PickCardClass(DskLocationGenerationContext& context);

  bool OffersArtifacts() const override { return true; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "tinker"; }

  // One item: an object named after the picked card class (unnamed when none).
  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  // Only with a card drawn: a trinket made from no card gives nothing and fails at every battle start.
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  std::string GetArtifactName() const override { return "tinker"; }
  std::string GetArtifactParameter(const DskLocationItemList& items) const override;
};

}  // namespace DskLocationActions
