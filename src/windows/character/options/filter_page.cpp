// The options window's filter page: the ignore list, the obscene word list shown only once the
// filter password is given, the masked password field, the two filter switches and the change
// of the filter password.
#include <cstring>
#include <string>

#include "app/settings/config_file.h"
#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "app/text/text_field_copy.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/edit_list.h"
#include "gump/controls/input_control.h"
#include "gump/controls/unicode_input_control.h"
#include "gump/core/gump_callbacks.h"
#include "gump/dialogs/dumb_gump.h"
#include "gump/dialogs/message_box.h"
#include "windows/character/options/option_items.h"
#include "windows/character/options/option_labels.h"
#include "windows/character/options/options_gump.h"
#include "world/speech/word_filter.h"

namespace {

constexpr uint16_t kFieldHue = 902;
constexpr int32_t kPasswordLength = 16;
constexpr int32_t kUnlockTextWidth = 152;
constexpr char kUnlockText[] = "Click to edit Profanity List";
constexpr std::pair<int32_t, int32_t> kLabelPlaces[] = {
    {162, 115}, {312, 115}, {162, 247}, {332, 247}};

// The tag decides where the field appears: the current password sits on the filter page, the new
// one and its repeat on the password change page.
InputControl* MakePasswordField(COptionsGump& window, int32_t x, int32_t y, uint8_t tag) {
    auto* field = new InputControl(x, y, 0, 2440, 0, kFieldText, kPasswordLength, 1, kFieldHue,
                                   true, false, 0);
    field->password = 1;
    field->page = tag;
    field->Link(&window);
    return field;
}

CButtonGump* MakeButton(COptionsGump& window, int32_t x, int32_t y, int32_t mode, int32_t frame,
                        int32_t art, int32_t pressed, int32_t hover, int32_t id, uint8_t tag) {
    auto* button = new CButtonGump(x, y, 0, mode, frame, ForwardButtonId, art, pressed, 0);
    button->hoverArt = hover;
    // FilterButton switches on this id, so each button needs its own OptionsButton value.
    button->id = id;
    button->reportId = 1;
    button->page = tag;
    button->Link(&window);
    return button;
}

// The words' list ends in an empty line, the ignore list in "(new)".
template <class List, class Text>
void ForEachLineButLast(List* list, const auto& take) {
    if (!list) {
        return;
    }
    // Stops at the node that has no successor, so lines "a", "b" and "(new)" hand over "a" and
    // "b". Whatever the last line holds is left out, and a list with one line gives nothing.
    for (auto* node = list->head; node && node->next; node = node->next) {
        take(Text(node->field->Text()), node->field->number);
    }
}

}  // namespace

