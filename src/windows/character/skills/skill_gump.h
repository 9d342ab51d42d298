// The skills window: the 55 skills under the player's named groups with their values (or real
// values, or caps), use buttons and lock buttons; groups are made, renamed, deleted and filled
// by dragging skills, and a usable skill dragged out of the window becomes a skill icon. One
// window is the player's own; others show, for display only, a list the server sent once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gump/core/gump.h"
#include "net/handlers/mobile_window_packets.h"
#include "windows/character/skills/skill_rows.h"

class CThumbGump;
class InputControl;
class ToggleControl;

inline constexpr int32_t kSkillRowHeight = 17;
inline constexpr int32_t kSkillWindowMinHeight = 300;

class CSkillGump : public CGump {
public:
    CSkillGump(int32_t x, int32_t y);
    ~CSkillGump() override;
    bool IsSkillGump() const override { return true; }

    // One skill of the window's own copy (0-based); numbers outside the table are ignored.
    void SetSkillValues(int32_t number, uint16_t value, uint16_t base, uint8_t lock, uint16_t cap);
    // On: the values shown come from the window's own copy; off: from the player's skills.
    void SetSnapshotMode(bool on);
    // Redraws the whole window (-1) and makes its row buttons anew.
    void LayoutList(int32_t row);

    void Draw(const Rect& clip) override;
    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void OnMouseWheel(int32_t px, int32_t py, int32_t notches) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnHover() override;
    void OnScroll(int32_t position, int32_t range, CGump* sender) override;
    void Resize(int32_t w, int32_t h, int32_t flag) override;
    void OnKey(uint32_t key) override;
    void OnChildChanged(CGump* child) override;
    // Enter in the rename field.
    void OnEnter() override;
    bool AcceptsDrop() const override { return true; }

    void ScrollUp();
    void ScrollDown();
    void OnNewGroup();
    void OnUseSkill();
    // Commits a pending rename: a non-empty text names the group, and the groups are saved.
    void EndGroupRename();

    // The rows shown from the top of the list, in tree order (a dragged skill under its drop
    // group), and the one under a local point, if any.
    std::vector<SkillRow> VisibleRows() const;
    bool RowAt(int32_t px, int32_t py, SkillRow& hit);
    int32_t RowCount() const { return rowCount; }
    int32_t ScrollPosition() const { return scrollPosition; }
    SkillRow FirstVisibleRow() const { return firstVisible; }
    bool IsExpanded(int32_t group) const;
    int32_t SelectedGroup() const { return selectedGroup; }
    InputControl* RenameField() const { return renameField; }
    bool ShowsReal() const { return showReal != 0; }
    bool ShowsCaps() const { return showCaps != 0; }
    int32_t ListTop() const { return listTop; }
    int32_t ListLeft() const { return listLeft; }
    // The value text of a skill as the window shows it now ("%d.%d" of tenths).
    std::string ValueText(int32_t skill) const;

    struct Row {
        uint16_t value = 0, base = 0, cap = 0;
        uint8_t lock = 0;
    };
    // The window's own copy of a skill list.
    std::array<Row, kSkillCount> rows{};
    // A window made for one list sent for display only: its locks never change.
    bool snapshot = false;
    bool snapshotMode = false;

private:
    struct Shown {
        uint16_t value, base, cap;
        uint8_t lock;
    };
    Shown ShownValues(int32_t skill) const;
    SkillListing Listing() const;
    std::vector<SkillRow> AllRows() const;
    SkillGroups DraggedGroups() const;
    void Recount();
    void PlaceFirstRow(const std::vector<SkillRow>& all, int32_t position);
    void SyncThumb();
    void DrawRows(GumpFrame& frame);
    void DrawTotal(GumpFrame& frame);
    void CreateRowButtons();
    void OnRowClick();
    void BeginGroupRename();
    void StartDrag();
    void DropDraggedSkill();
    void DeleteSelectedGroup();
    void ToggleGroup(int32_t group);

    CThumbGump* thumb = nullptr;
    InputControl* renameField = nullptr;
    ToggleControl* showRealToggle = nullptr;
    ToggleControl* showCapsToggle = nullptr;
    std::vector<CGump*> rowButtons;
    int32_t listLeft = 28;
    int32_t listTop = 74;
    int32_t listRight = 255;
    int32_t listBottom = 0;
    SkillGroupFlags expanded{};
    bool pressedOnHeader = false;
    bool pressedOnSkill = false;
    SkillRow firstVisible{true, 0};
    int32_t pressedRow = 0;
    int32_t draggedSkill = -1;  // display position
    int32_t dropGroup = -2;
    int32_t scrollPosition = 0;
    int32_t rowCount = 0;
    int32_t selectedGroup = -1;
    int32_t headerY = 0;
    bool dragging = false;
    bool buttonDown = false;
    bool windowDrag = false;
    uint32_t firstPressTime = 0;
    int32_t clickState = 0;
    uint8_t showReal = 0;
    uint8_t showCaps = 0;
};

// The player's skills window, or null.
CSkillGump* GetSkillGump();
void SetSkillGump(CSkillGump* gump);
// Set when the player asked for the skills window: the next full skill list opens or raises it.
bool GetSkillListFlag();
void SetSkillListFlag(bool on);
