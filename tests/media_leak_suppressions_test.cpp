// Fontconfig, Pango and GLib keep their caches until the process ends; the leak checker
// is told to ignore those libraries (not ours) so the media tests can draw text.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libpango\nleak:libglib\nleak:libgobject\nleak:libharfbuzz\n"
         "leak:libcairo\nleak:libpixman\nleak:libSDL2\nleak:libmpg123\nleak:libfluidsynth\n";
}
