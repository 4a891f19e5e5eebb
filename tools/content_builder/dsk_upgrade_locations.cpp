/*
 * Fills a caller's sample with four locations and then with the window texts, which are appended
 * straight to the sample's text list as key and wording pairs. It returns nothing and reports no
 * failure, and it adds to whatever the sample already holds.
 */
#include "tools/content_builder/dsk_location_content.h"

namespace Vyr::Content {

// The card-upgrade actions and the deck-editing ones, with the texts their windows show.
void AddDskUpgradeLocations(DskLocationSample& sample) {
  // The doubled backslash puts a literal \1 into the text; with a single one the compiler would
  // read an octal escape and store the character of code 1 instead.
  AddSampleLocation(sample, "smithy", "Smithy",
                    {{"Forge", "forge", 5, "Forge", "Upgrade a card of your deck."},
                     {"Weld", "weld", 3, "Weld", "Upgrade one of your \\1 cards."}});
  AddSampleLocation(sample, "whetstone_camp", "Whetstone Camp",
                    {{"Refine", "refine", 2, "Refine", "Upgrade a random card of your deck."},
                     {"CleanYourWeapon", "clean_your_weapon", 4, "Clean your weapon", "Upgrade \\1."},
                     {"ToolUp", "tool_up", 3, "Tool up", "Upgrade \\1."}});
  AddSampleLocation(sample, "catacombs", "Catacombs",
                    {{"GiveHonor", "give_honor", 3, "Give honor", "Turn \\1 into \\2."},
                     {"SearchCorpses", "search_corpses", 2, "Search the corpses", "Add \\1 to your deck."},
                     {"Plan", "plan", 2, "Plan", "Keep a card of your choice in your opening hand."}});
  // These counts are spelled out in words, without a marker, so a changed number of cards needs
  // its sentence edited too.
  AddSampleLocation(sample, "monastery", "Monastery",
                    {{"PrayTogether", "pray_together", 4, "Pray together", "Remove a card of your choice."},
                     {"UndergoExorcism", "undergo_exorcism", 7, "Undergo an exorcism",
                      "Remove two cards of your choice."},
                     {"Stash", "stash", 1, "Stash", "Remove one of three cards of your deck."}});
  // Appending checks for no existing key, so a second call on the same sample would list these six
  // keys twice.
  sample.texts.emplace_back("adventure_upgrade_card_title", "Choose a card to upgrade");
  sample.texts.emplace_back("adventure_screen_no_gems_card", "Leave without an upgrade? The price stays paid.");
  sample.texts.emplace_back("adventure_screen_confirm_title", "Are you sure?");
  sample.texts.emplace_back("remove_n_cards", "Remove \\1 cards");
  sample.texts.emplace_back("wnd_btn_confirm", "Confirm");
  sample.texts.emplace_back("retire_cancel_label", "Cancel");
}

}  // namespace Vyr::Content
