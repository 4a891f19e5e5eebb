/*
 * Keeps the rejoin prompt's title and question in one table and passes it whole to
 * SampleTextLines, so a new row needs no other change.
 */
#include "tools/content_builder/dsk_reconnection_texts.h"

#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

constexpr SampleString kTexts[] = {
    {"mainmenu_reconnection_title", "Rejoin your party?"},
    {"mainmenu_reconnection_desc", "Your last co-op game was interrupted. Do you want to rejoin it?"},
};

}  // namespace

std::string DskReconnectionTexts() { return SampleTextLines("# Co-op: rejoining an interrupted game.\n", kTexts); }

}  // namespace Vyr::Content
