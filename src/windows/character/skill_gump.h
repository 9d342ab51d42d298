// The skills window: the player's skills with their values, bases, locks and caps. One window
// is the skills window the player opened; a snapshot window shows a list the server sent once.
#pragma once

#include <array>
#include <cstdint>

#include "gump/core/gump.h"
#include "net/handlers/mobile_window_packets.h"

class CSkillGump : public CGump {
public:
    CSkillGump(int32_t x, int32_t y);
    ~CSkillGump() override;
    bool IsSkillGump() const override { return true; }

    // One row by skill number (0-based); numbers outside the table are ignored.
    void SetSkillValues(int32_t number, uint16_t value, uint16_t base, uint8_t lock, uint16_t cap);
    void SetSnapshotMode(bool on);
    // Lays the list out and redraws it (-1: every row).
    void LayoutList(int32_t row);

    struct Row {
        uint16_t value = 0, base = 0, cap = 0;
        uint8_t lock = 0;
    };
    std::array<Row, kSkillCount> rows{};
    // A window made for one snapshot list, not the skills window.
    bool snapshot = false;
    bool snapshotMode = false;
    int32_t layouts = 0;
};

// The skills window, or null.
CSkillGump* GetSkillGump();
void SetSkillGump(CSkillGump* gump);
// Set when the player asked for the skills window: the next skill list opens or raises it.
bool GetSkillListFlag();
void SetSkillListFlag(bool on);
