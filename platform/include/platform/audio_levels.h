// The switch and volume of the music and of the sound effects (Config.txt).
#pragma once

namespace qm::audio {

enum class Group { kEffects, kMusic };

// `volume` runs from 0 to 100; a group switched off plays silently.
void SetLevel(Group group, bool on, int volume);

}  // namespace qm::audio
