/*
 * Keeps the card list window's settings, reads and writes them as a versioned stream, and reports
 * edits to whoever holds the object. Setters and the editable properties built on them store a
 * value and then go through Changed, which sends one event up to the parents. Serialize writes
 * into the fields directly and sends nothing, so a listener that reloads an object in place has to
 * refresh itself. Field order in Serialize is the stream format, so new fields go at the end
 * behind a version check.
 */
#include "game/screens/common/cards_frame_settings.h"

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "game/screens/common/cards_frame.h"

namespace {
// One path serves both directions: saving writes 1 or 0, loading replaces the byte and takes any
// nonzero value as true. On failure the flag keeps its old value.
bool SerializeByteFlag(Vyr::ObjectSerializator* s, bool& value) {
  uint8_t byte = value ? 1 : 0;
  if (!s->SerializeBytes(&byte, 1)) return false;
  value = byte != 0;
  return true;
}

// Stops at the first value that fails, leaving the earlier ones already replaced. The round trip
// through uint32_t keeps the bits, so -1 comes back as -1.
bool SerializeInts(Vyr::ObjectSerializator* s, std::initializer_list<int32_t*> values) {
  for (int32_t* value : values) {
    uint32_t raw = static_cast<uint32_t>(*value);
    if (!s->Serialize32(&raw, 1)) return false;
    *value = static_cast<int32_t>(raw);
  }
  return true;
}
}  // namespace

VYR_CLASS(DskCardsFrameSettings, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(DskCardsFrameSettings)

void DskCardsFrameSettings::RegisterProperties(Vyr::CppClass* cls) {
  using S = DskCardsFrameSettings;
  // Both accessors go through the setters, as the member fields below are given theirs, so an edit
  // made through a property also notifies the parents.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<S, Vyr::Point2D<float>>(
      "Size", 0, [](S& s) { return s.size; }, [](S& s, const Vyr::Point2D<float>& v) { s.SetSize(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<S, std::string>(
      "Title", 0, [](S& s) { return s.title; }, [](S& s, const std::string& v) { s.SetTitle(v); }));
  Vyr::AddMemberField(cls, "Translate title", &S::translateTitle, &S::SetTranslateTitle);
  Vyr::AddMemberField(cls, "Card count in title", &S::cardCountInTitle, &S::SetCardCountInTitle);
  Vyr::AddMemberField(cls, "Card width", &S::cardWidth, &S::SetCardWidth);
  Vyr::AddMemberField(cls, "Card horizontal spacing", &S::horizontalSpacing, &S::SetHorizontalSpacing);
  Vyr::AddMemberField(cls, "Card vertical spacing", &S::verticalSpacing, &S::SetVerticalSpacing);
  Vyr::AddMemberField(cls, "Card cards to select", &S::cardsToSelect, &S::SetCardsToSelect);
  Vyr::AddMemberField(cls, "Show scrollbar", &S::showScrollbar, &S::SetShowScrollbar);
  Vyr::AddMemberField(cls, "Confirm button present", &S::confirmPresent, &S::SetConfirmPresent);
  Vyr::AddMemberField(cls, "Show upgrades on click", &S::showUpgradesOnClick, &S::SetShowUpgradesOnClick);
}

bool DskCardsFrameSettings::Serialize(Vyr::ObjectSerializator* s) {
  if (!Vyr::Object::Serialize(s)) return false;
  // Saving writes this value; loading overwrites it with the stream's own version, which the
  // checks below then use.
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1)) return false;
  if (version > kVersion) return Vyr::Fail("DskCardsFrameSettings::Serialize -> unknown version %d", int(version));
  if (!Vyr::SerializeFloats(s, {&size.x, &size.y}) || !s->SerializeString(title) ||
      !SerializeByteFlag(s, translateTitle) || !SerializeByteFlag(s, cardCountInTitle) ||
      !SerializeInts(s, {&cardWidth, &horizontalSpacing, &verticalSpacing, &cardsToSelect}) ||
      !SerializeByteFlag(s, showScrollbar))
    return false;
  // A version 1 stream ends before this flag, so the field keeps the value it had, false in a
  // freshly made object. A version 2 stream does the same for the next flag.
  if (version >= 2 && !SerializeByteFlag(s, confirmPresent)) return false;
  if (version >= 3 && !SerializeByteFlag(s, showUpgradesOnClick)) return false;
  if (s->IsLoading() && cardWidth < 1) {
    return Vyr::Fail("DskCardsFrameSettings::Serialize -> card width %d below 1", int(cardWidth));
  }
  return true;
}

// Old and new values are not compared, so setting the same value again still sends the event. The
// event lives on the stack: a receiver may use it during the call but must not keep its address.
void DskCardsFrameSettings::Changed() {
  Vyr::Event changed(&DskCardsFrameSettingsChangedEvent, kChangedEventId, this);
  SendEventToParents(&changed);
}

void DskCardsFrameSettings::SetSize(Vyr::Point2D<float> value) {
  size = value;
  Changed();
}

void DskCardsFrameSettings::SetTitle(std::string value) {
  title = std::move(value);
  Changed();
}

void DskCardsFrameSettings::SetTranslateTitle(bool value) {
  translateTitle = value;
  Changed();
}

void DskCardsFrameSettings::SetCardCountInTitle(bool value) {
  cardCountInTitle = value;
  Changed();
}

void DskCardsFrameSettings::SetCardWidth(int32_t value) {
  cardWidth = value;
  Changed();
}

void DskCardsFrameSettings::SetHorizontalSpacing(int32_t value) {
  horizontalSpacing = value;
  Changed();
}

void DskCardsFrameSettings::SetVerticalSpacing(int32_t value) {
  verticalSpacing = value;
  Changed();
}

void DskCardsFrameSettings::SetCardsToSelect(int32_t value) {
  cardsToSelect = value;
  Changed();
}

void DskCardsFrameSettings::SetShowScrollbar(bool value) {
  showScrollbar = value;
  Changed();
}

void DskCardsFrameSettings::SetConfirmPresent(bool value) {
  confirmPresent = value;
  Changed();
}

void DskCardsFrameSettings::SetShowUpgradesOnClick(bool value) {
  showUpgradesOnClick = value;
  Changed();
}
