/*
 * Builds and runs the popup that presents one unlocked reward. A setup method imports the frame
 * file for its kind of reward, which also fetches the OK button and the title line, and then fills
 * widgets by path with localized text, colours and pictures. Setups leave some work for later:
 * they store the voice line's length and the portrait path, and UpdateWidget runs the line's timer
 * and requests the portrait. OK, its key and its pad button all end in SwapBack, which applies a
 * ticked avatar, drops the portrait and notifies observers before the base class takes over.
 */
#include "game/screens/run_screens/unlock_frame.h"

#include <array>
#include <utility>

#include "dungeon/gui/scoped_sprite_info.h"
#include "engine/anim/hier_hierarchy_widget.h"
#include "engine/app/pad_emulator.h"
#include "engine/audio/sound.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_floor_config.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_set_mouse_input.h"
#include "game/screens/battle_gui/cards/card_set_tooltip_controller.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_helpers.h"
#include "launcher/achievements/avatar_widget.h"
#include "launcher/achievements/avatar_widgets.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

// Serves as an event kind by its address, which SwapBack sends to observers. The value is not read
// here.
const char DskUnlockFrameClosed = 0;

void DskUnlockFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

namespace {

// One row of a rarity table: a string-table id, localized at lookup, and the text colour that goes
// with it.
struct RarityRow {
  const char* id;
  uint32_t colour;
};

// Packed as 0xAARRGGBB: kGold is opaque with red FF, green D7 and blue 00.
constexpr uint32_t kGrey = 0xFFBDBDBDu, kOrange = 0xFFE17728u, kTeal = 0xFF8ECBCCu, kGold = 0xFFFFD700u;

// The value is used directly as the row index, so the order of a table's rows is part of its
// meaning. The table size comes from the template argument, which keeps the range check right when
// a row is added. A value past the end logs the caller's message and gives a default label.
template <size_t N>
DskUnlockLabel Lookup(const std::array<RarityRow, N>& table, uint32_t value, const char* error) {
  if (value >= N) {
    Vyr::Log(Vyr::LOG_ERROR, "%s", error);
    return {};
  }
  return {OrvLocalizedText(table[value].id), table[value].colour};
}

}  // namespace

VYR_CLASS(DskUnlockFrame, DskGUIFrame)

DskUnlockFrame::DskUnlockFrame(std::string name) : DskGUIFrame(std::move(name)) {
  // This texture is requested with true and adopted, while SetIconTexture requests with false and
  // assigns the plain pointer. Keep each flag with its form of assignment, since the two treat the
  // reference differently.
  if (Vyr::TextureManager* textures = Vyr::TextureManager::Get())
    iconTexture_ = Vyr::AdoptRef(textures->GetTexture(kIconTexture, true));
  else
    Vyr::Log(Vyr::LOG_ERROR, "DskUnlockFrame::DskUnlockFrame -> couldn't get texture manager");
}

DskUnlockFrame::~DskUnlockFrame() { portraitPath_.clear(); }

// ---- label rules ----

DskUnlockLabel DskUnlockFrame::CreateCosmeticRarityLabel(uint8_t rarity) {
  // Covers grades 0 to 6. Grade 4 shows the "artifact_type6" word in green and grade 5 shows
  // "twitch_rarity"; a grade of 7 takes the error path in Lookup.
  static constexpr std::array<RarityRow, 7> kTable{{{"artifact_type0", kGrey},
                                                    {"artifact_type1", kOrange},
                                                    {"artifact_type2", kTeal},
                                                    {"artifact_type3", kGold},
                                                    {"artifact_type6", 0xFF3AA73Eu},
                                                    {"twitch_rarity", 0xFF854FDFu},
                                                    {"seasonal_rarity", 0xFF40A0FFu}}};
  return Lookup(kTable, rarity, "DskUnlockFrame::CreateCosmeticRarityLabel -> unexpected rarity");
}

