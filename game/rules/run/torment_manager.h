#pragma once
// The list of every torment class of the game.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/singleton.h"
#include "engine/render/sprite_info.h"
#include "game/rules/run/torment_class.h"

class DskTormentClass;

class DskTormentManager : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::SingletonEx<DskTormentManager> {
  VYR_DECLARE_CLASS(DskTormentManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { REGULAR = 0, SPECIAL = 1 };
  static constexpr const char* kRegularFolder = "torments";
  static constexpr const char* kSpecialFolder = "special_torments";

  explicit DskTormentManager(std::string name);
  ~DskTormentManager() override;

  // The first regular class of that exact name, then (unless regularOnly) the first special one.
  DskTormentClass* FindTormentClass(const std::string& name, bool regularOnly) const;
  // Every combination of the candidates whose points sum exactly to the target, depth first over
  // the candidates sorted by points; a candidate listed k times may appear k times.
  static std::vector<std::vector<DskTormentClass*>> FindTormentCombinations(uint16_t target,
                                                                            std::vector<DskTormentClass*> candidates);
  // The sum of the regular classes' points.
  uint16_t GetTotalTormentPoints() const;
  // The smaller of the manager's total points and the highest won level plus one: the most torment a
  // hero may be made with (0 without a manager).
  static int32_t GetPointsCap();

  // Each insertion and removal rebuilds the icon table.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  // A changed torment class rebuilds the icon table.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // One entry per class whose icon loads, regular then special, in group order; the rest of the
  // table stays empty.
  void RebuildSpriteTable();
  Vyr::SpriteInfoArray* GetSpriteTable() const { return sprites_.Get(); }
  // The inline-icon code of the class's entry in the icon table; empty when it has none.
  std::string GetIconCode(const DskTormentClass* tormentClass) const;

  // Both groups from their folders, then the icon table.
  void ReloadAll();
  bool SaveAll();

  Vyr::StdVectorDynGroup<DskTormentClass, 0>& Regular() { return regular_; }
  Vyr::StdVectorDynGroup<DskTormentClass, 0>& Special() { return special_; }

 private:
  // Both groups' classes whose icon loads, in table order.
  std::vector<DskTormentClass*> ClassesWithIcons() const;

  Vyr::StdVectorDynGroup<DskTormentClass, 0> regular_;
  Vyr::StdVectorDynGroup<DskTormentClass, 0> special_;
  Vyr::StrongRef<Vyr::SpriteInfoArray> sprites_;
};
