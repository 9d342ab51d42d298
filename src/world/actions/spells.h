// Spells and spellbooks: the spell table of the six schools and their rules (costs, minimum
// skill, circle, art, text ids), spellbook kinds and content, spell icon states, cast requests
// and casting from scrolls with a local target cursor.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class CDrawObject;
class CItem;

// Fills the spell table before any window exists: the names, and the reagents and words of
// power from the spell text file when the data directory has one (else they stay empty).
void InitSpellTable();
// The spell text file: "id|reagent,reagent|words of power" lines; '#' starts a comment line.
// Lines of unknown ids or of another form are skipped.
inline constexpr std::string_view kSpellTextFileName = "spells.txt";
void ReadSpellTexts(std::span<const uint8_t> file);
int32_t GetSpellCount();
// The n-th id in ascending order, or -1.
int32_t GetSpellIdByIndex(int32_t n);
// The row's texts; "Bad Spell" for an unknown id.
std::string_view GetSpellName(int32_t id);
std::string_view GetSpellReagents(int32_t id);
std::string_view GetSpellWords(int32_t id);

int32_t GetSpellManaCost(int32_t id);
int32_t GetSpellTithingCost(int32_t id);
int32_t GetSpellMinSkill(int32_t id);
// The page of the spell in its book (1 for unknown ids).
int32_t GetSpellCircle(int32_t id);
int32_t GetSpellIconId(int32_t id);
int32_t GetSpellIconAltId(int32_t id);
int32_t GetSpellNameClilocId(int32_t id);
int32_t GetSpellInfoClilocId(int32_t id);

// The spellbook kind of an item graphic (0: not a spellbook), and the sections its window has.
int32_t GetSpellbookKind(uint32_t graphic);
int32_t GetSpellbookSectionCount(int32_t kind);

// General-information payloads (after the sub-command): a book's content as a bit mask, and
// one spell icon's state.
void ReadSpellbookContent(std::span<const uint8_t> payload);
void ReadSpellIconState(std::span<const uint8_t> payload);
// 0 for an id never set.
uint8_t GetSpellIconState(int32_t id);

// Asks to cast the spell, from the book with that serial or (0) without one; with `remember`
// it becomes the macro player's last spell.
void SendCastSpell(int32_t id, uint32_t bookSerial, bool remember);
// The last spell a cast remembered (-1 none).
int32_t GetLastCastSpell();
void SetLastCastSpell(int32_t id);
// Asks the server to open a spellbook of the kind.
void RequestOpenSpellbook(int32_t kind);

// Starts casting from a scroll (or by name, with no scroll) of a target kind: 0 none, 1
// location, 2 mobile. Kinds 1 and 2 wait for a click on the world.
void BeginScrollCast(const char* name, int32_t kind, CItem* scroll);
// The local target's answer: the clicked object, or null.
void FinishScrollCast(CDrawObject* picked);

// Whether a cast spell waits for its target, and that wait's step of the game tick.
bool IsSpellTargetPending();
void UpdateSpellTargetWait();
