#include "dungeon/gui/widgets/drawer_params.h"

#include <cmath>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/text/font.h"

namespace {

using Vyr::Color;
using Vyr::GetSetMemberProp;
using Vyr::Point2D;

// The editor shows every drawer parameter in the launcher's parameter green.
void ParamEditorColour(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) { r = 0, g = 128, b = 0, a = 255; }

bool SerializeFlag(Vyr::ObjectSerializator* s, bool& flag) {
  uint8_t byte = flag ? 1 : 0;
  if (!s->SerializeBytes(&byte, 1)) return false;
  flag = byte != 0;
  return true;
}

bool SerializeByte(Vyr::ObjectSerializator* s, uint8_t& byte) { return s->SerializeBytes(&byte, 1); }

bool SerializeWord(Vyr::ObjectSerializator* s, uint32_t& word) { return s->Serialize32(&word, 1); }

bool SerializeInt(Vyr::ObjectSerializator* s, int32_t& value) {
  uint32_t word = static_cast<uint32_t>(value);
  if (!s->Serialize32(&word, 1)) return false;
  value = static_cast<int32_t>(word);
  return true;
}

// The texture a record names, loaded through the texture manager (and so only from the mounted
// packages and content folders); null when it cannot be found, rather than the stand-in.
Vyr::Texture* TextureNamed(const std::string& name) {
  Vyr::Texture* texture = Vyr::TextureManager::Get()->GetTexture(name, false);
  return texture == Vyr::Texture::GetNullTexture() ? nullptr : texture;
}

// Writes the texture's name, or reads one and hands the loaded texture (or null) to `set`.
template <class Set>
bool SerializeTextureName(Vyr::ObjectSerializator* s, Vyr::Texture* texture, Set set) {
  std::string name = texture ? texture->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) set(TextureNamed(name));
  return true;
}

void ReplaceTexture(Vyr::Texture*& slot, Vyr::Texture* texture) {
  if (texture) texture->AddRef();
  if (slot) slot->Release();
  slot = texture;
}

template <class C>
void AddColour(Vyr::CppClass* cls, const char* name, uint32_t C::*member) {
  cls->AddValueProperty(new GetSetMemberProp<C, Color>(
      name, 0, [member](C& c) { return Color(c.*member); }, [member](C& c, const Color& v) { c.*member = v.argb; }));
}

template <class C>
void AddBool(Vyr::CppClass* cls, const char* name, bool C::*member) {
  Vyr::AddMemberField(cls, name, member);
}

template <class C>
void AddInt(Vyr::CppClass* cls, const char* name, int32_t C::*member) {
  Vyr::AddMemberField(cls, name, member);
}

// One bit of a corner byte shown as its own flag.
template <class C>
void AddCornerBit(Vyr::CppClass* cls, const std::string& name, uint8_t C::*member, uint8_t bit) {
  cls->AddValueProperty(new GetSetMemberProp<C, bool>(
      name, 0, [member, bit](C& c) { return (c.*member & bit) != 0; },
      [member, bit](C& c, const bool& on) {
        c.*member = static_cast<uint8_t>(on ? (c.*member | bit) : (c.*member & ~bit));
      }));
}

template <class C>
void AddCorners(Vyr::CppClass* cls, const std::string& group, uint8_t C::*member) {
  AddCornerBit(cls, group + "\\top left", member, EMW_CORNER_TOP_LEFT);
  AddCornerBit(cls, group + "\\top right", member, EMW_CORNER_TOP_RIGHT);
  AddCornerBit(cls, group + "\\bottom right", member, EMW_CORNER_BOTTOM_RIGHT);
  AddCornerBit(cls, group + "\\bottom left", member, EMW_CORNER_BOTTOM_LEFT);
}

template <class P>
P* FindParam(Vyr::GUIWidget* widget, Vyr::VyrGroup group) {
  return widget ? Vyr::Cast<P>(widget->FindObject(nullptr, P::StaticClass(), group)) : nullptr;
}

// ---- button parameter

