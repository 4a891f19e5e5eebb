/*
 * Queries the string table on each call, so nothing cached outlives a language change.
 */
#include "launcher/gui/localized_text.h"

#include "engine/storage/root.h"
#include "engine/storage/string_table.h"

std::string OrvLocalizedText(const std::string& id) {
  Vyr::Root* root = Vyr::Root::Instance();
  return root ? root->GetStringTable().GetString(id) : id;
}
