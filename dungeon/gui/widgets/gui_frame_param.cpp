/*
 * Publishes the frame's look to the editor, finds the parameter widget for a caller and reads or
 * writes it as a versioned record. Serialize runs the same statements for loading and saving, so
 * their order is the record's layout. The background texture is a counted reference, and its
 * changes go through ReplaceTexture, from the setter, the loader and the destructor alike.
 */
#include "dungeon/gui/widgets/gui_frame_param.h"

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"

using namespace EmwDrawerParamsShared;

namespace {
using Vyr::GetSetMemberProp;
}  // namespace

VYR_CLASS(EmwGUIFrameParam, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(EmwGUIFrameParam)

void EmwGUIFrameParam::RegisterProperties(Vyr::CppClass* cls) {
  using P = EmwGUIFrameParam;
  AddInt(cls, "Frame style", &P::frameStyle);
  AddBool(cls, "Paper treatment", &P::paperTreatment);
  AddBool(cls, "Paper border", &P::paperBorder);
  AddCorners(cls, "Paper border corners", &P::paperBorderCorners);
  AddCorners(cls, "Basic decoration corners", &P::decorationCorners);
  AddBool(cls, "Corner decoration", &P::cornerDecoration);
  AddColour(cls, "Colors\\Inner background", &P::innerBackground);
  AddColour(cls, "Colors\\Outer background", &P::outerBackground);
  AddColour(cls, "Colors\\Decoration", &P::decorationColour);
  AddColour(cls, "Colors\\Title", &P::titleColour);
  cls->AddValueProperty(new GetSetMemberProp<P, int32_t>(
      "Custom background\\Sprite id", 0, [](P& p) { return p.GetBackgroundSprite(); },
      [](P& p, const int32_t& id) { p.SetBackgroundSprite(id); }));
  AddColour(cls, "Custom background\\Filter color", &P::backgroundFilter);
}

EmwGUIFrameParam::EmwGUIFrameParam(std::string name) : GUIWidget(name, {}, {}, 0, false) {}

// Replacing the texture with null gives back the one reference the widget holds.
EmwGUIFrameParam::~EmwGUIFrameParam() { ReplaceTexture(backgroundTexture_, nullptr); }

void EmwGUIFrameParam::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  ParamEditorColour(r, g, b, a);
}

EmwGUIFrameParam* EmwGUIFrameParam::Of(Vyr::GUIWidget* widget) {
  return FindParam<EmwGUIFrameParam>(widget, Vyr::VYR_GROUP_MULTIPLE);
}

void EmwGUIFrameParam::SetBackgroundTexture(Vyr::Texture* texture) { ReplaceTexture(backgroundTexture_, texture); }

void EmwGUIFrameParam::SetBackgroundSprite(int32_t id) {
  backgroundSprite_ = id;
  // The cast turns a negative id into a huge one, so one comparison covers both ends: -1 becomes
  // 4294967295 and falls back to 0. Without a texture there is no table to check against, and the
  // id stays as given.
  if (backgroundTexture_ && static_cast<uint32_t>(id) >= backgroundTexture_->GetSpriteCount()) backgroundSprite_ = 0;
}

int EmwGUIFrameParam::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  GUIWidget::UpdateWidget(dt, offset);
  return 1;
}

bool EmwGUIFrameParam::Serialize(Vyr::ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  // A load overwrites the version with the stored one. Older records pass, and one newer than
  // kRecordVersion is refused because its layout is unknown here.
  if (!s->SerializeBytes(&version, 1) || version > kRecordVersion) return false;
  if (!SerializeInt(s, frameStyle)) return false;
  for (uint32_t* colour : {&innerBackground, &outerBackground, &decorationColour, &titleColour})
    if (!SerializeWord(s, *colour)) return false;
  if (!SerializeFlag(s, paperTreatment) || !SerializeFlag(s, paperBorder) || !SerializeFlag(s, cornerDecoration))
    return false;
  bool hasBackground = backgroundTexture_ != nullptr;
  if (!SerializeFlag(s, hasBackground)) return false;
  // Sprite id and filter are stored only along with a texture; set without one, they are not
  // saved.
  if (hasBackground) {
    if (!SerializeInt(s, backgroundSprite_) || !SerializeWord(s, backgroundFilter)) return false;
    if (!SerializeTextureName(s, backgroundTexture_, [this](Vyr::Texture* t) { SetBackgroundTexture(t); }))
      return false;
  }
  // A version 1 record ends before this point and version 2 adds just the border corners. Corners
  // missing from the record keep the value the object already has.
  if (version > 1 && !SerializeByte(s, paperBorderCorners)) return false;
  if (version > 2 && !SerializeByte(s, decorationCorners)) return false;
  return true;
}
