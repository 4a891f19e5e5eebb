#pragma once
// What the communication centre needs from the game-wide overlay: whether the local hero can talk,
// where the portraits are, and how to send or show an item. The overlay is the only implementer.
#include <optional>
#include <string>

#include "engine/core/geometry.h"

namespace Vyr {
class AppObject;
class Object;
}  // namespace Vyr
class DskCharacterInstanceBase;

class IDskCommunicationGuiModel {
 public:
  virtual ~IDskCommunicationGuiModel() = default;

  // The bottom bar is shown and fully in, and the local hero is a single-player or local co-op one.
  virtual bool IsCommunicationAvailable() = 0;
  // The centre of the local hero's communication button.
  virtual Vyr::Point3D<float> GetCommunicationAnchor() = 0;
  // Adds the signed amount to the local portrait's communication glow (kept in 0..1).
  virtual void ChangeCommunicationGlow(float delta) = 0;
  // 30 units above the hero's portrait, centred on it; none without a portrait.
  virtual std::optional<Vyr::Point3D<float>> GetBalloonAnchor(DskCharacterInstanceBase* character) = 0;
  // The local hero's class name, or empty.
  virtual std::string GetCharacterClassName() = 0;
  virtual void SendVoiceline(const std::string& voicelineId) = 0;
  virtual void SendEmoticon(const std::string& emoticonId) = 0;
  virtual void SendCardAddedMessage(Vyr::Object* card) = 0;
  virtual void SendCardRemovedMessage(Vyr::Object* card) = 0;
  virtual void SendCardUpgradedMessage(Vyr::Object* firstCard, Vyr::Object* secondCard) = 0;
  // Updated and drawn by the overlay from its next update on.
  virtual void AddOverlay(Vyr::AppObject* frame) = 0;
  virtual void SetMuted(DskCharacterInstanceBase* character, bool muted) = 0;
};
