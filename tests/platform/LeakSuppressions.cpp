// The font library keeps its caches until the process ends (the Qt
// application object lives that long on purpose); LeakSanitizer is told so.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
