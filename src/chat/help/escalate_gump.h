// CEscalateGump: the staff's escalation dialog, which passes the call page's call on with a note
// the staff member types (at most 254 characters), or is cancelled.
#pragma once

#include <cstdint>
#include <string>

#include "gump/core/gump.h"

class CThumbGump;

inline constexpr int32_t kEscalateSendId = 21;
inline constexpr int32_t kEscalateCancelId = 20;
inline constexpr size_t kEscalateNoteMax = 254;
inline constexpr int32_t kEscalateMinHeight = 220;

class CEscalateGump : public CGump {
public:
    // Opens at the top level with the close reason to send and the call page it closes.
    CEscalateGump(int32_t reason, CGump* ownerPage);

    bool IsEscalateGump() const override { return true; }
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnKey(uint32_t key) override;
    void OnFocusLost() override;
    void OnButton(int32_t id) override;
    void OnScroll(int32_t position, int32_t range, CGump* sender) override;
    void Resize(int32_t w, int32_t h, int32_t flag) override;

    // Leaves editing (no caret, no keys) and redraws.
    void EndEdit();
    // Sends the note for the current call, closes the call page and the dialog.
    void Send();

    std::u16string heading = u"Enter call escalation text to be passed to the GQ menu.";
    std::u16string note;
    int32_t caret = 0;
    uint8_t editing = 0;
    int32_t reason = 0;
    CGump* ownerPage = nullptr;
    CThumbGump* thumb = nullptr;
    int32_t scrollOffset = 0;
    int32_t scrollMax = 0;
    int32_t thumbRange = 0;
    int32_t clickState = 0;
    uint32_t doubleClickDeadline = 0;

private:
    void StartEditing();
    void Layout();
    // The heading's wrapped height, and the note's top before scrolling.
    int32_t HeadingHeight() const;
    int32_t NoteTop() const;
    // Scrolls so that the caret's line shows in the text box.
    void ScrollToCaret();
    void SyncThumb();
    void Redraw();

    bool dragging_ = false;
};
