/*
 * Keeps two object groups, top and bottom, updates them together and draws each over a border
 * strip made of one sprite and its mirror image. The constructor hooks the groups into the base
 * object, loads the border texture and puts the background frame into the top group; the
 * destructor undoes this before the members go. Render draws the top part, then the bottom part,
 * and hands back the transform it found.
 */
#include "dungeon/gui/layers/select_screen_gui_base.h"

#include "dungeon/gui/gui_drawer_base.h"
#include "engine/core/property.h"
#include "engine/gui/gui_frame.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/file.h"
#include "engine/storage/log.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"

namespace {

constexpr uint32_t kGroupFlags =
    Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
constexpr int32_t kBlendAlpha = 1;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

}  // namespace

void EmwSelectScreenGUIBase::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("top", EmwSelectScreenGUIBase::TOP, Vyr::AppObject::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("bottom", EmwSelectScreenGUIBase::BOTTOM, Vyr::AppObject::StaticClass()));
}

VYR_CLASS(EmwSelectScreenGUIBase, Vyr::AppObject)

Vyr::GUIFrame* EmwSelectScreenGUIBase::LoadFrame(const std::string& path) {
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(path, true));
  if (!file) return nullptr;
  Vyr::BasicSerializator reader(file.Get());
  // Checked before any object is made: a root of another kind is skipped unread.
  reader.SetExpectedRootClass(Vyr::GUIFrame::StaticClass());
  Vyr::Object* root = reader.LoadHierarchy(nullptr, true, false);
  auto* frame = Vyr::Cast<Vyr::GUIFrame>(root);
  // The loaded root arrives with a reference. For a frame it passes to the caller, who must
  // release it; a root of another kind is released here, as the caller sees only null.
  if (!frame && root) root->Release();
  return frame;
}

EmwSelectScreenGUIBase::EmwSelectScreenGUIBase(std::string name)
    : Vyr::AppObject(std::move(name)), top_(kGroupFlags), bottom_(kGroupFlags) {
  SetGroupCount(2);
  SetGroup(TOP, &top_);
  SetGroup(BOTTOM, &bottom_);
  border_ = Vyr::TextureManager::Get()->GetTexture(EmwGUIDrawerBase::kGuiTexture, true);
  if (Vyr::GUIFrame* frame = LoadFrame(kBackgroundFrame)) {
    // The group takes its own reference (FLAG_HOLDS_REFERENCES), so the one from LoadFrame is
    // dropped right after. A missing frame file just leaves the group empty.
    InsertObject(frame, TOP, 1, nullptr);
    frame->Release();
  }
}

EmwSelectScreenGUIBase::~EmwSelectScreenGUIBase() {
  Vyr::LogScope scope(Vyr::LOG_INFO, "Destroying EmwSelectScreenGUIBase ...");
  // The base destructor runs after top_ and bottom_ are already destroyed, so the groups are
  // emptied and their slots set to null here, while both lists still exist.
  top_.Clear(this, TOP);
  bottom_.Clear(this, BOTTOM);
  SetGroup(TOP, nullptr);
  SetGroup(BOTTOM, nullptr);
  if (border_) border_->Release();
}

int EmwSelectScreenGUIBase::Update(Vyr::VyrTime dt) {
  top_.Update(dt);
  bottom_.Update(dt);
  return 1;
}

void EmwSelectScreenGUIBase::DrawTop(Vyr::VyrTime dt) {
  DX8::SetBlendMode(kBlendAlpha);
  const float w = static_cast<float>(Vyr::Root::Get()->GetSettings().DesignWidth());
  // Sprite 242 exists only in a texture with at least 243 sprites; with fewer, or with no texture,
  // the border is left out and the group is still drawn.
  if (border_ && kBorderSprite < border_->GetSpriteCount()) {
    border_->DrawEx(kBorderSprite, w / 2, 0, 0, 1, 1, 0, kWhite);
    // The x scale of -1 mirrors the sprite about the screen's middle: at a design width of 1280
    // both halves are placed at x = 640.
    border_->DrawEx(kBorderSprite, w / 2, 0, 0, -1, 1, 0, kWhite);
  }
  top_.Render(dt);
}

void EmwSelectScreenGUIBase::DrawBottom(Vyr::VyrTime dt) {
  DX8::SetBlendMode(kBlendAlpha);
  const float w = static_cast<float>(Vyr::Root::Get()->GetSettings().DesignWidth());
  const float h = static_cast<float>(Vyr::Root::Get()->GetSettings().DesignHeight());
  if (border_ && kBorderSprite < border_->GetSpriteCount()) {
    // The y scale of -1 turns the top strip upside down, so the same sprite placed at y = h grows
    // upward from the lower edge.
    border_->DrawEx(kBorderSprite, w / 2, h, 0, 1, -1, 0, kWhite);
    border_->DrawEx(kBorderSprite, w / 2, h, 0, -1, -1, 0, kWhite);
  }
  bottom_.Render(dt);
}

int EmwSelectScreenGUIBase::Render(Vyr::VyrTime dt) {
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DrawTop(dt);
  DrawBottom(dt);
  // Objects in the groups may have left another blend mode or transform behind, so both are set
  // again before the next layer draws.
  DX8::SetBlendMode(kBlendAlpha);
  DX8::SetTransform(saved);
  return 1;
}
