/*
 * Resolves a table's link columns against the tables named in TableLinks, and makes pictures and
 * sounds from file names inside the links' media folder.
 */
#include "data/table_schema.h"

#include "data/skill_table.h"
#include "data/table_media.h"

SkillRecord* LinkedSkill(const TableLinks& links, const std::string& text) {
  // Without a skills table every id gives null; with one, Find gives null for an unknown id.
  return links.skills == nullptr ? nullptr : links.skills->Find(qm::ParseInt(text));
}

int LinkedSound(const TableLinks& links, const std::string& text) {
  int sound = -1;
  // FindSeSound leaves sound untouched on a miss, so an unknown id gives -1.
  if (links.sounds != nullptr) FindSeSound(*links.sounds, qm::ParseInt(text), &sound);
  return sound;
}

EffectRecord* LinkedEffect(const TableLinks& links, const std::string& text) {
  EffectRecord* effect = nullptr;
  // FindEffect leaves effect untouched on a miss, so an unknown id gives null.
  if (links.effects != nullptr) FindEffect(*links.effects, qm::ParseInt(text), &effect);
  return effect;
}

void MakePicture(const TableLinks& links, const std::string& name, int* sprite, int* width, int* height) {
  CreateTableSprite(links.mediaFolder, name, links.screen, sprite, width, height);
  // Only sprites that were actually made are recorded, so a refused name adds nothing to
  // madeSprites.
  if (links.madeSprites != nullptr && *sprite != -1) links.madeSprites->push_back(*sprite);
}

// Sounds are not added to any list; the caller keeps the returned id.
int MakeSound(const TableLinks& links, const std::string& name) { return LoadTableSound(links.mediaFolder, name); }
