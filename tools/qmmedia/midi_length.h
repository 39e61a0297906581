// Reads a Standard MIDI File far enough to know where its music ends.
#pragma once

#include <string>

namespace qmmedia {

// Seconds from the start to the end of the last note, rounded up to a whole bar of the
// file's time signature; throws Failure on a file it cannot read.
double MidiLoopSeconds(const std::string& bytes);

}  // namespace qmmedia
