// The house design tool window: a 640 x 172 panel of component categories and pages of their
// pictures, floor and floor display buttons, roof height buttons, the design's counters and a
// menu page of the six design commands. One exists exactly while design mode lasts; every
// choice goes to the house designer, the window keeps only what it shows.
#pragma once

#include <array>
#include <cstdint>

#include "gump/core/gump.h"

class CButtonGump;
class CHtmlGump;
class CTextButtonGump;
class ToggleControl;

inline constexpr int32_t kHouseDesignWidth = 640;
inline constexpr int32_t kHouseDesignHeight = 172;

// The page kinds the window shows.
enum HouseDesignCategory : int32_t {
    kDesignMenu = -1,
    kDesignWallsOverview = 0,
    kDesignWallSet = 1,
    kDesignFloors = 2,
    kDesignDoors = 3,
    kDesignStairs = 4,
    kDesignMiscOverview = 5,
    kDesignMiscSet = 6,
    kDesignTeleporters = 7,
    kDesignRoofSet = 8,
    kDesignRoofsOverview = 9,
};

// The command hooks the window's buttons call, in the order of the base's thirty hooks.
enum HouseDesignHook : int32_t {
    kHookNextPage,
    kHookPrevPage,
    kHookFloor1,
    kHookFloor2,
    kHookFloor3,
    kHookFloor4,
    kHookWalls,
    kHookFloors,
    kHookDoors,
    kHookStairs,
    kHookMisc,
    kHookTeleporters,
    kHookRoofs,
    kHookPick,
    kHookMenu,
    kHookBack,
    kHookFloor4Display,
    kHookFloor3Display,
    kHookFloor2Display,
    kHookFloor1Display,
    kHookHelp,
    kHookBackup,
    kHookCommit,
    kHookRestore,
    kHookSynch,
    kHookClear,
    kHookRevert,
    kHookRoofUp,
    kHookRoofDown,
};

class CHouseDesignGump : public CGump {
public:
    using Cells = std::array<int32_t, 16>;

    // Sets the idle tool, closes the world-object windows and replaces any earlier tool window.
    CHouseDesignGump(int32_t x, int32_t y);
    // Ends design mode.
    ~CHouseDesignGump() override;

    bool IsHouseDesignGump() const override { return true; }
    void Draw(const Rect& clip) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnChildChanged(CGump* child) override;
    CWString GetToolTipString(int32_t screenX, int32_t screenY) override;
    void RunCommandHook(int32_t index) override;

    // Escape in the designer: the selection and the tool are dropped.
    void CancelTool();
    // Rebuilds the cells, the buttons and the whole window image from the designer's state.
    void Refresh();
    // The pick tool's result: the component's page is shown and, but for stairs, it is chosen.
    void SelectComponent(int32_t graphic, int32_t type, int32_t category, int32_t id,
                         bool alternate);
    // Shows a page kind from its first page (the category buttons).
    void SetCategory(int32_t category);

    int32_t Category() const { return category; }
    int32_t Set() const { return set; }
    int32_t PageCount() const { return pageCount; }
    // The page shown in the current category's table.
    int32_t Page() const;
    const Cells& PageCells() const { return cells; }
    bool TwoRows() const { return twoRows; }
    ToggleControl* EraseToggle() const { return eraseToggle; }
    ToggleControl* AlternateToggle() const { return alternateToggle; }
    CButtonGump* BackButton() const { return backButton; }
    CButtonGump* RoofUpButton() const { return roofUpButton; }
    CButtonGump* RoofDownButton() const { return roofDownButton; }
    CButtonGump* PrevPageButton() const { return prevPageButton; }
    CButtonGump* NextPageButton() const { return nextPageButton; }
    // Floors 4, 3, 2, 1.
    CButtonGump* FloorDisplayButton(int32_t index) const { return floorDisplayButtons[index]; }
    CButtonGump* FloorButtonA(int32_t index) const { return floorButtonsA[index]; }
    CButtonGump* FloorButtonB(int32_t index) const { return floorButtonsB[index]; }
    CTextButtonGump* TextButton(int32_t index) const { return textButtons[index]; }
    CHtmlGump* StairsLabel(int32_t index) const { return stairsLabels[index]; }

private:
    void CreateChildren();
    // The category's first page: cells cleared, targeting ended, nothing chosen.
    void ShowCategory(int32_t kind);
    void OpenSetOf(int32_t chosen);
    void StepPage(int32_t step);
    int32_t& PageField();
    int32_t CountPages() const;
    void FillCells();
    void DrawWindowImage();
    void OnCellClick(int32_t px, int32_t py);
    void UpdateFloorButtons();
    void UpdateFloorDisplayButtons();
    void SetEraseOff();
    void ShowTextButtons(bool shown);
    void OnBackButton();
    void OnMenuButton();

    int32_t set = -1;
    int32_t category = kDesignWallsOverview;
    Cells cells{};
    Cells cellTooltips{};
    int32_t pageTrailing = 0;
    int32_t wallsPage = 0;
    int32_t floorsPage = 0;
    int32_t doorsPage = 0;
    int32_t stairsPage = 0;
    int32_t miscPage = 0;
    int32_t teleportersPage = 0;
    int32_t roofsPage = 0;
    int32_t pageCount = 0;
    ToggleControl* eraseToggle = nullptr;
    ToggleControl* alternateToggle = nullptr;
    CButtonGump* backButton = nullptr;
    CButtonGump* roofUpButton = nullptr;
    CButtonGump* roofDownButton = nullptr;
    CButtonGump* prevPageButton = nullptr;
    CButtonGump* nextPageButton = nullptr;
    std::array<CButtonGump*, 4> floorDisplayButtons{};
    std::array<CButtonGump*, 4> floorButtonsA{};
    std::array<CButtonGump*, 4> floorButtonsB{};
    std::array<CTextButtonGump*, 6> textButtons{};
    bool dragging = false;
    bool twoRows = false;
    std::array<CHtmlGump*, 2> stairsLabels{};
};

// The open tool window; null outside design mode.
CHouseDesignGump* GetHouseDesignGump();