// Joins the rarity word with the class the artifact belongs to, if it names one. The colour comes
// from the rarity alone.
DskUnlockLabel DskUnlockFrame::CreateArtifactRarityLabel(const DskArtifactClass& artifact) {
  // Type 4 reads like the cosmetic grade but stays grey.
  static constexpr std::array<RarityRow, 5> kTable{{{"artifact_type0", kGrey},
                                                    {"artifact_type1", kOrange},
                                                    {"artifact_type2", kTeal},
                                                    {"artifact_type3", kGold},
                                                    {"artifact_type6", kGrey}}};
  // The cast makes a negative type a very large number, so the single upper bound check in Lookup
  // catches it as well.
  DskUnlockLabel label = Lookup(kTable, static_cast<uint32_t>(artifact.type),
                                "DskUnlockFrame::CreateArtifactRarityLabel -> unexpected rarity");
  // An artifact with className "x" gets the localized text of "x_disp_name" in brackets after the
  // rarity word; an empty className adds nothing.
  if (!artifact.className.empty()) label.text += " (" + OrvLocalizedText(artifact.className + "_disp_name") + ")";
  return label;
}

DskUnlockLabel DskUnlockFrame::CreateCardRarityLabel(const DskCardClass& card) {
  // Card rarities run one step ahead of the artifact words.
  static constexpr std::array<RarityRow, 5> kTable{{{"artifact_type1", kOrange},
                                                    {"artifact_type2", kTeal},
                                                    {"artifact_type3", kGold},
                                                    {"artifact_type0", kGrey},
                                                    {"monster_ttip_summoned", kGrey}}};
  // Rarity 0 therefore reads "artifact_type1" in orange, where an artifact of type 0 reads
  // "artifact_type0" in grey. That word is reached here by rarity 3.
  return Lookup(kTable, card.rarity, "DskUnlockFrame::CreateCardRarityLabel -> unexpected rarity");
}

DskUnlockLabel DskUnlockFrame::CreateCompanionRarityLabel(const DskCompanionClass& companion) {
  // Three rarities, 0 to 2, starting at the same word as the cards; 3 and above are reported as
  // unexpected.
  static constexpr std::array<RarityRow, 3> kTable{
      {{"artifact_type1", kOrange}, {"artifact_type2", kTeal}, {"artifact_type3", kGold}}};
  return Lookup(kTable, companion.rarity, "DskUnlockFrame::CreateCompanionRarityLabel -> unexpected rarity");
}

std::string DskUnlockFrame::CreateCardTypeLabel(const DskCardClass& card) {
  static constexpr const char* kIds[] = {"card_type_attack", "card_type_skill", "card_type_influence",
                                         "card_type_status"};
  // Types 0 to 3 index the ids. The check must come before the array access, and a type of 4 or
  // more gives an empty line in the popup.
  if (card.type >= std::size(kIds)) {
    Vyr::Log(Vyr::LOG_ERROR, "DskUnlockFrame::CreateCardTypeLabel -> unexpected type");
    return {};
  }
  return OrvLocalizedText(kIds[card.type]);
}

// An outfit stores its class by name, so the class is looked up to reach its text prefix. If the
// lookup fails, the raw name is returned, which shows untranslated text instead of an empty line.
std::string DskUnlockFrame::CreateCharacterClassLabel(const DskCharacterLook& look) {
  DskCharacterClass* cls = DskCharacterManager::FindByName(look.className);
  if (!cls) {
    Vyr::Log(Vyr::LOG_ERROR,
             "DskUnlockFrame::CreateCharacterClassLabel -> couldn't retrieve character class linked to outfit");
    return look.className;
  }
  return OrvLocalizedText(cls->utfPrefix + "_disp_name");
}

std::string DskUnlockFrame::GetEmoteKindLabel(const DskEmoticonClass& emote) {
  return OrvLocalizedText(emote.isBattle ? "dungeon_disp_name" : "universal_disp_name");
}

std::string DskUnlockFrame::GetOutfitName(const DskCharacterLook& look) {
  return OrvLocalizedText("outfit_" + look.GetName() + "_name");
}

// A voice line without a class borrows the "artifact_type1" text. Otherwise the id is built from
// the class name, as "x_disp_name" for class "x".
std::string DskUnlockFrame::GetVoicelineClassLabel(const DskVoicelineClass& voiceline) {
  return OrvLocalizedText(voiceline.GetClassName().empty() ? std::string("artifact_type1")
                                                           : voiceline.GetClassName() + "_disp_name");
}

