/*
 * Keeps the English wording of a friend's co-op invitation as a constant table and joins it into
 * one string on request, with no state between calls.
 */
#include "tools/content_builder/dsk_invite_texts.h"

#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

// The doubled backslash leaves \1 and \2 in the text: \1 is the service the invitation came
// through, \2 the one this game uses. Ids ending in "_pad" repeat a plain answer with its pad
// button, so reword both together.
constexpr SampleString kTexts[] = {
    {"lobby_invite_accepted_title", "Invitation"},
    {"lobby_invite_accepted_desc", "Joining your friend ends the game you are in. Leave it?"},
    {"lobby_invite_metadata_desc", "Looking for your friend's game..."},
    {"join_error_no_lobby", "The game you were invited to could not be found."},
    {"comp_retire_confirm_yes", "Yes"},
    {"comp_retire_confirm_yes_pad", "Yes (Y)"},
    {"comp_retire_confirm_no", "No"},
    {"comp_retire_confirm_no_pad", "No (B)"},
    {"different_backend_invite_title", "Invitation from another service"},
    {"different_backend_invite_desc", "This invitation was sent through \\1, but this game plays through \\2."},
};

}  // namespace

// The heading brings its own newline, which keeps the first text off the "#" line.
std::string DskInviteTexts() { return SampleTextLines("# Co-op: a friend's invitation.\n", kTexts); }

}  // namespace Vyr::Content
