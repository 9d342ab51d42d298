// The readers of the incoming 0xBF sub-commands, each given the fields after the sub-command.
// A reader reads all its fields before it acts, so a truncated sub-command changes nothing
// (the extended status alone reads a short packet as its kind 0).
#pragma once

#include <cstdint>
#include <span>

class CItem;
class CStatusGump;

using GeneralInfoFields = std::span<const uint8_t>;

// The status bar of an object, or null.
CStatusGump* FindStatusGump(const CItem* object);

// Walking, facets, map differences and mobile state.
void ReadFastWalkKeys(GeneralInfoFields fields);
void ReadAddFastWalkKey(GeneralInfoFields fields);
void ReadFacetChange(GeneralInfoFields fields);
void ReadTwoFacetDiffCounts(GeneralInfoFields fields);
void ReadFacetDiffCounts(GeneralInfoFields fields);
void ReadExtendedStatus(GeneralInfoFields fields);
void ReadSpeedMode(GeneralInfoFields fields);
void ReadTypedAnimation(GeneralInfoFields fields);

// Windows: help mail, generic gumps, item information, closing windows, damage, race change.
void ReadHelpMail(GeneralInfoFields fields);
void ReadCloseGenericGump(GeneralInfoFields fields);
void ReadItemInformation(GeneralInfoFields fields);
void ReadCloseWindow(GeneralInfoFields fields);
void ReadDamage(GeneralInfoFields fields);
void ReadRaceChange(GeneralInfoFields fields);

// Houses: a design revision and the designer's actions.
void ReadHouseRevision(GeneralInfoFields fields);
void ReadHouseDesign(GeneralInfoFields fields);