// The quotation marks are added here, so the localized text should not carry its own.
std::string DskUnlockFrame::GetVoicelineQuote(const DskVoicelineClass& voiceline) {
  return "\"" + OrvLocalizedText(voiceline.GetUtfPrefix()) + "\"";
}

std::string DskUnlockFrame::GetAvatarName(int32_t avatarId) {
  return OrvLocalizedText("avatar_" + std::to_string(avatarId));
}

std::string DskUnlockFrame::GetAvatarQuote(int32_t avatarId) {
  return OrvLocalizedText("avatar_quote_" + std::to_string(avatarId));
}

// ---- shared steps ----

void DskUnlockFrame::SetupCommon() {
  // Runs after the import, so that a button or label from the frame file is found by its path and
  // one is created only when the file has none.
  okButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Bottom/OK"));
  okButton_->SetEventId(OK_EVENT);
  rewardTypeLabel_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Reward Type"));
  SetCloseOnEscape(true);
}

// First step of the setups that show a reward. A file that can't be opened is logged, but
// SetupCommon still runs, so the popup has an OK button and can be closed.
void DskUnlockFrame::ImportKind(const char* file) {
  if (Vyr::File* frame = DskGUIHelpers::LoadFrameFile(file)) {
    // Keeps the file alive through the import and lets go of it at the end of the branch.
    Vyr::StrongRef<Vyr::File> held(frame);
    Import(0, frame);
  } else {
    Vyr::Log(Vyr::LOG_ERROR, "DskUnlockFrame -> couldn't open %s", file);
  }
  SetupCommon();
}

// Returns true when the setup has to stop. Setups call it after ImportKind and before they first
// dereference the object, so even a refused popup has its frame and its OK button.
bool DskUnlockFrame::RefuseNull(const void* object, const char* setup) {
  if (object) return false;
  // An item whose object is missing or of another kind arrives as null: the popup stays empty.
  Vyr::Log(Vyr::LOG_ERROR, "DskUnlockFrame::%s -> no content object", setup);
  return true;
}

// The path is resolved from root, or from the popup itself when root is null. Text arrives already
// localized, so the table lookup is switched off; otherwise the label would be treated as a string
// id.
void DskUnlockFrame::SetText(const std::string& path, const std::string& text, Vyr::Object* root) {
  Vyr::StrongRef<Vyr::GUITextWidget> widget = Vyr::AdoptRef(GetWidgetOrCreateText(root ? root : this, path));
  widget->SetUseTable(false);
  widget->SetLabel(text);
}

void DskUnlockFrame::SetLabelLine(const std::string& path, const DskUnlockLabel& label) {
  Vyr::StrongRef<Vyr::GUITextWidget> widget = Vyr::AdoptRef(GetWidgetOrCreateText(this, path));
  widget->SetUseTable(false);
  widget->SetLabel(label.text);
  widget->SetColor(Vyr::Color(label.textColor));
}

// Needs rewardTypeLabel_, which SetupCommon fills, so it must come after ImportKind. Unlike
// SetText, it takes a string id and localizes it itself.
void DskUnlockFrame::SetTitle(const char* stringId) {
  rewardTypeLabel_->SetUseTable(false);
  rewardTypeLabel_->SetLabel(OrvLocalizedText(stringId));
}

// Selects the texture that later SetIcon calls will use, so it has to run before them. An empty
// override means the default icon texture. Without a texture manager the current texture stays.
void DskUnlockFrame::SetIconTexture(const std::string& textureOverride) {
  Vyr::TextureManager* textures = Vyr::TextureManager::Get();
  if (!textures) return;
  Vyr::Texture* wanted = textures->GetTexture(textureOverride.empty() ? kIconTexture : textureOverride, false);
  if (wanted != iconTexture_.Get()) iconTexture_ = wanted;
}

// The sprite id counts within iconTexture_, so texture and id must come from the same content
// object.
void DskUnlockFrame::SetIcon(const std::string& path, uint32_t spriteId) {
  Vyr::StrongRef<Vyr::GUISpriteWidget> icon = Vyr::AdoptRef(GetWidgetOrCreateSprite(this, path));
  icon->SetTexture(iconTexture_.Get());
  icon->SetSpriteId(spriteId);
}