void AddButtonPicture(Vyr::CppClass* cls, const std::string& group) {
  using P = EmwGUIButtonParam;
  cls->AddValueProperty(new Vyr::GetSetPointerProp<P, Vyr::Texture>(
      group + "\\Texture", 0, Vyr::Texture::StaticClass(), [](P& p) { return p.GetTexture(); },
      [](P& p, Vyr::Texture* t) { p.SetTexture(t); }));
  cls->AddValueProperty(new GetSetMemberProp<P, int32_t>(
      group + "\\Sprite id", 0, [](P& p) { return p.GetSpriteId(); },
      [](P& p, const int32_t& id) { p.SetSpriteId(id); }));
  cls->AddValueProperty(new GetSetMemberProp<P, Point2D<float>>(
      group + "\\Sprite scale", 0, [](P& p) { return p.GetSpriteScale(); },
      [](P& p, const Point2D<float>& scale) { p.SetSpriteScale(scale); }));
  AddColour(cls, (group + "\\Filter color").c_str(), &P::filterColour);
}

}  // namespace

void EmwGUIButtonParam::RegisterProperties(Vyr::CppClass* cls) {
  using P = EmwGUIButtonParam;
  AddInt(cls, "Button type", &P::buttonType);
  AddBool(cls, "Active", &P::active);
  AddBool(cls, "Paper treatment", &P::paperTreatment);
  cls->AddValueProperty(new GetSetMemberProp<P, float>(
      "Progress", 0, [](P& p) { return p.GetProgress(); }, [](P& p, const float& v) { p.SetProgress(v); }));
  AddBool(cls, "Force draw below", &P::forceDrawBelow);
  AddBool(cls, "Auto select font size to fit", &P::autoSelectFontSize);
  cls->AddValueProperty(new Vyr::GetSetPointerProp<P, Vyr::Font>(
      " Chosen font", Vyr::ValueProperty::FLAG_READ_ONLY, Vyr::Font::StaticClass(),
      [](P& p) { return p.GetChosenFont(); }));
  AddBool(cls, "Normal button\\Sharp left end", &P::sharpLeftEnd);
  AddBool(cls, "Normal button\\Sharp right end", &P::sharpRightEnd);
  AddButtonPicture(cls, "Mini button");
  AddButtonPicture(cls, "Themed button");
  AddCorners(cls, "Generic button corners", &P::genericCorners);
  AddColour(cls, "Colors\\Active background", &P::activeBackground);
  AddColour(cls, "Colors\\Active decoration", &P::activeDecoration);
  AddColour(cls, "Colors\\Active caption", &P::activeCaption);
  AddColour(cls, "Colors\\Inactive background", &P::inactiveBackground);
  AddColour(cls, "Colors\\Inactive decoration", &P::inactiveDecoration);
  AddColour(cls, "Colors\\Inactive caption", &P::inactiveCaption);
  AddColour(cls, "Colors\\Disabled background", &P::disabledBackground);
  AddColour(cls, "Colors\\Disabled decoration", &P::disabledDecoration);
  AddColour(cls, "Colors\\Disabled caption", &P::disabledCaption);
}

// ---- frame parameter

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

void EmwGUIInnerFrameParam::RegisterProperties(Vyr::CppClass* cls) {
  AddInt(cls, "Style", &EmwGUIInnerFrameParam::style);
}

void EmwGUISeparatorParam::RegisterProperties(Vyr::CppClass* cls) {
  using P = EmwGUISeparatorParam;
  AddInt(cls, "Separator style", &P::separatorStyle);
  AddBool(cls, "Flip", &P::flip);
  AddBool(cls, "Mirror", &P::mirror);
  AddInt(cls, "Text align", &P::textAlign);
  AddBool(cls, "Stylish\\Middle decoration", &P::middleDecoration);
}

namespace {

template <class P>
void RegisterAboveProperty(Vyr::CppClass* cls) {
  cls->AddValueProperty(new GetSetMemberProp<P, bool>(
      "Above", 0, [](P& p) { return p.above; }, [](P& p, const bool& v) { p.above = v; }));
}

}  // namespace

// ---- EmwGUIButtonParam

EmwGUIButtonParam::EmwGUIButtonParam(std::string name) : GUIWidget(name, {}, {}, 0, false) {}

EmwGUIButtonParam::~EmwGUIButtonParam() { ReplaceTexture(texture_, nullptr); }

void EmwGUIButtonParam::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  ParamEditorColour(r, g, b, a);
}

EmwGUIButtonParam* EmwGUIButtonParam::Of(Vyr::GUIWidget* widget) {
  return FindParam<EmwGUIButtonParam>(widget, Vyr::GUIWidget::WIDGETS);
}

void EmwGUIButtonParam::SetTexture(Vyr::Texture* texture) {
  ReplaceTexture(texture_, texture);
  if (texture_ && static_cast<uint32_t>(spriteId_) >= texture_->GetSpriteCount()) spriteId_ = 0;
  ResizeParent();
}

