/*
 * Animates a spinner whose alpha is the product of two fades. Update advances them by the elapsed
 * time and Render draws the result. Finish starts the second fade, and once that drops below zero
 * the widget detaches itself from its parents.
 */
#include "launcher/gui/loading_progress.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "launcher/gui/gui_drawer.h"

OrvLoadingProgress::OrvLoadingProgress(std::string name) : Vyr::GUIWidget(std::move(name)) {
  texture_ = Vyr::TextureManager::Get()->GetTexture(OrvGUIDrawer::kAtlasName, true);
  if (Vyr::Root* root = Vyr::Root::Instance()) {
    const Vyr::GraphicsSettings& settings = root->GetSettings();
    x_ = static_cast<float>(settings.DesignWidth()) * 0.5f;
    y_ = static_cast<float>(settings.DesignHeight()) * 0.5f - 20;
  }
}

OrvLoadingProgress::~OrvLoadingProgress() {
  if (texture_) texture_->Release();
  texture_ = nullptr;
}

// Calling it again restarts the fade-out from full strength.
void OrvLoadingProgress::Finish() {
  finishing_ = true;
  fadeOut_ = 1;
}

// With fades 0.5 and 1 the alpha is 127, giving 0x7FFFFFFF.
uint32_t OrvLoadingProgress::GetColour() const {
  const auto alpha = static_cast<uint32_t>(static_cast<int>(fadeIn_ * fadeOut_ * 255.0f));
  return (alpha << 24) | 0xFFFFFFu;
}

int OrvLoadingProgress::Update(Vyr::VyrTime dt) {
  fadeIn_ = std::min(1.0f, fadeIn_ + 6 * dt);
  angle_ += 6.1f * dt;
  if (finishing_) fadeOut_ -= 4 * dt;
  if (fadeOut_ < 0) {
    fadeOut_ = 0;
    // Leaving every parent drops the references they hold; nobody else keeps a faded spinner.
    AddRef();
    DetachFromParents();
    // This may destroy the object, so no member is touched afterwards.
    Release();
  }
  return 1;
}

int OrvLoadingProgress::Render(Vyr::VyrTime) {
  if (texture_) texture_->DrawEx(kSprite, x_, y_, angle_, scale_, scale_, 0, GetColour());
  return 1;
}

VYR_CLASS(OrvLoadingProgress, Vyr::GUIWidget)