// Moves a widget from "Description" to the popup's ABOVE_PAPER group, and returns null if
// "Description" has no widget of that name. Callers use the null result to insert their widget
// themselves.
Vyr::GUIWidget* DskUnlockFrame::LiftOutOfDescription(const std::string& name) {
  Vyr::StrongRef<Vyr::GUIWidget> description = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Description"));
  auto* child = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(description.Get(), name));
  if (!child) return nullptr;
  // The position stays the one the file gave within "Description", now counted from the popup.
  const Vyr::Point3D<float> at = description->GetPosition();
  // Both positions have to be read before the move, because the child's own one is relative to
  // "Description".
  const Vyr::Point3D<float> own = child->GetPosition();
  // Detaching may drop the last reference, so this one keeps the child alive until it is inserted
  // again.
  Vyr::StrongRef<Vyr::GUIWidget> held(child);
  child->DetachFromParents();
  // With "Description" at (100, 50) and the child at (20, 30), the child lands at (120, 80). Its
  // depth is kept as it was.
  child->SetPosition({at.x + own.x, at.y + own.y, own.z});
  InsertObject(child, ABOVE_PAPER, 1);
  return child;
}

// ---- setups ----

void DskUnlockFrame::SetupCard(DskCardClass* card) {
  ImportKind(kCardFile);
  if (RefuseNull(card, "SetupCard")) return;
  SetTitle("rewards_summary_card_end");
  SetLabelLine("Reward rarity", CreateCardRarityLabel(*card));
  SetText("Card type", CreateCardTypeLabel(*card));
  Vyr::StrongRef<Vyr::GUIWidget> container =
      Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Description/Card grid container"));
  Vyr::StrongRef<CardGrid> grid = Vyr::AdoptRef(
      GetWidgetOrCreate<CardGrid>(container.Get(), "cards", "CardGrid"));
  // A grid that came with the frame file already has a parent; only a newly created one is
  // attached here, so that it does not end up in the container twice.
  if (grid->GetParentCount() == 0) container->InsertObject(grid.Get(), Vyr::GUIWidget::WIDGETS, 1);
  // The container moves with the grid inside it. If it can't be found under "Description", it is
  // inserted directly and keeps its own position.
  if (!LiftOutOfDescription("Card grid container")) InsertObject(container.Get(), ABOVE_PAPER, 1);
  grid->InsertObject(new CardSetMouseInput("mouse input"), CardSetWidget::INPUT_COMPONENTS, 1);
  grid->InsertObject(new CardSetTooltipController("tooltip controller"), CardSetWidget::INPUT_COMPONENTS, 1);
  grid->SetCardWidth(160);
  grid->Layout(false);
  grid->SetVerticalSpacing(40);
  grid->Layout(false);
  // The card is on display and must not be dragged out of the grid.
  grid->draggable = false;
  // The card widget shows an instance, not a class, so a temporary one is made from the class and
  // initialized before the widget is created.
  Vyr::StrongRef<DskCardInstance> instance(new DskCardInstance(card->GetName()));
  instance->Init(card, 0, true);
  // If no widget can be made, the grid stays empty and the rest of the popup still works.
  if (CardWidget* widget = CreateCardWidget(instance.Get(), nullptr)) {
    Vyr::StrongRef<CardWidget> held(widget);
    grid->InsertObject(widget, CardSetWidget::CARDS, 0);
  }
  // Kept for SwapBack, which starts the card's frame rotation on closing.
  cardGrid_ = grid;
}

void DskUnlockFrame::SetupArtifact(DskArtifactClass* artifact) {
  ImportKind(kArtifactFile);
  if (RefuseNull(artifact, "SetupArtifact")) return;
  // Must precede SetIcon, which reads the texture chosen here.
  SetIconTexture(artifact->textureOverride);
  SetTitle("rewards_summary_artifact_end");
  SetLabelLine("Reward rarity", CreateArtifactRarityLabel(*artifact));
  SetText("Reward Name", artifact->GetLocalizedName());
  SetText("Description/Details", artifact->GetDescription());
  SetIcon("Description/icon", artifact->spriteId);
}