void EmwGUIButtonParam::SetSpriteId(int32_t id) {
  if (id < 0) id = 0;
  if (texture_ && static_cast<uint32_t>(id) < texture_->GetSpriteCount()) spriteId_ = id;
  ResizeParent();
}

void EmwGUIButtonParam::SetSpriteScale(Vyr::Point2D<float> scale) {
  spriteScale_ = scale;
  ResizeParent();
}

void EmwGUIButtonParam::SetProgress(float progress) {
  // NaN from a file counts as no progress.
  progress_ = progress > 1.0f ? 1.0f : (progress > 0.0f ? progress : 0.0f);
}

// A themed button is exactly its picture.
void EmwGUIButtonParam::ResizeParent() {
  if (buttonType != kThemedButton || !texture_) return;
  auto* button = Vyr::Cast<Vyr::GUIButton>(FindParent(nullptr, Vyr::GUIButton::StaticClass(), false));
  if (!button || spriteId_ < 0 || static_cast<uint32_t>(spriteId_) >= texture_->GetSpriteCount()) return;
  const Vyr::SpriteRecord& sprite = texture_->GetSprite(static_cast<uint32_t>(spriteId_));
  button->SetSize({static_cast<float>(sprite.width) * spriteScale_.x,
                   static_cast<float>(sprite.height) * spriteScale_.y});
}

Vyr::Font* EmwGUIButtonParam::GetChosenFont() {
  auto* button = Vyr::Cast<Vyr::GUIButton>(FindParent(nullptr, Vyr::GUIButton::StaticClass(), false));
  return button ? fontCache_.GetFont(button, button->GetFont()) : nullptr;
}

bool EmwGUIButtonParam::Serialize(Vyr::ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version > kRecordVersion) return false;
  if (!SerializeInt(s, buttonType)) return false;
  for (uint32_t* colour : {&activeBackground, &activeDecoration, &activeCaption, &inactiveBackground,
                           &inactiveDecoration, &inactiveCaption, &disabledBackground, &disabledDecoration,
                           &disabledCaption})
    if (!SerializeWord(s, *colour)) return false;
  if (!SerializeFlag(s, active) || !SerializeFlag(s, paperTreatment)) return false;
  bool hasTexture = texture_ != nullptr;
  if (!SerializeFlag(s, hasTexture)) return false;
  if (hasTexture) {
    // The id is kept as written; the drawing checks it against the texture.
    if (!SerializeInt(s, spriteId_)) return false;
    if (version >= 6) {
      if (!Vyr::SerializeFloats(s, {&spriteScale_.x, &spriteScale_.y})) return false;
    } else if (version == 5) {
      if (!Vyr::SerializeFloats(s, {&spriteScale_.x})) return false;
    } else {
      if (!Vyr::SerializeFloats(s, {&spriteScale_.x})) return false;
      spriteScale_.y = spriteScale_.x;
    }
    if (!SerializeWord(s, filterColour)) return false;
    if (!SerializeTextureName(s, texture_, [this](Vyr::Texture* t) { ReplaceTexture(texture_, t); })) return false;
  }
  if (!SerializeFlag(s, sharpLeftEnd) || !SerializeFlag(s, sharpRightEnd)) return false;
  if (version > 1) {
    float progress = progress_;
    if (!Vyr::SerializeFloats(s, {&progress})) return false;
    SetProgress(progress);
  }
  if (version > 2 && !SerializeByte(s, genericCorners)) return false;
  if (version > 3 && !SerializeFlag(s, forceDrawBelow)) return false;
  if (version > 6 && !SerializeFlag(s, autoSelectFontSize)) return false;
  return true;
}

// ---- EmwGUIFrameParam

EmwGUIFrameParam::EmwGUIFrameParam(std::string name) : GUIWidget(name, {}, {}, 0, false) {}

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
  if (backgroundTexture_ && static_cast<uint32_t>(id) >= backgroundTexture_->GetSpriteCount()) backgroundSprite_ = 0;
}

int EmwGUIFrameParam::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  GUIWidget::UpdateWidget(dt, offset);
  return 1;
}

