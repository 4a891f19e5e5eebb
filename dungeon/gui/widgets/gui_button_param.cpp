/*
 * Holds the look of a button as a child widget of that button, and exposes it to the editor and to
 * records. The picture setters correct the sprite id where they can and then call ResizeParent,
 * which fits a themed button to its picture. GetChosenFont passes the parent button and its font
 * to the font cache, which searches for a smaller size when needed. Serialize reads each record
 * version up to the current one, and it writes the picture's fields directly instead of going
 * through the setters.
 */
#include "dungeon/gui/widgets/gui_button_param.h"

#include "dungeon/gui/widgets/drawer_params.h"
#include "engine/core/geometry.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

using namespace EmwDrawerParamsShared;

namespace {
using Vyr::GetSetMemberProp;
using Vyr::Point2D;

// The setters are used rather than the fields, so an edit in the editor also checks the sprite id
// and resizes a themed button.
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

VYR_CLASS(EmwGUIButtonParam, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(EmwGUIButtonParam)

void EmwGUIButtonParam::RegisterProperties(Vyr::CppClass* cls) {
  using P = EmwGUIButtonParam;
  AddInt(cls, "Button type", &P::buttonType);
  AddBool(cls, "Active", &P::active);
  AddBool(cls, "Paper treatment", &P::paperTreatment);
  cls->AddValueProperty(new GetSetMemberProp<P, float>(
      "Progress", 0, [](P& p) { return p.GetProgress(); }, [](P& p, const float& v) { p.SetProgress(v); }));
  AddBool(cls, "Force draw below", &P::forceDrawBelow);
  AddBool(cls, "Auto select font size to fit", &P::autoSelectFontSize);
  // Has no setter; reading it runs the font search when the button has changed.
  cls->AddValueProperty(new Vyr::GetSetPointerProp<P, Vyr::Font>(
      " Chosen font", Vyr::ValueProperty::FLAG_READ_ONLY, Vyr::Font::StaticClass(),
      [](P& p) { return p.GetChosenFont(); }));
  AddBool(cls, "Normal button\\Sharp left end", &P::sharpLeftEnd);
  AddBool(cls, "Normal button\\Sharp right end", &P::sharpRightEnd);
  // Both groups edit the same texture, sprite id, scale and filter colour, so a change under one
  // heading shows under the other.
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

EmwGUIButtonParam::EmwGUIButtonParam(std::string name) : GUIWidget(name, {}, {}, 0, false) {}

// Drops the one reference that texture_ holds.
EmwGUIButtonParam::~EmwGUIButtonParam() { ReplaceTexture(texture_, nullptr); }

void EmwGUIButtonParam::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  ParamEditorColour(r, g, b, a);
}

// Gives null for a null widget or one without such a child in its WIDGETS group.
EmwGUIButtonParam* EmwGUIButtonParam::Of(Vyr::GUIWidget* widget) {
  return FindParam<EmwGUIButtonParam>(widget, Vyr::GUIWidget::WIDGETS);
}

void EmwGUIButtonParam::SetTexture(Vyr::Texture* texture) {
  ReplaceTexture(texture_, texture);
  // An id past the new texture's table falls back to sprite 0. A negative id becomes a huge
  // unsigned number in the cast and is caught by the same test. Without a texture the id is kept.
  if (texture_ && static_cast<uint32_t>(spriteId_) >= texture_->GetSpriteCount()) spriteId_ = 0;
  ResizeParent();
}

void EmwGUIButtonParam::SetSpriteId(int32_t id) {
  if (id < 0) id = 0;
  // An id outside the table leaves the former one in place, and without a texture no id is
  // accepted, so the texture must be set first.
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
  // Other button types keep the size they were given.
  if (buttonType != kThemedButton || !texture_) return;
  auto* button = Vyr::Cast<Vyr::GUIButton>(FindParent(nullptr, Vyr::GUIButton::StaticClass(), false));
  // The id is tested again because a loaded one has not been compared with the texture.
  if (!button || spriteId_ < 0 || static_cast<uint32_t>(spriteId_) >= texture_->GetSpriteCount()) return;
  const Vyr::SpriteRecord& sprite = texture_->GetSprite(static_cast<uint32_t>(spriteId_));
  // A sprite of 120 by 40 with a scale of 0.5 on both axes makes the button 60 by 20.
  button->SetSize({static_cast<float>(sprite.width) * spriteScale_.x,
                   static_cast<float>(sprite.height) * spriteScale_.y});
}

Vyr::Font* EmwGUIButtonParam::GetChosenFont() {
  auto* button = Vyr::Cast<Vyr::GUIButton>(FindParent(nullptr, Vyr::GUIButton::StaticClass(), false));
  // The cache keeps the reference to the font it returns; without a parent button the answer is
  // null.
  return button ? fontCache_.GetFont(button, button->GetFont()) : nullptr;
}

bool EmwGUIButtonParam::Serialize(Vyr::ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  // Older versions are accepted and the checks below skip what they lack; those fields keep their
  // current values. A newer version is refused, as its layout is unknown here.
  if (!s->SerializeBytes(&version, 1) || version > kRecordVersion) return false;
  if (!SerializeInt(s, buttonType)) return false;
  // The order of this list is the order in the record, so it must not be rearranged.
  for (uint32_t* colour : {&activeBackground, &activeDecoration, &activeCaption, &inactiveBackground,
                           &inactiveDecoration, &inactiveCaption, &disabledBackground, &disabledDecoration,
                           &disabledCaption})
    if (!SerializeWord(s, *colour)) return false;
  if (!SerializeFlag(s, active) || !SerializeFlag(s, paperTreatment)) return false;
  bool hasTexture = texture_ != nullptr;
  if (!SerializeFlag(s, hasTexture)) return false;
  // The id, scale, filter colour and name are in the record only when the flag is true.
  if (hasTexture) {
    // The id is kept as written; the drawing checks it against the texture.
    if (!SerializeInt(s, spriteId_)) return false;
    // From version 6 both scales are stored. Version 5 stores x alone and leaves y as it is.
    // Earlier ones store a single number for both, so 0.5 loads as 0.5 by 0.5.
    if (version >= 6) {
      if (!Vyr::SerializeFloats(s, {&spriteScale_.x, &spriteScale_.y})) return false;
    } else if (version == 5) {
      if (!Vyr::SerializeFloats(s, {&spriteScale_.x})) return false;
    } else {
      if (!Vyr::SerializeFloats(s, {&spriteScale_.x})) return false;
      spriteScale_.y = spriteScale_.x;
    }
    if (!SerializeWord(s, filterColour)) return false;
    // Bypasses SetTexture, so loading neither resets the sprite id nor resizes the parent button.
    if (!SerializeTextureName(s, texture_, [this](Vyr::Texture* t) { ReplaceTexture(texture_, t); })) return false;
  }
  if (!SerializeFlag(s, sharpLeftEnd) || !SerializeFlag(s, sharpRightEnd)) return false;
  if (version > 1) {
    float progress = progress_;
    if (!Vyr::SerializeFloats(s, {&progress})) return false;
    // Goes through the setter so that a loaded value is limited to 0 to 1: 1.5 becomes 1 and -0.2
    // becomes 0.
    SetProgress(progress);
  }
  // From here on the fields follow the order in which versions added them; a new one goes last,
  // with its own check and a raised kRecordVersion.
  if (version > 2 && !SerializeByte(s, genericCorners)) return false;
  if (version > 3 && !SerializeFlag(s, forceDrawBelow)) return false;
  if (version > 6 && !SerializeFlag(s, autoSelectFontSize)) return false;
  return true;
}
