// The columns of Data\Battle\Monster%d.csv: 27 fixed columns, then (skill, weight) pairs to
// the end of the line. A line of fewer than 20 fields ends the file; a line of 20 to 26
// keeps the values of the line before for the columns it lacks.
#pragma once

#include "data/monster_table.h"
#include "data/table_schema.h"

inline constexpr Column<MonsterRecord> kMonsterColumns[] = {
    {"name", col::Text<&MonsterRecord::name>},
    {"value1", col::Int<&MonsterRecord::value1>},
    {"value2", col::Int<&MonsterRecord::value2>},
    {"maxHp", col::Int<&MonsterRecord::maxHp>},
    {"hp", col::Int<&MonsterRecord::hp>},
    {"value5", col::Int<&MonsterRecord::value5>},
    {"value6", col::Int<&MonsterRecord::value6>},
    {"physicalDefence", col::Int<&MonsterRecord::physicalDefence>},
    {"magicDefence", col::Int<&MonsterRecord::magicDefence>},
    {"goldMax", col::Int<&MonsterRecord::goldMax>},
    {"goldMin", col::Int<&MonsterRecord::goldMin>},
    {"picture", col::Picture<&MonsterRecord::sprite, &MonsterRecord::width, &MonsterRecord::height>},
    {"drawWidth", col::Int<&MonsterRecord::drawWidth>},
    {"drawHeight", col::Int<&MonsterRecord::drawHeight>},
    {"scale", col::Float<&MonsterRecord::scale>},
    {"value15", col::Float<&MonsterRecord::value15>},
    {"value16", col::Float<&MonsterRecord::value16>},
    {"special", col::Int<&MonsterRecord::special>},
    {"attributeRates[0]", col::Float<&MonsterRecord::attributeRates, 0>},
    {"attributeRates[1]", col::Float<&MonsterRecord::attributeRates, 1>},
    {"attributeRates[2]", col::Float<&MonsterRecord::attributeRates, 2>},
    {"attributeRates[3]", col::Float<&MonsterRecord::attributeRates, 3>},
    {"attributeRates[4]", col::Float<&MonsterRecord::attributeRates, 4>},
    {"attributeRates[5]", col::Float<&MonsterRecord::attributeRates, 5>},
    {"expPerHit", col::Int<&MonsterRecord::expPerHit>},
    {"accessoryAttackBonus", col::Int<&MonsterRecord::accessoryAttackBonus>},
    {"accessoryDefenceBonus", col::Int<&MonsterRecord::accessoryDefenceBonus>},
};

// Each field of a pair is added on its own: a lone last skill has no weight.
inline constexpr Column<MonsterRecord> kMonsterSkillColumns[] = {
    {"skill", col::SkillId<&MonsterRecord::skills>},
    {"weight", col::Int<&MonsterRecord::skillWeights>},
};

inline constexpr TableSchema<MonsterRecord> kMonsterTable{
    .file = "Data\\Battle\\Monster%d.csv",
    .columns = kMonsterColumns,
    .group = kMonsterSkillColumns,
    .needed = 20,
    .shortLine = ShortLine::kStop,
};