void COptionsGump::BuildFilterPage() {
    const uint8_t tag = kOptionsFilterPage;
    // These three are working copies: the page changes them, and the settings follow only in
    // ApplyFilterPage.
    passwordOn = g_FilterPWOn;
    obscenityOn = g_ObscenityFilter;
    filterPassword = g_FilterPassword;
    passwordField = MakePasswordField(*this, 132, 270, tag);

    ignoreList = new CEditListGump(291, 141, 0, 0, 2433, 20);
    ignoreList->page = tag;
    ignoreList->Link(this);
    for (const IgnoreEntry& entry : GetIgnoreList()) {
        // The length is bounded by the field's size, so a name that fills it without a terminating
        // zero is still read correctly. The serial travels as the line's signed number and
        // ApplyFilterPage casts it back, which keeps its bits.
        ignoreList->AddLine(std::string_view(entry.name, ::strnlen(entry.name, kIgnoreNameBytes)),
                            static_cast<int32_t>(entry.serial));
    }
    ignoreList->AddLine("(new)", 0);

    PlaceOptionLabels(*this, kOptionsFilterPage, kLabelPlaces);
    obscenitySwitch = MakeButton(*this, 128, 110, kButtonToggle, obscenityOn ? 1 : 0, 2151, 2153,
                                 2152, OptionsButton::ObscenitySwitch, tag);
    passwordSwitch = MakeButton(*this, 128, 242, kButtonToggle, passwordOn ? 1 : 0, 2151, 2153,
                                2152, OptionsButton::PasswordSwitch, tag);

    wordList = new CUnicodeEditListGump(122, 141, 0, 0, 2431, 120, 30);
    // The words are loaded at once but start under the hidden tag; the unlock area and its text
    // take their place until FilterButton swaps the tags.
    wordList->page = kOptionsHiddenTag;
    wordList->Link(this);
    for (const std::u16string& word : GetFilterWords()) {
        wordList->AddLine(word, 0);
    }
    // The trailing empty line is the place for a new word, and it keeps the last real word from
    // being the line that ForEachLineButLast drops.
    wordList->AddLine(u"", 0);

    unlockArea = new CButtonGump(CButtonGump::RectArea{122, 141, 210, 211}, 0, kButtonPush, 0,
                                 ForwardButtonId, 0);
    unlockArea->id = OptionsButton::UnlockWords;
    unlockArea->reportId = 1;
    unlockArea->page = tag;
    unlockArea->Link(this);
    changePasswordButton = MakeButton(*this, 300, 242, kButtonPush, 0, 2472, 2473, 2474,
                                      OptionsButton::ChangePassword, tag);
    // The change page's controls are built now with the rest and appear when FilterButton switches
    // the window's page.
    newPasswordField = MakePasswordField(*this, 213, 145, kOptionsPasswordChangePage);
    repeatPasswordField = MakePasswordField(*this, 212, 193, kOptionsPasswordChangePage);
    cancelChangeButton =
        MakeButton(*this, 234, 227, kButtonPush, 0, 2455, 2454, 2453,
                   OptionsButton::CancelPasswordChange, kOptionsPasswordChangePage);
    acceptChangeButton =
        MakeButton(*this, 305, 226, kButtonPush, 0, 2450, 2451, 2452,
                   OptionsButton::AcceptPasswordChange, kOptionsPasswordChangePage);

    int widest = 0, tall = 0, ascent = 0;
    // Measures first, because the pixel buffer needs the wrapped height: 152 wide and 28 tall
    // would take 4256 pixels. With a height of 0 no picture is made, which is why FilterButton
    // tests unlockPicture before using it.
    MeasureAsciiTextWrapped(1, kUnlockText, kUnlockTextWidth, widest, tall, ascent, 0);
    if (tall > 0) {
        std::vector<uint16_t> pixels(static_cast<size_t>(kUnlockTextWidth) * tall, 0);
        DrawAsciiTextWrapped(0, 0, 1, kFieldHue, kUnlockText, kUnlockTextWidth, pixels.data(),
                             kUnlockTextWidth, {0, 0, kUnlockTextWidth, tall}, 0, 0, true);
        unlockPicture = new CDumbGump(132, 160, 0, kUnlockTextWidth, tall, 0, pixels, -1);
        unlockPicture->page = tag;
        unlockPicture->Link(this);
    }
}

bool COptionsGump::CheckFilterPassword() {
    // With the password switch off any text passes, even an empty field. The comparison uses the
    // working copy, so a password accepted on the change page is the one asked for from then on,
    // before the page is applied.
    if (!passwordOn || std::string(passwordField->Text()) == filterPassword) {
        return true;
    }
    ShowMessageBox("Password incorrect!", this, 0, false);
    return false;
}

