#pragma once
// Adventure locations visited between floors: the location class with its actions, and the
// manager that owns them.
#include <cstdint>
#include <optional>
#include <string>

#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "game/rules/content/list_manager.h"
#include "game/rules/run/location_action_type.h"

// One action of a location: its price, text stem and action type. The action type is never null; the
// action is named after the type's id, which is how other run code finds it.
class DskLocationAction : public Vyr::Object {
  VYR_DECLARE_CLASS(DskLocationAction)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  // Holds a NullAction until a type is set; the name stays as given.
  explicit DskLocationAction(std::string name);
  ~DskLocationAction() override;

  // A version byte 1, "Cost", "Utf id", "Action type"; another version fails. Reading sets the type.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  std::string GetTitleId() const { return "adventure_location_" + utfId + "_title"; }

  // A new object of the registered action type class `name` replaces the type, and the action takes
  // the type's id as its name. A name that is not a concrete action type class builds nothing of it:
  // a NullAction takes its place, with an error line.
  void SetActionType(const std::string& name);
  DskLocationActionType* GetActionType() const { return actionType_.Get(); }
  // The registered class name of the current type.
  const std::string& GetActionTypeName() const { return actionTypeName_; }

  int16_t cost = 0;
  std::string utfId;

 private:
  Vyr::StrongRef<DskLocationActionType> actionType_;
  std::string actionTypeName_;
};

class DskLocationClass : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(DskLocationClass)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { ACTIONS = 0 };

  explicit DskLocationClass(std::string name);
  ~DskLocationClass() override;

  // The actions as child records, then a version byte 1 and the fields; another version fails.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  std::string GetTextId() const { return "adventure_location_" + GetName(); }

  Vyr::StdVectorDynGroup<DskLocationAction, 0>& Actions() { return actions_; }

  uint32_t backSpriteEnabled = 1;
  uint32_t backSpriteDisabled = 2;
  // The hero class the location is reserved for; empty for every class.
  std::string className;
  uint32_t iconSpriteId = 1;
  uint32_t disabledMiniatureSpriteId = 1;
  uint32_t miniatureSpriteId = 1;
  std::string utfPrefix;

 private:
  Vyr::StdVectorDynGroup<DskLocationAction, 0> actions_;
};

class DskLocationManager : public DskListManager<DskLocationManager, DskLocationClass> {
  VYR_DECLARE_CLASS(DskLocationManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "locations";

  explicit DskLocationManager(std::string name) : DskListManager(std::move(name)) {}

  // The first location of that exact name in the published manager, or null.
  static DskLocationClass* FindByName(const std::string& name);

  Vyr::StdListDynGroup<DskLocationClass>& Locations() { return items_; }
};

// One action as offered on one visit: the per-visit price, surcharge, free and usable flags.
class DskLocationActionInstance : public Vyr::RefObj {
  VYR_DECLARE_CLASS(DskLocationActionInstance)
 public:
  DskLocationActionInstance();
  DskLocationActionInstance(DskLocationAction* locationAction, bool singlePlayerHero);
  ~DskLocationActionInstance() override;

  // 0 when free, otherwise price plus extra price, held to 0..32767.
  int16_t GetCurrentPrice() const;
  // "adventure_location_<utf id>_desc" (or "_alter_desc"), with "_single" appended for a hero alone
  // when the string table holds that variant.
  std::string GetDescriptionId() const;
  std::string GetAlternativeDescriptionId() const;
  // The hero's gemstones reach the price, or would with the HP a lancet artifact lets it pay.
  bool CanAfford(DskCharacterInstanceBase* hero) const;
  // Takes the price from the gemstones the hero had when the option was activated; what they lack
  // is paid in HP through a lancet of the hero's artifacts or, failing one, of the option's items.
  void PayPrice(DskCharacterInstanceBase* hero, const DskLocationItemList& items, int32_t gemstonesBefore) const;
  // The HP that paying with these gemstones would take, as `PayPrice` takes it: 0 when they reach the
  // price or nothing lets the hero pay the rest in HP.
  int32_t GetHpPrice(DskCharacterInstanceBase* hero, const DskLocationItemList& items, int32_t gemstones) const;

  Vyr::StrongRef<DskLocationAction> action;
  int32_t price = 0;
  int32_t extraPrice = 0;
  uint8_t free = 0;
  uint8_t usable = 1;
  uint8_t singlePlayer = 0;

 private:
  // The HP owed for the gemstones missing from the price, or none when no lancet pays for them.
  std::optional<int32_t> HpPayment(DskCharacterInstanceBase* hero, const DskLocationItemList& items,
                                   int32_t gemstones) const;
};

// One location as offered on one visit, with an action instance per action in the location's order.
class DskLocationClassInstance : public Vyr::RefObj {
  VYR_DECLARE_CLASS(DskLocationClassInstance)
 public:
  // Out of line: the hero class is only declared here.
  DskLocationClassInstance();
  DskLocationClassInstance(DskLocationClass* location, DskCharacterInstanceBase* locationOwner, bool singlePlayerHero);
  ~DskLocationClassInstance() override;

  std::vector<Vyr::StrongRef<DskLocationActionInstance>> actions;
  Vyr::StrongRef<DskLocationClass> locationClass;
  Vyr::StrongRef<DskCharacterInstanceBase> owner;
  uint8_t singlePlayer = 0;
  // Set by the location's column once its uses run out; its options are no longer refreshed.
  uint8_t closed = 0;
};
