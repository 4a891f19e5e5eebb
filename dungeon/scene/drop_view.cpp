#include "dungeon/scene/drop_view.h"

#include "dungeon/scene/dungeon_scene.h"
#include "engine/render/texture_manager.h"

namespace {
Vyr::RefObj* CreateDropView() { return EmwDropView::Create(); }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwDropView, "EmwDropView", nullptr, &CreateDropView, nullptr, nullptr,
                    VYR_BASE(EmwDropView, EmwDungObj))

Vyr::SlotPool& EmwDropView::Pool() {
  // Every slot of a block serves.
  static Vyr::SlotPool pool(sizeof(EmwDropView), alignof(EmwDropView), kSlotsPerBlock, true);
  return pool;
}

void* EmwDropView::operator new(size_t) { return Pool().Take(); }

void EmwDropView::operator delete(void* slot) { Pool().Give(slot); }

EmwDropView* EmwDropView::Create() { return new EmwDropView; }

EmwDropView::EmwDropView() {
  radius = 5.0f;
  flags = FLAG_COLLIDES_WITH_WALLS | FLAG_MAIN_PASS | FLAG_SAVED | FLAG_EFFECT_STEP;
  spriteTexture_ = Vyr::TextureManager::Get()->GetTexture(EmwDungeonBase::kSceneTexture, false);
  if (spriteTexture_) spriteTexture_->AddRef();
  // The interface texture is number 8 of the game's GUI drawer; without a drawer there is none.
  interfaceTexture_ = nullptr;
}

EmwDropView::~EmwDropView() {
  if (spriteTexture_) spriteTexture_->Release();
  if (interfaceTexture_) interfaceTexture_->Release();
}