void DskUnlockFrame::SetupCompanion(DskCompanionClass* companion) {
  ImportKind(kCompanionFile);
  if (RefuseNull(companion, "SetupCompanion")) return;
  SetLabelLine("Reward rarity", CreateCompanionRarityLabel(*companion));
  Vyr::StrongRef<Vyr::GUIWidget> description = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Description"));
  // The popup shows the companion as it is on floor 1, and the first matching entry ends the
  // search. Without one, the HP text is left as the frame file set it.
  for (DskCompanionFloorConfig* floor : companion->Floors().Members())
    if (floor && floor->floor == 1) {
      SetText("HP value", std::to_string(floor->maxHp), description.Get());
      break;
    }
  SetText("Companion name", companion->GetLocalizedName(), description.Get());
  SetText("Details", companion->GetDescription(), description.Get());
  // Complete content names a class; a missing one leaves the line empty.
  DskCharacterClass* cls = DskCharacterManager::FindByName(companion->className);
  SetText("Companion class", cls ? OrvLocalizedText(cls->utfPrefix + "_disp_name") : std::string(), description.Get());
  artifactGrid_ = Vyr::AdoptRef(GetWidgetOrCreate<DskArtifactGrid>(description.Get(), "Artifacts", "DskArtifactGrid"));
  // Follows the same floor 1 view as the HP value. Artifacts marked as not visible are skipped, so
  // the grid can hold fewer icons than the companion has artifacts.
  for (DskArtifactClass* artifact : companion->GetArtifactsUpToFloor(1))
    if (artifact && artifact->isVisible) {
      Vyr::StrongRef<DskArtifactWidget> icon(new DskArtifactWidget("Artifact"));
      icon->SetArtifactClass(artifact);
      artifactGrid_->InsertObject(icon.Get(), Vyr::GUIWidget::WIDGETS, 1);
    }
  Vyr::StrongRef<Vyr::HierHierarchyWidget> figure = Vyr::AdoptRef(
      GetWidgetOrCreate<Vyr::HierHierarchyWidget>(description.Get(), "char_hierarchy", "HierHierarchyWidget"));
  // Without a look, the figure keeps the hierarchy it already has.
  if (DskCharacterLook* look = companion->GetCharacterLook()) figure->SetHierarchyPath(look->dungHierarchy);
  figure->SetDirection(11);
  // Runs one update with a time step of 0 after the path and direction are set, so no animation
  // time passes.
  figure->UpdateWidget(0, {0, 0, 0});
  detailsButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(description.Get(), "Details button"));
  detailsButton_->SetEventId(DETAILS_EVENT);
  // Held for the details button, whose event passes this instance to the character details screen.
  companionCharacter_ = companion->CreateInstance();
}

void DskUnlockFrame::SetupOutfit(DskCharacterLook* look) {
  ImportKind(kOutfitFile);
  if (RefuseNull(look, "SetupOutfit")) return;
  SetTitle("outfit_title");
  SetLabelLine("Reward rarity", CreateCosmeticRarityLabel(look->rarity));
  SetText("Description/Outfit type", GetOutfitName(*look));
  SetText("Description/Outfit class", CreateCharacterClassLabel(*look));
  characterWidget_ = Vyr::AdoptRef(
      GetWidgetOrCreate<DskCharacterWidget>(this, "Description/Character widget", "DskCharacterWidget"));
  // The widget is normally lifted with its position corrected; the direct insert covers the case
  // where "Description" has no such child.
  if (!LiftOutOfDescription("Character widget")) InsertObject(characterWidget_.Get(), ABOVE_PAPER, 1);
  // Only stored here: UpdateWidget makes the request on its first full pass.
  portraitPath_ = look->animObj;
}

void DskUnlockFrame::SetupLineButton(DskVoicelineClass* voiceline) {
  voiceline_ = voiceline;
  // The same empty argument is used when the button plays the line, so the measured length belongs
  // to the sound that is heard.
  Vyr::Sound* sound = voiceline->GetSound("");
  // Without a sound the length is 0, so after a press the first update with a step of 0 or more
  // already ends the line and enables the button again.
  lineLength_ = sound ? sound->GetLength() : 0.0;
  lineButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Description/Text Line Button"));
  lineButton_->SetEventId(LINE_EVENT);
  // A line whose sound is the empty placeholder gets a disabled button, with a tooltip that says
  // why.
  if (voiceline->GetSoundOverride() == kEmptySound) {
    lineButton_->SetEnabled(false);
    lineButton_->SetLiteralTooltip(OrvLocalizedText("not_implemented"));
  }
}

