// The records of a party file (NewPlayer.csv, TutorialPlayer.csv) and the character line
// that the save file shares with it.
#pragma once

#include <string>
#include <vector>

#include "data/player_data.h"

class CItemDb;

// Who reads a party record: the new party sets a member's experience to the start of the
// series with its step, the tutorial party only the step; the save's character line holds
// the experience as field 4 and every later field one place further on.
enum class PartyLine { kNewParty, kTutorialParty, kSave };

using RecordFields = std::vector<std::string>;

// Applies the character line's fields to the member; fields the line lacks leave the
// member's value unchanged. Sets *accessoryFlag to 1 when the accessory worn has an
// analyse value.
void ApplyCharacterLine(const RecordFields& fields, PartyLine kind, const CItemDb& itemDb, CharacterRecord& member,
                        int& accessoryFlag);
// The save's 26 fields of a member at `index` (0 weapon, 1 glove, 2 staff).
RecordFields WriteCharacterLine(const CharacterRecord& member, int index);

// Records 0 to 9 of a party file, by their number (later records are ignored); gold is kept
// within 0..99999.
void ApplyPartyFileRecord(int number, const RecordFields& fields, PartyLine kind, const CItemDb& itemDb,
                          PlayerData& party);

// The text with every backslash-'n' pair turned into a line break, and back.
std::string WithLineBreaks(const std::string& text);
std::string WithEscapedLineBreaks(const std::string& text);

// The tutorial's growth of one stat from its level-1 value to `level`, in single precision.
int GrowStat(int levelOne, float growth, int level);
