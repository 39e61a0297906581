// The columns of Data\Battle\Skill.csv: the id, the name and an int, then the steps, each a
// group of 22 columns. Only whole groups make steps; a line of fewer than 4 fields ends the
// file.
#pragma once

#include "data/skill_table.h"
#include "data/table_schema.h"

inline constexpr Column<SkillRecord> kSkillColumns[] = {
    {"id", col::Key},
    {"name", col::Text<&SkillRecord::name>},
    {"value2", col::Int<&SkillRecord::value2>},
};

inline constexpr Column<SkillLevel> kSkillStepColumns[] = {
    {"effectA", col::EffectId<&SkillLevel::effectA>},
    {"effectB", col::EffectId<&SkillLevel::effectB>},
    {"powerFull", col::Int<&SkillLevel::powerFull>},
    {"powerLow", col::Int<&SkillLevel::powerLow>},
    {"duration", col::Int<&SkillLevel::duration>},
    {"delay", col::Int<&SkillLevel::delay>},
    {"pointX", col::Float<&SkillLevel::pointX>},
    {"pointY", col::Float<&SkillLevel::pointY>},
    {"speed", col::Float<&SkillLevel::speed>},
    {"scaleX", col::Float<&SkillLevel::scaleX>},
    {"scaleY", col::Float<&SkillLevel::scaleY>},
    {"sound", col::SoundId<&SkillLevel::sound>},
    {"target", col::Int<&SkillLevel::target>},
    {"mark", col::Int<&SkillLevel::mark>},
    {"firstFrame", col::Int<&SkillLevel::firstFrame>},
    {"frameCount", col::Int<&SkillLevel::frameCount>},
    {"playSound", col::Int<&SkillLevel::playSound>},
    {"fixedVariant", col::Int<&SkillLevel::fixedVariant>},
    {"samePlace", col::Int<&SkillLevel::samePlace>},
    {"randomPoint", col::Int<&SkillLevel::randomPoint>},
    {"magical", col::Int<&SkillLevel::magical>},
    {"alternate", col::Int<&SkillLevel::alternate>},
};

inline constexpr TableSchema<SkillRecord, SkillLevel> kSkillTable{
    .file = "Data\\Battle\\Skill.csv",
    .columns = kSkillColumns,
    .group = kSkillStepColumns,
    .needed = 4,
    .shortLine = ShortLine::kStop,
};