void COptionsGump::FilterButton(int32_t id) {
    switch (id) {
        case OptionsButton::UnlockWords:
            if (CheckFilterPassword()) {
                // The unlock area and its text go under the hidden tag as the list comes out of
                // it, so the area no longer takes clicks meant for the words. ResetFilterWords
                // also reads the list's tag to tell whether the words are unlocked.
                unlockArea->page = kOptionsHiddenTag;
                if (unlockPicture) {
                    unlockPicture->page = kOptionsHiddenTag;
                }
                wordList->page = kOptionsFilterPage;
            }
            break;
        case OptionsButton::ChangePassword:
            if (CheckFilterPassword()) {
                page = kOptionsPasswordChangePage;
                // Both fields are emptied on each visit, so text typed before a cancelled change
                // does not come back.
                newPasswordField->SetText("");
                newPasswordField->Redraw();
                repeatPasswordField->SetText("");
                repeatPasswordField->Redraw();
            }
            break;
        case OptionsButton::CancelPasswordChange:
            page = kOptionsFilterPage;
            break;
        case OptionsButton::AcceptPasswordChange:
            // On a mismatch the page is left as it is, so the user can correct the two fields.
            if (newPasswordField->Text() != repeatPasswordField->Text()) {
                ShowMessageBox("Passwords did not match!", this, 0, false);
                break;
            }
            filterPassword = std::string(newPasswordField->Text());
            page = kOptionsFilterPage;
            break;
        case OptionsButton::ObscenitySwitch:
        case OptionsButton::PasswordSwitch: {
            CButtonGump* button =
                id == OptionsButton::ObscenitySwitch ? obscenitySwitch : passwordSwitch;
            // A reference, so the flip below changes the window's own member.
            uint8_t& flag = id == OptionsButton::ObscenitySwitch ? obscenityOn : passwordOn;
            // The check sees the flag before the flip: switching the password off asks for it,
            // while switching it on does not, because passwordOn is still 0. The obscenity switch
            // is held to the same check.
            if (!CheckFilterPassword()) {
                // A refused click must leave the button showing the flag that did not change.
                button->currentFrame = flag ? 1 : 0;
                break;
            }
            flag = flag ? 0 : 1;
            page = kOptionsFilterPage;
            break;
        }
        default:
            break;
    }
}

void COptionsGump::ResetFilterWords() {
    // Words that are still locked are not reset.
    if (!wordList || wordList->page != kOptionsFilterPage) {
        return;
    }
    // Takes lines off the front until one is left; the loop relies on RemoveLine moving head on.
    while (wordList->head && wordList->head->next) {
        wordList->RemoveLine(wordList->head);
    }
    // Either way the list ends with a single empty line, the state in which ApplyFilterPage stores
    // no words.
    if (!wordList->head) {
        wordList->AddLine(u"", 0);
    } else if (!wordList->head->field->Text().empty()) {
        wordList->head->field->SetText(u"");
        wordList->head->field->Redraw();
    }
}

void COptionsGump::ApplyFilterPage() {
    g_FilterPWOn = passwordOn;
    g_ObscenityFilter = obscenityOn;
    g_FilterPassword = filterPassword;
    SetConfigValue(ConfigKind::FilterPWOn, passwordOn ? "yes" : "no");
    SetConfigValue(ConfigKind::ObscenityFilter, obscenityOn ? "yes" : "no");
    // The settings files keep it sealed by the user's secret store.
    SetConfigValue(ConfigKind::FilterPassword, filterPassword);

    std::vector<IgnoreEntry>& ignored = GetIgnoreList();
    // The stored list is rebuilt from the lines on the page, so a line removed there disappears
    // here as well.
    ignored.clear();
    ForEachLineButLast<CEditListGump, std::string_view>(
        ignoreList, [&](std::string_view name, int32_t number) {
            // Lines beyond the limit are skipped, so the earliest ones are kept.
            if (ignored.size() >= kMaxIgnoreEntries) {
                return;
            }
            IgnoreEntry entry;
            CopyIntoField(entry.name, name);
            entry.serial = static_cast<uint32_t>(number);
            ignored.push_back(entry);
        });
    std::vector<std::u16string>& words = GetFilterWords();
    // The list was filled even while hidden, so applying with the words locked writes back the
    // loaded ones.
    words.clear();
    ForEachLineButLast<CUnicodeEditListGump, std::u16string_view>(
        wordList, [&](std::u16string_view word, int32_t) {
            // Empty lines are skipped without counting towards the limit, and a longer word is cut
            // to kMaxFilterWordUnits.
            if (!word.empty() && words.size() < kMaxFilterWords) {
                words.emplace_back(word.substr(0, kMaxFilterWordUnits));
            }
        });
    // Both saves wait until both lists have been rebuilt.
    SaveFilterLists(0);
    SaveFilterLists(1);
}
