// The columns of Data\Battle\SE.csv and Data\Battle\Effect.csv. Further fields are ignored.
#pragma once

#include <iterator>

#include "data/se_effect_table.h"
#include "data/table_schema.h"

// What one SE.csv line gives besides its id.
struct SoundEffectLine {
  // Stays -1 unless the file column makes a sound; LoadSeTable keeps only this value for each id.
  int sound = -1;
};

// The id column has no store of its own, because the table's loader reads the key itself.
inline constexpr Column<SoundEffectLine> kSeColumns[] = {
    {"id", col::Key},
    {"file", col::Sound<&SoundEffectLine::sound>},
};

// needed equals the column count, so a line without a file name is passed over rather than loaded.
inline constexpr TableSchema<SoundEffectLine> kSeTable{
    .file = "Data\\Battle\\SE.csv",
    .columns = kSeColumns,
    .needed = std::size(kSeColumns),
};

// The picture column makes the sprite and also fills the pixel width and height, which have no
// columns of their own.
inline constexpr Column<EffectRecord> kEffectColumns[] = {
    {"id", col::Key},
    {"picture", col::Picture<&EffectRecord::sprite, &EffectRecord::width, &EffectRecord::height>},
    {"kind", col::Int<&EffectRecord::kind>},
    {"columns", col::Int<&EffectRecord::columns>},
    {"rows", col::Int<&EffectRecord::rows>},
    {"drawWidth", col::Int<&EffectRecord::drawWidth>},
    {"drawHeight", col::Int<&EffectRecord::drawHeight>},
};

// Every line must carry all seven columns; shorter lines are skipped, because shortLine keeps its
// default.
inline constexpr TableSchema<EffectRecord> kEffectTable{
    .file = "Data\\Battle\\Effect.csv",
    .columns = kEffectColumns,
    .needed = std::size(kEffectColumns),
};
