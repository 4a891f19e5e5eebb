/*
 * Turns a fixed table of keys and English sentences into string-file text, with a comment line at
 * its head.
 */
#include "tools/content_builder/dsk_coop_texts.h"

#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

constexpr SampleString kTexts[] = {
    {"connection_lost_title", "Connection lost"},
    {"connection_lost_ok", "OK"},
    {"connection_lost_internet", "The connection to the internet was lost, so the co-op game had to end."},
    {"connection_lost_steam", "The connection to the online service was lost, so the co-op game had to end."},
    {"connection_lost_sdr", "The connection to the other players' network was lost, so the co-op game had to end."},
};

}  // namespace

// The whole table is handed over, so a new row in kTexts needs no change here.
std::string DskCoopTexts() { return SampleTextLines("# Co-op: the connection-lost notice.\n", kTexts); }

}  // namespace Vyr::Content
