#pragma once
// A sheet of paper behind its child widgets: a soft shadow, a plain or image background, an inner
// ornament, a paper grain multiplied over the sheet, a torn border and corner ornaments. The
// children below the grain are group 0, those above it group 1.
#include <cstdint>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class File;
class IGUIDrawer;
class Texture;
}  // namespace Vyr
class EmwGUIDrawerBase;

class DskPaperWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskPaperWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 2;
  static constexpr const char* kOrnamentTexture = "textures\\gui_emw.tex";
  static constexpr const char* kTreatmentTexture = "textures\\paper_treat.tex";
  enum Group : Vyr::VyrGroup { BELOW_TREATMENT = 0, ABOVE_TREATMENT = 1 };
  enum ImageMode : uint8_t { IMAGE_STRETCH = 0, IMAGE_TILE = 1 };

  explicit DskPaperWidget(std::string name = "unnamed");
  ~DskPaperWidget() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  // The paper widget stored in the file, or null when there is no file or its root record is not a
  // paper widget (checked before any object is made). The caller receives one reference.
  static DskPaperWidget* LoadFromFile(Vyr::File* file);
  // The stored form of the background texture: a presence byte, then the texture's name. Reading a
  // present name takes the texture from the texture manager (through the packages) and replaces
  // the one held; an absent one keeps it.
  static bool SerializeBackgroundTexture(Vyr::ObjectSerializator* serializator, Vyr::Texture*& texture);
  // The fractional part of the name's MurmurHash3 divided by 978645.3125: stable per name, in [0, 1).
  static float StringHashFraction(const std::string& text);

  Vyr::Texture* GetImageTexture() const { return imageTexture_; }
  // Takes a reference on the new texture and releases the old one.
  void SetImageTexture(Vyr::Texture* texture);
  Vyr::Texture* GetTreatmentTexture() const { return treatmentTexture_; }
  Vyr::Texture* GetOrnamentTexture() const { return ornamentTexture_; }
  // The drawer of the primitives, or null when the current one is not a dungeon drawer.
  EmwGUIDrawerBase* GetPaperDrawer() const;

  Vyr::StdListDynGroup<Vyr::GUIWidget>& Below() { return below_; }
  Vyr::StdListDynGroup<Vyr::GUIWidget>& Above() { return above_; }

  uint8_t style = 0;
  Vyr::Color shadowColour{0xFFFFFFFFu};
  Vyr::Color innerColour{0xFFFFFFFFu};
  Vyr::Color outerColour{0xFF808080u};
  uint32_t imageSprite = 0;
  uint8_t imageMode = IMAGE_STRETCH;
  Vyr::Color imageFilterColour{0xFFFFFFFFu};
  Vyr::Color ornamentColour{0xFFC88C28u};
  uint8_t ornamentSize = 15;
  bool paperTreatment = true;
  uint8_t borderThickness = 15;
  Vyr::Color borderColour{0xFFC88C28u};
  uint8_t cornerDecoration = 0;

 private:
  // The style table: margins of the shadow, the image and grain, and the corners.
  float ShadowMargin() const;
  // Whether the background drawn after the shadow covers the sheet opaquely.
  bool HidesItsShadow() const;
  float ImageMargin() const;
  float CornerMargin() const;
  void DrawShadow(EmwGUIDrawerBase* drawer, const Vyr::GUIRect& r);
  void DrawPlainBackground(EmwGUIDrawerBase* drawer, const Vyr::GUIRect& r);
  void DrawBackgroundImage(EmwGUIDrawerBase* drawer, const Vyr::GUIRect& r);
  void DrawPaperTreatment(EmwGUIDrawerBase* drawer, const Vyr::GUIRect& r);
  void DrawBorder(EmwGUIDrawerBase* drawer, const Vyr::GUIRect& r);
  void DrawCorners(const Vyr::GUIRect& r);
  void DrawGroup(Vyr::StdListDynGroup<Vyr::GUIWidget>& group, Vyr::VyrTime dt, const Vyr::GUIRect& r, int param);
  int UpdateGroup(Vyr::StdListDynGroup<Vyr::GUIWidget>& group, Vyr::VyrTime dt, Vyr::Point3D<float> at);

  Vyr::StrongRef<Vyr::IGUIDrawer> drawer_;
  Vyr::Texture* ornamentTexture_ = nullptr;   // one reference
  Vyr::Texture* treatmentTexture_ = nullptr;  // one reference
  Vyr::Texture* imageTexture_ = nullptr;      // one reference
  Vyr::StdListDynGroup<Vyr::GUIWidget> below_;
  Vyr::StdListDynGroup<Vyr::GUIWidget> above_;
};

// The paper widget at `path` below `root`, or a detached placeholder named after the path's last name;
// the miss is logged. The caller owns the returned reference.
DskPaperWidget* GetWidgetOrCreatePaper(Vyr::Object* root, const std::string& path);
