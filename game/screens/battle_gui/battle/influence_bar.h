#pragma once
// The influences of one owner (a hero, or the battle as a whole) as a grid of influence widgets. The
// bar follows the influence events: a widget comes with its influence (flying in from where the
// influence came from), refreshes with it, flashes when it is used, keeps the group's order, and
// leaves 1.25 s after its influence has gone, so that its end animation can play.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "launcher/gui/widget_grid.h"

class DskInfluenceGroup;
class DskInfluenceInstanceBase;
class DskInfluenceWidget;

class DskInfluenceBar : public OrvWidgetGrid {
  VYR_DECLARE_CLASS(DskInfluenceBar)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr float kRemovalDelay = 1.25f;
  static constexpr float kFlightSpeed = 1200.0f;
  static constexpr const char* kUsedSound = "sound_emw\\card_notify.ogg";
  static constexpr const char* kSwooshSound = "sound_emw\\card_join_swoosh.ogg";
  static constexpr const char* kUsedEffect = "effects\\influence_use.vyr";
  static constexpr const char* kDefaultIconTexture = "textures\\dsk_gui.tex";

  struct PendingRemoval {
    Vyr::StrongRef<DskInfluenceWidget> widget;
    float time = 0;
  };

  explicit DskInfluenceBar(std::string name = "unnamed");
  ~DskInfluenceBar() override;

  // Influence changes, uses and group changes; anything else is ignored. Always 1.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;

  // The bar's own widget of that influence instance id, or null.
  DskInfluenceWidget* FindWidget(uint32_t id);
  // Spacing as a share of the cell size, applied after every re-layout while `apply` is set.
  void SetSpacingFactors(float x, float y, bool apply);

  const std::vector<PendingRemoval>& GetPendingRemovals() const { return pendingRemovals_; }
  bool HasOrderSource() const { return orderSource_.Get() != nullptr; }

 private:
  void ProcessInstanceChanged(Vyr::VyrEvent* event);
  void ProcessInstanceUsed(Vyr::VyrEvent* event);
  void ProcessGroupChanged(Vyr::VyrEvent* event);
  void RefreshWidget(DskInfluenceWidget* widget, DskInfluenceInstanceBase* influence);
  DskInfluenceWidget* AddWidget(DskInfluenceInstanceBase* influence);
  void StartFlyIn(DskInfluenceWidget* widget, DskInfluenceInstanceBase* influence);
  void MarkRemovals(const std::vector<uint32_t>& ids, DskInfluenceGroup* group);
  void UpdateRemovals(float dt);
  void SyncOrder();
  void ApplySpacing();
  std::vector<DskInfluenceWidget*> InfluenceWidgets();

  std::vector<PendingRemoval> pendingRemovals_;
  Vyr::Point2D<float> spacingFactors_{0, 0};
  bool spacingOn_ = false;
  Vyr::WeakRef orderSource_;
};
