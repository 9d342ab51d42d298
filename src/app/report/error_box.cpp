/*
 * Shows an error box from narrow or UTF-16 text and, when asked, ends the process after the box
 * call returns.
 */
#include "app/report/error_box.h"

#include "app/report/report.h"
#include "app/text/wide_text.h"
#include "platform/message_box.h"

void ShowErrorBox(const char* text, const char* caption, bool end) {
    // The platform call takes the caption first, and null pointers become empty strings.
    platform::ShowMessageBox(caption ? caption : "", text ? text : "",
                             platform::MessageBoxKind::Error);
    if (end) {
        EndProcess(1);
    }
}

void ShowErrorBoxW(std::u16string_view text, std::u16string_view caption, bool end) {
    platform::ShowMessageBox(WideToUtf8(caption), WideToUtf8(text),
                             platform::MessageBoxKind::Error);
    if (end) {
        EndProcess(1);
    }
}
