// Linked into every program that runs the user interface (tests, tools):
// the font library keeps its caches until the process ends (the Qt
// application object lives that long on purpose), and on a real X display the
// session-bus library keeps its connection buffers; LeakSanitizer is told so.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
