#pragma once
// The details panel of the co-op character select screen: the shared panel in the co-op layout.
#include <string>

#include "engine/core/ref_obj.h"
#include "game/screens/characters/character_details_base_frame.h"

namespace Vyr {
class GUISpriteWidget;
}  // namespace Vyr
class DskCharacterInstanceBase;

class DskCharacterDetailsMultiFrame : public DskCharacterDetailsBaseFrame {
  VYR_DECLARE_CLASS(DskCharacterDetailsMultiFrame)
 public:
  static constexpr const char* kFile = "frames\\char_sel_scrn_mlt\\rght_wnd_mlt.proto_frm";

  explicit DskCharacterDetailsMultiFrame(std::string name = "unnamed");
  ~DskCharacterDetailsMultiFrame() override;

  void ReloadFrame() override;
  void BindWidgets() override;
  void SetAvatar(DskCharacterInstanceBase* hero) override;

  Vyr::GUISpriteWidget* GetAvatar() const { return avatar_.Get(); }

 private:
  Vyr::StrongRef<Vyr::GUISpriteWidget> avatar_;
};
