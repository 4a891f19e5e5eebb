#pragma once
// The popup that presents one newly unlocked item (a card, an artifact, a companion, a cosmetic, a
// launcher avatar, a torment, a torment level, the endless game or a hero class): it imports the
// kind's frame file, fills it from the content object and tells its observers when OK closes it.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/achievements/avatar_manager.h"

namespace Vyr {
class GUIButton;
class GUICheckbox;
class GUITextWidget;
class Texture;
}  // namespace Vyr
class CardGrid;
class DskArtifactClass;
class DskArtifactGrid;
class DskCardClass;
class DskCharacterClass;
class DskCharacterInstanceCompanion;
class DskCharacterLook;
class DskCharacterWidget;
class DskCompanionClass;
class DskEmoticonClass;
class DskTormentClass;
class DskVoicelineClass;

// Sent to the popup's observers once, when it starts to close (no parameters).
extern const char DskUnlockFrameClosed;

// One popup line: its text and ARGB colour; both empty when the rule met an unexpected value.
struct DskUnlockLabel {
  std::string text;
  uint32_t textColor = 0;
  bool operator==(const DskUnlockLabel&) const = default;
};

class DskUnlockFrame : public DskGUIFrame, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskUnlockFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum ButtonEvent : int32_t { OK_EVENT = 1, LINE_EVENT = 2, DETAILS_EVENT = 3 };
  static constexpr const char* kIconTexture = "textures\\dsk_gui.tex";
  static constexpr const char* kCardFile = "frames\\unlock\\unlock_card.proto_frm";
  static constexpr const char* kArtifactFile = "frames\\unlock\\unlock_artifact.proto_frm";
  static constexpr const char* kCompanionFile = "frames\\unlock\\unlock_companion.proto_frm";
  static constexpr const char* kOutfitFile = "frames\\unlock\\unlock_outfit.proto_frm";
  static constexpr const char* kVoicelineFile = "frames\\unlock\\unlock_text.proto_frm";
  static constexpr const char* kEmoteFile = "frames\\unlock\\unlock_emoticon.proto_frm";
  static constexpr const char* kAvatarFile = "frames\\unlock\\unlock_avatar.proto_frm";
  static constexpr const char* kTormentFile = "frames\\unlock\\unlock_torment.proto_frm";
  static constexpr const char* kTormentLevelFile = "frames\\unlock\\unlock_torment_level.proto_frm";
  static constexpr const char* kEndlessFile = "frames\\unlock\\unlock_endless.proto_frm";
  static constexpr const char* kCharacterClassFile = "frames\\unlock\\unlock_character_class.proto_frm";
  // The voiceline sound that stands for a line not recorded yet.
  static constexpr const char* kEmptySound = "sound_emw\\empty.ogg";

  explicit DskUnlockFrame(std::string name = "unnamed");
  ~DskUnlockFrame() override;

  // One setup right after construction. A null content object imports the frame, logs one error and
  // fills nothing more.
  void SetupCard(DskCardClass* card);
  void SetupArtifact(DskArtifactClass* artifact);
  void SetupCompanion(DskCompanionClass* companion);
  void SetupOutfit(DskCharacterLook* look);
  void SetupVoiceline(DskVoicelineClass* voiceline);
  void SetupEmoticon(DskEmoticonClass* emote);
  // An outfit, voiceline or emote unlock, its object cast to the kind's class; false for other kinds.
  bool SetupCosmetic(uint8_t kind, Vyr::Object* object);
  void SetupAvatar(int32_t avatarId);
  void SetupTorment(DskTormentClass* torment);
  void SetupTormentLevel(uint16_t level);
  void SetupCharacterClass(DskCharacterClass* characterClass);
  // The endless game's popup: its frame file and the shared widgets only.
  void SetupEndless();
  // Binds "Bottom/OK" (event 1) and "Reward Type", and lets Escape close the popup.
  void SetupCommon();

  // The icon texture: the object's override when set, else the game's interface sheet.
  void SetIconTexture(const std::string& textureOverride);
  void SetupLineButton(DskVoicelineClass* voiceline);
  // The launcher's record of the avatar; none, with an error logged, without the manager or record.
  static std::optional<OrvAvatarInfo> GetAvatarInfo(int32_t avatarId);

  // The label rules.
  static DskUnlockLabel CreateCosmeticRarityLabel(uint8_t rarity);
  static DskUnlockLabel CreateArtifactRarityLabel(const DskArtifactClass& artifact);
  static DskUnlockLabel CreateCardRarityLabel(const DskCardClass& card);
  static DskUnlockLabel CreateCompanionRarityLabel(const DskCompanionClass& companion);
  static std::string CreateCardTypeLabel(const DskCardClass& card);
  static std::string CreateCharacterClassLabel(const DskCharacterLook& look);
  static std::string GetEmoteKindLabel(const DskEmoticonClass& emote);
  static std::string GetOutfitName(const DskCharacterLook& look);
  static std::string GetVoicelineClassLabel(const DskVoicelineClass& voiceline);
  static std::string GetVoicelineQuote(const DskVoicelineClass& voiceline);
  static std::string GetAvatarName(int32_t avatarId);
  static std::string GetAvatarQuote(int32_t avatarId);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // Draws with the sprite "zI" at 0.6 of its size.
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // Once: the avatar choice, the portrait's fade, the cards' turn, the observers, then the frame's close.
  void SwapBack(bool force) override;

  Vyr::GUIButton* GetOkButton() const { return okButton_.Get(); }
  Vyr::GUITextWidget* GetRewardTypeLabel() const { return rewardTypeLabel_.Get(); }
  Vyr::Texture* GetIconTexture() const { return iconTexture_.Get(); }
  CardGrid* GetCardGrid() const { return cardGrid_.Get(); }
  DskArtifactGrid* GetArtifactGrid() const { return artifactGrid_.Get(); }
  Vyr::GUIButton* GetLineButton() const { return lineButton_.Get(); }
  double GetLineLength() const { return lineLength_; }
  bool IsLinePlaying() const { return linePlaying_; }
  Vyr::GUIButton* GetDetailsButton() const { return detailsButton_.Get(); }
  DskCharacterInstanceCompanion* GetCompanionCharacter() const { return companionCharacter_.Get(); }
  DskCharacterWidget* GetCharacterWidget() const { return characterWidget_.Get(); }
  Vyr::GUICheckbox* GetCurrentAvatarBox() const { return currentAvatarBox_.Get(); }
  const OrvAvatarInfo& GetAvatar() const { return avatar_; }
  const std::string& GetPortraitPath() const { return portraitPath_; }

 private:
  // Opens and imports the kind's frame file, then binds the shared widgets.
  void ImportKind(const char* file);
  // Sets the label of the text at `path` (below `root`, else the popup) as plain text.
  void SetText(const std::string& path, const std::string& text, Vyr::Object* root = nullptr);
  void SetLabelLine(const std::string& path, const DskUnlockLabel& label);
  void SetTitle(const char* stringId);
  // The sprite at `path` shows `spriteId` on the icon texture.
  void SetIcon(const std::string& path, uint32_t spriteId);
  // The named child of "Description" leaves it for the controls drawn over the paper.
  Vyr::GUIWidget* LiftOutOfDescription(const std::string& name);
  bool RefuseNull(const void* object, const char* setup);

  Vyr::StrongRef<Vyr::GUIButton> okButton_;
  Vyr::StrongRef<Vyr::GUITextWidget> rewardTypeLabel_;
  Vyr::StrongRef<Vyr::Texture> iconTexture_;
  Vyr::StrongRef<CardGrid> cardGrid_;
  Vyr::StrongRef<DskArtifactGrid> artifactGrid_;
  DskVoicelineClass* voiceline_ = nullptr;
  Vyr::StrongRef<Vyr::GUIButton> lineButton_;
  double lineLength_ = 0;
  Vyr::StrongRef<Vyr::GUIButton> detailsButton_;
  Vyr::StrongRef<DskCharacterInstanceCompanion> companionCharacter_;
  Vyr::StrongRef<DskCharacterWidget> characterWidget_;
  Vyr::StrongRef<Vyr::GUICheckbox> currentAvatarBox_;
  Vyr::WeakRef padHintText_;
  OrvAvatarInfo avatar_;
  double lineElapsed_ = 0;
  bool linePlaying_ = false;
  bool portraitRequested_ = false;
  std::string portraitPath_;
};
