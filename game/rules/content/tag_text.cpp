/*
 * Converts between a set of tags and its comma-joined text.
 */
#include "game/rules/content/tag_text.h"

#include <iterator>
#include <vector>

#include "engine/storage/text_utils.h"

namespace DskTagText {

std::string Join(const std::set<std::string>& tags) {
  std::string text;
  for (auto tag = tags.begin(); tag != tags.end(); ++tag) {
    if (tag != tags.begin()) text += ',';
    text += *tag;
  }
  return text;
}

std::set<std::string> Split(std::string_view text) {
  std::vector<std::string> pieces = Vyr::SplitString(text, ',');
  // The set drops repeats and sorts: "b,a,b" becomes {a, b}, which Join writes as "a,b".
  return {std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end())};
}

}  // namespace DskTagText
