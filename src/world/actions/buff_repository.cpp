/*
 * Keeps the list of current buffs and carries each server update on to the timers and the buff
 * bar. An update first replaces or drops the list entry, then adjusts the countdown and the icon,
 * both found by the buff type as master id. The list lives apart from the bar, so updates are kept
 * while no bar is open, and ApplyToBuffIcons fills a bar from them later.
 */
#include "world/actions/buff_repository.h"

#include <algorithm>

#include "app/report/report.h"
#include "windows/character/bars/buff_icons_gump.h"
#include "world/actions/timers.h"

namespace {

// Holds at most one entry per type, because an update removes the old one before adding.
std::vector<CBuffEntry> g_entries;

void RemoveEntry(int32_t type) {
    std::erase_if(g_entries, [type](const CBuffEntry& e) { return e.type == type; });
}

// The icon of an entry: its tooltip's texts and the buff type it stands for; no first text.
BuffIconRecord IconOf(int32_t gumpId, const CBuffEntry& e, int32_t masterId) {
    BuffIconRecord icon;
    icon.gumpId = gumpId;
    icon.duration = e.duration;
    icon.firstCliloc = e.titleCliloc;
    icon.firstText.fill(0xFFFF);
    icon.secondCliloc = e.descriptionCliloc;
    icon.arguments = e.arguments;
    icon.masterId = masterId;
    return icon;
}

int32_t IconGumpIdOf(const CBuffRecord& r) {
    // The first nonzero field wins: component 0, subType 1020 and type 1005 look up the icon of
    // 1020.
    const int32_t key = r.component != 0 ? r.component : r.subType != 0 ? r.subType : r.type;
    return GetBuffIconGumpId(key);
}

void RemoveTimerOf(int32_t type) {
    const int32_t id = CTimerManager::FindByMasterId(type);
    // Finding no timer is an ordinary case, as untimed buffs never get one.
    if (id == -1) {
        ReportPrint(
            "CDataRepository::UpdateFromServer - UpdateRemove could not find timer for master id  "
            "= %d\n",
            type);
        return;
    }
    ReportPrint("CDataRepository::UpdateFromServer - UpdateRemove removing timer id  = %d\n", id);
    CTimerManager::RemoveTimer(id);
}

}  // namespace

void CDataRepository::UpdateFromServer(const CBuffRecord& record, int32_t mode, int32_t) {
    const int32_t type = record.type;
    if (type < kFirstBuffType || type > kLastBuffType || (mode != 0 && mode != 1)) {
        return;
    }
    // Done in both modes: a removal ends here for the list, and a repeated add moves the buff to
    // the end.
    RemoveEntry(type);
    const CBuffEntry entry{
        record.titleCliloc, record.descriptionCliloc, record.arguments, record.duration, type,
        record.number};
    if (mode == 0) {
        g_entries.push_back(entry);
    }
    BuffIconRecord icon = IconOf(IconGumpIdOf(record), entry, type);
    // The list has already changed by now; a buff without an icon is stored but gets neither timer
    // nor bar update.
    if (icon.gumpId == -1) {
        return;
    }
    BuffIconBar* bar = GetBuffIconBar();
    if (mode == 1) {
        if (bar) {
            ReportPrint(
                "CDataRepository::UpdateFromServer - UpdateRemove icon for master id  = %d, gumpid "
                "= %d\n",
                type, icon.gumpId);
            bar->RemoveIcon(icon);
        }
        // Outside the bar check, so the countdown ends even when no bar is open.
        RemoveTimerOf(type);
    } else {
        const int32_t existing = CTimerManager::FindByMasterId(type);
        // A timed buff gets a new timer or restarts its old one under the same id. A duration of 0
        // removes the old timer, so a buff that turns untimed stops counting down.
        if (entry.duration > 0) {
            if (existing == -1) {
                icon.timerId = CTimerManager::AddTimer(CTimer(1, entry.duration, type));
                ReportPrint(
                    "CDataRepository::UpdateFromServer - creating timer for master id %d with "
                    "timeleft = %f for timer id = %d\n",
                    type, CTimerManager::GetTimeLeft(icon.timerId), icon.timerId);
            } else {
                CTimerManager::RestartTimer(existing, entry.duration);
                icon.timerId = existing;
            }
        } else if (existing != -1) {
            CTimerManager::RemoveTimer(existing);
        }
        if (bar) {
            if (bar->HasIcon(icon)) {
                ReportPrint(
                    "CDataRepository::UpdateFromServer - UpdateAdd update icon for master id  = "
                    "%d\n",
                    type);
                bar->UpdateIcon(icon);
            } else {
                ReportPrint(
                    "CDataRepository::UpdateFromServer - UpdateAdd add icon for master id  = %d\n",
                    type);
                bar->AddIcon(icon, 0);
            }
        }
    }
    if (bar) {
        bar->Redraw();
    }
}

// Clears the bar first, so calling it again doesn't double the icons. Entries without an icon are
// passed over.
void CDataRepository::ApplyToBuffIcons() {
    BuffIconBar* bar = GetBuffIconBar();
    if (!bar) {
        return;
    }
    bar->ClearIcons();
    bar->BeginUpdate();
    for (const CBuffEntry& e : g_entries) {
        // The master id is the buff type, as the server's updates use, so that the reopened
        // bar's tooltips find their timers.
        BuffIconRecord icon = IconOf(GetBuffIconGumpId(e.type), e, e.type);
        if (icon.gumpId != -1) {
            bar->AddIcon(icon, 1);
        }
    }
    bar->EndUpdate();
    bar->Redraw();
}

void CDataRepository::Clear() {
    if (BuffIconBar* bar = GetBuffIconBar()) {
        bar->ClearIcons();
    }
    g_entries.clear();
}

// The reference is to the live list, so the next update or Clear changes it and can invalidate
// iterators held by a caller.
const std::vector<CBuffEntry>& CDataRepository::Entries() {
    return g_entries;
}