// The result tells whether the kind is a cosmetic, not whether the object was usable. An object of
// another class becomes null in the cast, the setup refuses it, and true is still returned. For
// other kinds nothing is imported, and the caller has to choose another setup.
bool DskUnlockFrame::SetupCosmetic(uint8_t kind, Vyr::Object* object) {
  switch (kind) {
    case UNLOCK_OUTFIT: SetupOutfit(Vyr::Cast<DskCharacterLook>(object)); return true;
    case UNLOCK_VOICELINE: SetupVoiceline(Vyr::Cast<DskVoicelineClass>(object)); return true;
    case UNLOCK_EMOTE: SetupEmoticon(Vyr::Cast<DskEmoticonClass>(object)); return true;
    default: return false;
  }
}

void DskUnlockFrame::SetupVoiceline(DskVoicelineClass* voiceline) {
  ImportKind(kVoicelineFile);
  if (RefuseNull(voiceline, "SetupVoiceline")) return;
  // Dereferences the voice line, so it has to stay below the null check.
  SetupLineButton(voiceline);
  SetTitle("voiceline_title");
  SetLabelLine("Reward rarity", CreateCosmeticRarityLabel(voiceline->rarity));
  SetText("Description/Textline", GetVoicelineQuote(*voiceline));
  SetText("Description/Details", GetVoicelineClassLabel(*voiceline));
}

void DskUnlockFrame::SetupEmoticon(DskEmoticonClass* emote) {
  ImportKind(kEmoteFile);
  if (RefuseNull(emote, "SetupEmoticon")) return;
  SetIconTexture(emote->textureOverride);
  SetTitle("emote_title");
  SetLabelLine("Reward rarity", CreateCosmeticRarityLabel(emote->rarity));
  SetText("Description/Emoticon type", GetEmoteKindLabel(*emote));
  Vyr::StrongRef<Vyr::GUITextWidget> details = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Description/Details"));
  // Left as an id, so that the controller's variant can take its place while drawn.
  details->SetUseTable(true);
  details->SetLabel(emote->isBattle ? "battle_emoji_description" : "universal_emoji_description");
  // Remembered so that UpdateWidget can refresh the pad variant of this text on each full pass.
  padHintText_ = details.Get();
  SetText("Reward Name", OrvLocalizedText(emote->utfPrefix + "_name"));
  SetIcon("Description/icon", static_cast<uint32_t>(emote->spriteId));
}

// Gives the avatar's record, or nothing when the manager is absent or does not know the id. Both
// cases are logged here, so callers need no message of their own.
std::optional<OrvAvatarInfo> DskUnlockFrame::GetAvatarInfo(int32_t avatarId) {
  OrvAvatarManager* avatars = OrvAvatarManager::Instance();
  if (!avatars) {
    Vyr::Log(Vyr::LOG_ERROR, "DskUnlockFrame::GetAvatarInfo -> couldn't get avatar manager");
    return std::nullopt;
  }
  auto [known, record] = avatars->GetAvatar(avatarId);
  if (!known) {
    Vyr::Log(Vyr::LOG_ERROR, "DskUnlockFrame::GetAvatarInfo -> avatar manager returned nullopt");
    return std::nullopt;
  }
  return record;
}

void DskUnlockFrame::SetupAvatar(int32_t avatarId) {
  ImportKind(kAvatarFile);
  SetTitle("avatar_title");
  currentAvatarBox_ = Vyr::AdoptRef(GetWidgetOrCreateCheckbox(this, "Description/Current"));
  const std::optional<OrvAvatarInfo> record = GetAvatarInfo(avatarId);
  // An avatar is given by id and not by object, so a failed lookup takes the place of the
  // RefuseNull check.
  if (!record) return;
  // SwapBack reads the id from this copy when the "Current" box is ticked.
  avatar_ = *record;
  SetText("Reward Name", GetAvatarName(avatarId));
  SetText("Description/Details", GetAvatarQuote(avatarId));
  Vyr::StrongRef<AvatarWidget> picture =
      Vyr::AdoptRef(GetWidgetOrCreate<AvatarWidget>(this, "Description/Avatar", "AvatarWidget"));
  picture->SetAvatar(avatarId, avatar_.texture, avatar_.sprite);
  // The reward has just been gained, so the picture is put in the unlocked state directly.
  picture->state = static_cast<int32_t>(OrvAvatarState::Unlocked);
}

