// The columns of the six equipment and item tables below Data\Battle\. A line needs every
// column; a shorter line adds nothing and the next line is read.
#pragma once

#include <iterator>

#include "data/item_records.h"
#include "data/table_schema.h"

// Entries are in the file's column order, not the struct's, and moving an entry reads a different
// column into that field. The skill column fills a SkillRecord pointer through col::SkillId, and
// sound goes through col::SoundId rather than a plain Int.
inline constexpr Column<WeaponRecord> kWeaponColumns[] = {
    {"id", col::Int<&WeaponRecord::id>},
    {"name", col::Text<&WeaponRecord::name>},
    {"attack", col::Int<&WeaponRecord::attack>},
    {"keysPerBlow", col::Int<&WeaponRecord::keysPerBlow>},
    {"level", col::Int<&WeaponRecord::level>},
    {"skill", col::SkillId<&WeaponRecord::skill>},
    {"sound", col::SoundId<&WeaponRecord::sound>},
    {"description", col::Description<&WeaponRecord::description>},
    {"listed", col::Int<&WeaponRecord::listed>},
    {"sortKey", col::Int<&WeaponRecord::sortKey>},
};

// Nine columns, two of them skills, so a line of eight fields adds no glove.
inline constexpr Column<GloveRecord> kGloveColumns[] = {
    {"id", col::Int<&GloveRecord::id>},
    {"name", col::Text<&GloveRecord::name>},
    {"attack", col::Int<&GloveRecord::attack>},
    {"level", col::Int<&GloveRecord::level>},
    {"skill", col::SkillId<&GloveRecord::skill>},
    {"tripleSkill", col::SkillId<&GloveRecord::tripleSkill>},
    {"description", col::Description<&GloveRecord::description>},
    {"listed", col::Int<&GloveRecord::listed>},
    {"sortKey", col::Int<&GloveRecord::sortKey>},
};

// Thirteen columns. The four spell columns fill spellSkills by index in 無, 火, 氷, 雷 order, so their
// order here decides which attribute gets which spell. unused3 is still read so that the columns
// after it line up.
inline constexpr Column<StaffRecord> kStaffColumns[] = {
    {"id", col::Int<&StaffRecord::id>},
    {"name", col::Text<&StaffRecord::name>},
    {"magic", col::Int<&StaffRecord::magic>},
    {"unused3", col::Int<&StaffRecord::unused3>},
    {"level", col::Int<&StaffRecord::level>},
    {"spellSkills[0]", col::SkillId<&StaffRecord::spellSkills, 0>},
    {"spellSkills[1]", col::SkillId<&StaffRecord::spellSkills, 1>},
    {"spellSkills[2]", col::SkillId<&StaffRecord::spellSkills, 2>},
    {"spellSkills[3]", col::SkillId<&StaffRecord::spellSkills, 3>},
    {"sound", col::SoundId<&StaffRecord::sound>},
    {"description", col::Description<&StaffRecord::description>},
    {"listed", col::Int<&StaffRecord::listed>},
    {"sortKey", col::Int<&StaffRecord::sortKey>},
};

// Unlike the other equipment, wearer sits between id and name, so the second column is the wearer
// code (0 to 3), not the name.
inline constexpr Column<ArmorRecord> kArmorColumns[] = {
    {"id", col::Int<&ArmorRecord::id>},
    {"wearer", col::Int<&ArmorRecord::wearer>},
    {"name", col::Text<&ArmorRecord::name>},
    {"defence", col::Int<&ArmorRecord::defence>},
    {"magicDefence", col::Int<&ArmorRecord::magicDefence>},
    {"level", col::Int<&ArmorRecord::level>},
    {"skill", col::SkillId<&ArmorRecord::skill>},
    {"description", col::Description<&ArmorRecord::description>},
    {"listed", col::Int<&ArmorRecord::listed>},
    {"sortKey", col::Int<&ArmorRecord::sortKey>},
};

// There is no listed or sortKey column, because AccessoryRecord has neither field. `unfilled` has
// no column and keeps 0. kind comes before the name, and analyse is read before the description.
inline constexpr Column<AccessoryRecord> kAccessoryColumns[] = {
    {"id", col::Int<&AccessoryRecord::id>},
    {"kind", col::Int<&AccessoryRecord::kind>},
    {"name", col::Text<&AccessoryRecord::name>},
    {"values[0]", col::Int<&AccessoryRecord::values, 0>},
    {"values[1]", col::Int<&AccessoryRecord::values, 1>},
    {"values[2]", col::Int<&AccessoryRecord::values, 2>},
    {"values[3]", col::Int<&AccessoryRecord::values, 3>},
    {"targetShift", col::Int<&AccessoryRecord::targetShift>},
    {"dashBonus", col::Int<&AccessoryRecord::dashBonus>},
    {"analyse", col::Int<&AccessoryRecord::analyse>},
    {"description", col::Description<&AccessoryRecord::description>},
};

// category sits second, before the name, like armour's wearer. Its value 0 is what ItemInfoLine
// checks before printing the recovery rate.
inline constexpr Column<ItemRecord> kItemColumns[] = {
    {"id", col::Int<&ItemRecord::id>},
    {"category", col::Int<&ItemRecord::category>},
    {"name", col::Text<&ItemRecord::name>},
    {"recoveryRate", col::Int<&ItemRecord::recoveryRate>},
    {"value4", col::Int<&ItemRecord::value4>},
    {"skillKeySlot", col::Int<&ItemRecord::skillKeySlot>},
    {"sortFirst", col::Int<&ItemRecord::sortFirst>},
    {"sortSecond", col::Int<&ItemRecord::sortSecond>},
    {"description", col::Description<&ItemRecord::description>},
    {"listed", col::Int<&ItemRecord::listed>},
    {"sortKey", col::Int<&ItemRecord::sortKey>},
};

// needed is taken from the array's length. Adding or removing a column entry therefore changes how
// many fields a line must have, with no other edit.
inline constexpr TableSchema<WeaponRecord> kWeaponTable{
    .file = "Data\\Battle\\Weapon.csv", .columns = kWeaponColumns, .needed = std::size(kWeaponColumns)};
inline constexpr TableSchema<GloveRecord> kGloveTable{
    .file = "Data\\Battle\\Glove.csv", .columns = kGloveColumns, .needed = std::size(kGloveColumns)};
inline constexpr TableSchema<StaffRecord> kStaffTable{
    .file = "Data\\Battle\\Staff.csv", .columns = kStaffColumns, .needed = std::size(kStaffColumns)};
inline constexpr TableSchema<ArmorRecord> kArmorTable{
    .file = "Data\\Battle\\Armor.csv", .columns = kArmorColumns, .needed = std::size(kArmorColumns)};
inline constexpr TableSchema<AccessoryRecord> kAccessoryTable{
    .file = "Data\\Battle\\Accessories.csv", .columns = kAccessoryColumns, .needed = std::size(kAccessoryColumns)};
inline constexpr TableSchema<ItemRecord> kItemTable{
    .file = "Data\\Battle\\Item.csv", .columns = kItemColumns, .needed = std::size(kItemColumns)};
