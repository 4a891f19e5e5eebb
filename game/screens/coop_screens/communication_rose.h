#pragma once
// The battle's communication rose: holding the rose button opens four slots around the cursor, three
// battle emoticons and the full selection; releasing over a slot tells the board where it aimed.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/events.h"
#include "game/rules/battle/communication_singleplayer_controller.h"

namespace Vyr {
class Texture;
}  // namespace Vyr
class DskEmoticonClass;
class DskEmoticonSelection;

class DskCommunicationRose : public Vyr::AppObject {
  VYR_DECLARE_CLASS(DskCommunicationRose)
 public:
  static constexpr float kSlotOffset = 78, kIconOffset = 84, kDeadZone = 40, kCloseTime = 0.3f;
  enum Slot : int { LEFT = 0, UP = 1, RIGHT = 2, DOWN = 3, CENTRE = 4 };

  explicit DskCommunicationRose(std::string name = "unnamed");
  ~DskCommunicationRose() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  // Answers where the rose aimed, once, and starts closing; later calls do nothing.
  void Confirm();

  // Set as the rose opens.
  std::vector<DskEmoticonClass*> entries;
  float centreX = 0, centreY = 0;
  uint32_t colour = 0xFFFFFFFFu;
  Vyr::WeakRef target;
  // The board's question the aim answers.
  DskNoticeTicket ticket = 0;

  std::optional<int> GetSelection() const { return selection_; }
  float GetHighlight(int slot) const { return highlight_[static_cast<size_t>(slot)]; }
  bool IsClosing() const { return closing_; }
  // 0.3 s after the confirmation.
  bool IsEnded() const { return closing_ && closingTime_ >= kCloseTime; }
  float GetOpenTime() const { return openTime_; }

 private:
  std::optional<int> ComputeSelection();

  Vyr::StrongRef<Vyr::Texture> texture_;
  std::optional<int> selection_;
  float openTime_ = 0, closingTime_ = 0;
  std::array<float, 5> highlight_{};
  bool closing_ = false;
};

// The rose, the selection and the ping marker the board's communication component asks for: built
// and kept by the question's ticket, stepped and drawn in the board's frame. Subscribed by the co-op
// screens' binder.
namespace DskCommunicationWindows {
void OpenRose(const DskCommunicationRoseNotice& notice);
void OpenSelection(const DskCommunicationSelectionNotice& notice);
// The rose reads its button here: let go, it answers where it aimed.
void Step(const DskCommunicationStepNotice& notice);
void Draw(const DskCommunicationDrawNotice& notice);
void Withdraw(const DskCommunicationWithdrawnNotice& notice);
void ShowMarker(const DskCommunicationMarkerNotice& notice);

// The rose or the selection shown for the board's component, or null.
DskCommunicationRose* RoseOf(const DskDungeonCommunication& communication);
DskEmoticonSelection* SelectionOf(const DskDungeonCommunication& communication);
}  // namespace DskCommunicationWindows

// The hero class's battle emoticons by rarity, then by name.
std::vector<DskEmoticonClass*> DskGetBattleEmoticons(Vyr::Object* hero);
// 0 green, 1 blue, 2 red: the primary nearest to the colour (ties keep the lower index).
int DskNearestPrimaryColorIndex(uint32_t colour);