void DskUnlockFrame::SetupTorment(DskTormentClass* torment) {
  ImportKind(kTormentFile);
  if (RefuseNull(torment, "SetupTorment")) return;
  SetIconTexture(torment->textureOverride);
  SetTitle("torment_title");
  SetText("Reward Name", torment->GetLocalizedName());
  // The description is filled with the torment's default parameter, since the popup shows the
  // class and not a chosen setting.
  SetText("Description/Details", torment->GetDescription(torment->paramDefault, torment->hasParam));
  SetText("Description/Cost", OrvLocalizedText("torment_points") + std::to_string(torment->tormentPoints));
  SetIcon("Description/icon", torment->spriteId);
  Vyr::StrongRef<Vyr::GUISpriteWidget> icon = Vyr::AdoptRef(GetWidgetOrCreateSprite(this, "Description/icon"));
  const Vyr::Point3D<float> at = icon->GetPosition();
  // The tutorial is placed from the icon's position and width: an icon at (10, 20) that is 64 wide
  // gives (107, 140). Without the common GUI no tutorial is queued.
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance())
    gui->QueueTutorial("torment_modifiers", 1, {at.x + icon->GetSize().x + 33, at.y + 120, at.z}, true);
}

// Takes a plain number, so there is no object to refuse. The title is not set here and stays as
// the frame file has it.
void DskUnlockFrame::SetupTormentLevel(uint16_t level) {
  ImportKind(kTormentLevelFile);
  SetText("Description/Cost", Vyr::FormatString(OrvLocalizedText("torment_level_max_level"), 1, std::to_string(level)));
}

// Has no content to fill in; what the popup shows comes from its frame file and SetupCommon.
void DskUnlockFrame::SetupEndless() { ImportKind(kEndlessFile); }

void DskUnlockFrame::SetupCharacterClass(DskCharacterClass* characterClass) {
  ImportKind(kCharacterClassFile);
  if (RefuseNull(characterClass, "SetupCharacterClass")) return;
  SetTitle("character_class_title");
  {
    // Written out instead of using SetText because the class name also needs its colour.
    Vyr::StrongRef<Vyr::GUITextWidget> name = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Class name"));
    name->SetUseTable(false);
    name->SetLabel(OrvLocalizedText(characterClass->GetName() + "_disp_name"));
    name->SetColor(Vyr::Color(kGold));
  }
  SetText("Description/Fluff desc", OrvLocalizedText(characterClass->GetName() + "_desc_fluff"));
  characterWidget_ = Vyr::AdoptRef(
      GetWidgetOrCreate<DskCharacterWidget>(this, "Description/Character widget", "DskCharacterWidget"));
  if (!LiftOutOfDescription("Character widget")) InsertObject(characterWidget_.Get(), ABOVE_PAPER, 1);
  // A class has no portrait of its own here, so the animation of its default outfit is used.
  // UpdateWidget requests it as it does for an outfit.
  portraitPath_ = DskGUIHelpers::GetDefaultOutfitAnimObj(characterClass->GetName());
}

// ---- running ----

int DskUnlockFrame::ProcessEvent(Vyr::VyrEvent* event) {
  // Event kinds are compared by address. The check comes first because the cast below is valid
  // only for this kind; other events, and null, go to the base class.
  if (!event || event->kind != &Vyr::GUIEventActivated) return DskGUIFrame::ProcessEvent(event);
  switch (static_cast<Vyr::Event*>(event)->param) {
    case OK_EVENT:
      SwapBack(false);
      return 0;
    case LINE_EVENT:
      if (voiceline_)
        if (Vyr::Sound* sound = voiceline_->GetSound("")) sound->Play(1.0f, 0.0f, false, 1.0f, 2);
      // Restarts the timer for UpdateWidget. The button stays disabled until the line's length has
      // passed, so the line can't be started over itself.
      lineElapsed_ = 0;
      linePlaying_ = true;
      if (lineButton_) lineButton_->SetEnabled(false);
      return 0;
    case DETAILS_EVENT:
      // Companion popups are the ones that fill companionCharacter_ and give a button this event.
      if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->OpenCharacterDetails(companionCharacter_.Get(), false);
      return 0;
    default:
      // Buttons with other ids are left to the base class.
      return DskGUIFrame::ProcessEvent(event);
  }
}

int DskUnlockFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Builds the pad navigation when there is no list yet or the list is empty, so the pad has
  // targets to move between.
  if (Vyr::PadNavigationList* navigation = GetNavigation(); !navigation || navigation->targets.empty())
    RebuildPadNavigation(true);
  Vyr::Root* root = Vyr::Root::Get();
  if (root && root->GetInputState().IsKeyPressed(0x0D)) {
    SwapBack(false);
    return 0;
  }
  // A pad press is turned into the same activation event as a click on OK, so both take the same
  // path through ProcessEvent.
  if (okButton_ && DskGamepadHelpers::PressWidgetOnKeys(okButton_.Get(), {1})) {
    Vyr::Event ok(&Vyr::GUIEventActivated, OK_EVENT, this);
    ProcessEvent(&ok);
    return 0;
  }
  const int result = DskGUIFrame::UpdateWidget(dt, offset);
  if (linePlaying_) {
    // For a line of 2.5 seconds, the button comes back on the first update where the summed steps
    // reach 2.5.
    lineElapsed_ += dt;
    if (lineElapsed_ >= lineLength_) {
      linePlaying_ = false;
      if (lineButton_) lineButton_->SetEnabled(true);
    }
  }
  // The companion's artifact icons follow the popup's own appearing and disappearing phases.
  if ((GetState() == APPEARING || GetState() == DISAPPEARING) && artifactGrid_)
    DskGUIHelpers::SetArtifactWidgetsPhase(artifactGrid_.Get(), GetState());
  // The flag makes this a single request, however many updates follow. SwapBack sets it too, so a
  // popup closed before its first full update does not load a portrait.
  if (characterWidget_ && !portraitRequested_) {
    characterWidget_->RequestAnimObjPath(portraitPath_);
    portraitRequested_ = true;
  }
  if (okButton_) DskGamepadHelpers::UpdatePadSprite(okButton_.Get());
  if (auto* hint = padHintText_.GetAs<Vyr::GUIWidget>()) DskGamepadHelpers::UpdatePadSprite(hint);
  return result;
}

int DskUnlockFrame::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  DskSpriteInfoManager* sprites = DskSpriteInfoManager::Instance();
  // The scale of this sprite entry is changed for the popup's own drawing and ends with the scope,
  // so the shared table is not left altered. Without a manager the scope gets a null table.
  ScopedSpriteInfoScale scale(sprites ? sprites->GetSpriteTable() : nullptr);
  scale.Scale(std::vector<std::string_view>{"zI"}, 0.6f);
  DskGUIFrame::RenderWidget(dt, offset, param);
  // The base class's result is dropped, and 1 is returned in every case.
  return 1;
}

void DskUnlockFrame::SwapBack(bool force) {
  // A second OK or key press while the popup is already disappearing must not store the avatar or
  // notify observers again.
  if (GetState() == DISAPPEARING) return;
  // An observer may drop its reference to the popup during the notification, so this one keeps it
  // alive to the end of the method.
  Vyr::StrongRef<DskUnlockFrame> held(this);
  // The avatar changes on closing and not on ticking, so the player can still untick the box
  // before leaving.
  if (currentAvatarBox_ && currentAvatarBox_->IsChecked())
    if (OrvProfile* profile = OrvProfile::GetCurrent()) profile->SetAvatarId(avatar_.id);
  if (characterWidget_) {
    // Requests an empty path in place of the portrait and marks it as requested, so that updates
    // during the closing phase don't ask for the portrait again.
    portraitPath_.clear();
    characterWidget_->RequestAnimObjPath(portraitPath_);
    portraitRequested_ = true;
  }
  if (cardGrid_) DskGUIHelpers::StartCardFrameRotation(cardGrid_.Get());
  // The event lives on the stack, so observers must not keep a pointer to it. They are told before
  // the base class acts, while the popup's state is not yet changed by it.
  Vyr::Event closed(&DskUnlockFrameClosed, 0, this);
  NotifyObservers(&closed);
  DskGUIFrame::SwapBack(force);
}
