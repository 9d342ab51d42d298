/*
 * Manages the chain of texts over an object, newest at the head, and a list of copies that outlive
 * a deleted object. Showing a text first makes room in the chain and then creates the bark gump.
 * Stashing copies the chain under the object's serial, applying moves the matching copies out and
 * shows them again, and repeated expiry calls drop those that no object claimed.
 */
#include "world/objects/overhead_texts.h"

#include <cstdint>
#include <string>
#include <vector>

#include "windows/world/overlays/bark_gump.h"
#include "world/objects/item.h"
#include "world/speech/journal.h"
#include "world/speech/system_message.h"

namespace {

struct PendingOverheadText {
    uint32_t serial = 0;
    bool ascii = true;
    std::string text;
    std::u16string wideText;
    std::string language;
    uint16_t hue = 0;
    int32_t font = 0;
    uint8_t age = 0;
    uint32_t startTick = 0;
    uint32_t lifetime = 0;
};

// The age is raised before it is compared, so a record survives four expiry calls with ages 1 to 4
// and goes at the fifth.
constexpr uint8_t kPendingTextMaxAge = 4;

std::vector<PendingOverheadText> g_pending;

// Texts nearest the tail first: the oldest unkept one.
CBarkGump* OldestUnkept(CBarkGump* head) {
    CBarkGump* found = nullptr;
    // The walk doesn't stop at the first match: the last unkept text it meets is the one nearest
    // the tail, hence the oldest. Null means that the chain is empty or holds kept texts alone.
    for (CBarkGump* t = head; t; t = t->chainNext) {
        if (!t->GetKeepFlag()) {
            found = t;
        }
    }
    return found;
}

size_t CountTexts(const CBarkGump* head) {
    size_t n = 0;
    for (const CBarkGump* t = head; t; t = t->chainNext) {
        ++n;
    }
    return n;
}

}  // namespace

void CStaticItem::TrimOverheadTexts() {
    // Leaves at most two texts, so that the next one makes three. Kept texts are passed over, and
    // when nothing else is left the chain stays longer. The loop relies on the deletion to unlink
    // the text from overheadText.
    while (CountTexts(overheadText) >= 3) {
        CBarkGump* victim = OldestUnkept(overheadText);
        if (!victim) {
            return;
        }
        delete victim;
    }
}

void CStaticItem::ClearOverheadTexts() {
    while (CBarkGump* victim = OldestUnkept(overheadText)) {
        delete victim;
    }
}

CBarkGump* CStaticItem::ShowOverheadText(std::string_view text, uint16_t textHue, int32_t font,
                                         CGump* parentWindow, bool keepFlag) {
    TrimOverheadTexts();
    return CreateBarkGump(this, text, textHue, font, parentWindow, keepFlag);
}

CBarkGump* CStaticItem::ShowOverheadAsciiText(std::string_view text, uint16_t textHue, int32_t font,
                                              CGump* parentWindow) {
    // Unlike ShowOverheadText, which keeps up to two earlier texts, this one removes every unkept
    // text before it shows the new one.
    ClearOverheadTexts();
    return CreateBarkGump(this, text, textHue, font, parentWindow, false);
}

void StashOverheadTexts(const CStaticItem* object) {
    // Objects without a serial are skipped, since the serial is the key by which the copies are
    // found again.
    if (!object || !object->HasSerial()) {
        return;
    }
    const uint32_t serial = static_cast<const CItem*>(object)->serial;
    for (const CBarkGump* t = object->overheadText; t; t = t->chainNext) {
        PendingOverheadText record;
        record.serial = serial;
        record.ascii = t->IsAsciiText();
        // Just one of the two text forms is filled, and the same flag later selects how the text
        // is shown.
        if (record.ascii) {
            record.text = t->GetText();
        } else {
            record.wideText = t->WideText();
            record.language = t->GetLanguage();
        }
        record.hue = t->GetHue();
        record.font = t->GetFont();
        record.startTick = t->startTick;
        record.lifetime = t->lifetime;
        g_pending.push_back(std::move(record));
    }
}

void ApplyPendingOverheadTexts(CStaticItem* object) {
    if (!object || !object->HasSerial() || g_pending.empty()) {
        return;
    }
    const uint32_t serial = static_cast<const CItem*>(object)->serial;
    // The matches leave the shared list before any text is shown, so they are forgotten even if a
    // gump can't be made.
    std::vector<PendingOverheadText> mine;
    std::erase_if(g_pending, [&](PendingOverheadText& r) {
        if (r.serial != serial) {
            return false;
        }
        mine.push_back(std::move(r));
        return true;
    });
    // Stashed newest first: shown again oldest first so the newest ends at the chain's head.
    const bool wasSuppressed = Journal::IsSuppressed();
    Journal::SetSuppressed(true);
    for (auto it = mine.rbegin(); it != mine.rend(); ++it) {
        // ASCII texts go through ShowOverheadText and not ShowOverheadAsciiText, which would clear
        // the texts this loop has just put back.
        CBarkGump* made =
            it->ascii ? object->ShowOverheadText(it->text, it->hue, it->font, nullptr, false)
                      : ShowWideTextOverObject(object, it->wideText, it->hue, it->font,
                                               it->language, nullptr);
        if (made) {
            // The first showing's start and lifetime replace the new gump's own, so a text gains
            // no extra time by being shown again.
            made->startTick = it->startTick;
            made->lifetime = it->lifetime;
        }
    }
    // Puts back the former state instead of false, so a suppression set by the caller stays in
    // force.
    Journal::SetSuppressed(wasSuppressed);
}

void ExpirePendingOverheadTexts() {
    std::erase_if(g_pending, [](PendingOverheadText& r) { return ++r.age > kPendingTextMaxAge; });
}

size_t GetPendingOverheadTextCount() {
    return g_pending.size();
}

void ClearPendingOverheadTexts() {
    g_pending.clear();
}
