# cmake --install build --prefix DIR: the therapist's program with the module
# and the demo container beside it in DIR/bin, the platform libraries in
# DIR/lib, the content author's tools, and a desktop entry.
install(TARGETS kvr-pack kvr-content RUNTIME DESTINATION bin)
install(TARGETS platform_core LIBRARY DESTINATION lib)
if(NOT KVR_UI)
    return()
endif()
install(TARGETS kvr-host kvr_Tavelkor kvr-studio
    RUNTIME DESTINATION bin
    LIBRARY DESTINATION bin)
install(TARGETS platform LIBRARY DESTINATION lib)
if(TARGET demo_content)
    install(FILES ${KVR_DEMO_CONTAINER} DESTINATION bin)
endif()
# The entry names the installed program by its full path, known only when
# installing (--prefix).
install(CODE "
    set(KVR_HOST_EXEC \"\${CMAKE_INSTALL_PREFIX}/bin/kvr-host\")
    configure_file(${PROJECT_SOURCE_DIR}/apps/kvr-host/kvr-host.desktop.in
        \"\${CMAKE_INSTALL_PREFIX}/share/applications/kvr-host.desktop\" @ONLY)
    message(STATUS \"Installing: \${CMAKE_INSTALL_PREFIX}/share/applications/kvr-host.desktop\")")