bool EmwGUIFrameParam::Serialize(Vyr::ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version > kRecordVersion) return false;
  if (!SerializeInt(s, frameStyle)) return false;
  for (uint32_t* colour : {&innerBackground, &outerBackground, &decorationColour, &titleColour})
    if (!SerializeWord(s, *colour)) return false;
  if (!SerializeFlag(s, paperTreatment) || !SerializeFlag(s, paperBorder) || !SerializeFlag(s, cornerDecoration))
    return false;
  bool hasBackground = backgroundTexture_ != nullptr;
  if (!SerializeFlag(s, hasBackground)) return false;
  if (hasBackground) {
    if (!SerializeInt(s, backgroundSprite_) || !SerializeWord(s, backgroundFilter)) return false;
    if (!SerializeTextureName(s, backgroundTexture_, [this](Vyr::Texture* t) { SetBackgroundTexture(t); }))
      return false;
  }
  if (version > 1 && !SerializeByte(s, paperBorderCorners)) return false;
  if (version > 2 && !SerializeByte(s, decorationCorners)) return false;
  return true;
}

// ---- EmwGUIInnerFrameParam

EmwGUIInnerFrameParam::EmwGUIInnerFrameParam(std::string name) : GUIWidget(name, {}, {}, 0, false) {}

void EmwGUIInnerFrameParam::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  ParamEditorColour(r, g, b, a);
}

EmwGUIInnerFrameParam* EmwGUIInnerFrameParam::Of(Vyr::GUIWidget* widget) {
  return FindParam<EmwGUIInnerFrameParam>(widget, Vyr::VYR_GROUP_MULTIPLE);
}

bool EmwGUIInnerFrameParam::Serialize(Vyr::ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version != kRecordVersion) return false;
  return SerializeInt(s, style);
}

// ---- EmwGUISeparatorParam

EmwGUISeparatorParam::EmwGUISeparatorParam(std::string name) : GUIWidget(name, {}, {}, 0, false) {}

void EmwGUISeparatorParam::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  ParamEditorColour(r, g, b, a);
}

EmwGUISeparatorParam* EmwGUISeparatorParam::Of(Vyr::GUIWidget* widget) {
  return FindParam<EmwGUISeparatorParam>(widget, Vyr::GUIWidget::WIDGETS);
}

// Later versions only add fields at the end, so a newer record reads as the newest this knows.
bool EmwGUISeparatorParam::Serialize(Vyr::ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version == 0) return false;
  if (!SerializeInt(s, separatorStyle) || !SerializeFlag(s, flip) || !SerializeFlag(s, mirror)) return false;
  if (version > 1 && (!SerializeInt(s, textAlign) || !SerializeFlag(s, middleDecoration))) return false;
  return true;
}

// ---- sprite and widget parameters

void EmwGUIAboveParamBase::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  ParamEditorColour(r, g, b, a);
}

bool EmwGUIAboveParamBase::Serialize(Vyr::ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version != kRecordVersion) return false;
  return SerializeFlag(s, above);
}

EmwGUISpriteParam* EmwGUISpriteParam::Of(Vyr::GUIWidget* widget) {
  return FindParam<EmwGUISpriteParam>(widget, Vyr::GUIWidget::WIDGETS);
}

EmwGUIWidgetParam* EmwGUIWidgetParam::Of(Vyr::GUIWidget* widget) {
  return FindParam<EmwGUIWidgetParam>(widget, Vyr::GUIWidget::WIDGETS);
}

VYR_CLASS(EmwGUIButtonParam, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(EmwGUIButtonParam)
VYR_CLASS(EmwGUIFrameParam, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(EmwGUIFrameParam)
VYR_CLASS(EmwGUIInnerFrameParam, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(EmwGUIInnerFrameParam)
VYR_CLASS(EmwGUISeparatorParam, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(EmwGUISeparatorParam)
VYR_IMPLEMENT_CLASS(EmwGUISpriteParam, "EmwGUISpriteParam", &Vyr::NamedFactoryOf<EmwGUISpriteParam>,
                    &Vyr::DefaultFactoryOf<EmwGUISpriteParam>, nullptr, &RegisterAboveProperty<EmwGUISpriteParam>,
                    VYR_BASE(EmwGUISpriteParam, Vyr::GUIWidget))
VYR_BUILDABLE_FROM_STREAMS(EmwGUISpriteParam)
VYR_IMPLEMENT_CLASS(EmwGUIWidgetParam, "EmwGUIWidgetParam", &Vyr::NamedFactoryOf<EmwGUIWidgetParam>,
                    &Vyr::DefaultFactoryOf<EmwGUIWidgetParam>, nullptr, &RegisterAboveProperty<EmwGUIWidgetParam>,
                    VYR_BASE(EmwGUIWidgetParam, Vyr::GUIWidget))
VYR_BUILDABLE_FROM_STREAMS(EmwGUIWidgetParam)
