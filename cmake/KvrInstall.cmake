# cmake --install build --prefix DIR (the Debian package installs with /usr):
# the programs in DIR/bin, the private libraries and the module in
# DIR/<libdir>/kelvorium, the demo container in DIR/share/kelvorium, and with
# the programs with a window their desktop entries, icons and AppStream
# metadata; a manual page for every program. The programs find the folders of
# the libraries and the data relative to their own (src/platform/core/InstallLayout.h),
# so the tree runs from wherever it is installed.

# The programs' own libraries lie in the package's library folder; kvr-host
# also finds them beside itself, where kvr-studio's try folder copies them
# with it.
set(kvr_programs kvr-pack kvr-content)
if(KVR_UI)
    list(APPEND kvr_programs kvr-host kvr-studio)
endif()
set_target_properties(${kvr_programs} PROPERTIES INSTALL_RPATH "$ORIGIN/${KVR_PROGRAMS_TO_LIBRARIES}")
install(TARGETS ${kvr_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS platform_core LIBRARY DESTINATION ${KVR_INSTALL_LIBRARYDIR})

# A manual page for each program, from its --help (help2man) and its name and
# further sections in data/man/PROGRAM.h2m (help2man takes non-ASCII text in
# the right encoding from a file, not from its command line). The programs
# with a window print their help without a display.
find_program(KVR_HELP2MAN help2man)
if(NOT KVR_HELP2MAN)
    message(STATUS "help2man not found: no manual pages (scripts/install-deps.sh --package installs it)")
endif()
function(kvr_add_manual program)
    if(NOT KVR_HELP2MAN)
        return()
    endif()
    set(manual ${CMAKE_BINARY_DIR}/man/${program}.1)
    set(sections ${PROJECT_SOURCE_DIR}/data/man/${program}.h2m)
    add_custom_command(OUTPUT ${manual}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen KVR_SOUND=null
            ${KVR_HELP2MAN} --locale=C.UTF-8 --no-info --no-discard-stderr --version-string=${PROJECT_VERSION}
            --include=${sections} --output=${manual} $<TARGET_FILE:${program}>
        DEPENDS ${program} ${sections}
        COMMENT "Manual page: ${program}.1"
        VERBATIM)
    add_custom_target(${program}_manual ALL DEPENDS ${manual})
    install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
kvr_add_manual(kvr-pack)
kvr_add_manual(kvr-content)

if(NOT KVR_UI)
    return()
endif()
set_property(TARGET kvr-host APPEND PROPERTY INSTALL_RPATH "$ORIGIN")
kvr_add_manual(kvr-host)
kvr_add_manual(kvr-studio)
install(TARGETS kvr_Tavelkor kvr_hostviews platform LIBRARY DESTINATION ${KVR_INSTALL_LIBRARYDIR})
if(TARGET demo_content)
    install(FILES ${KVR_DEMO_CONTAINER} DESTINATION ${KVR_INSTALL_DATADIR})
endif()

# The programs with a window: desktop entry, icon (the drawing, and pictures
# of it in the sizes menus ask for), AppStream metadata.
set(kvr_desktop_programs "kvr-host=org.kelvorium.KvrHost" "kvr-studio=org.kelvorium.KvrStudio")
set(kvr_icon_sizes 16 22 24 32 48 64 128 256)
find_program(KVR_RSVG_CONVERT rsvg-convert)
if(NOT KVR_RSVG_CONVERT)
    message(STATUS "rsvg-convert not found: the icons only as drawings (scripts/install-deps.sh --package installs it)")
endif()
set(kvr_icons)
foreach(entry IN LISTS kvr_desktop_programs)
    string(REGEX REPLACE "=.*" "" program "${entry}")
    string(REGEX REPLACE ".*=" "" id "${entry}")
    set(drawing ${PROJECT_SOURCE_DIR}/data/${id}.svg)
    install(FILES ${drawing} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${PROJECT_SOURCE_DIR}/data/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    if(KVR_RSVG_CONVERT)
        foreach(size IN LISTS kvr_icon_sizes)
            set(picture ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${id}.png)
            add_custom_command(OUTPUT ${picture}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
                COMMAND ${KVR_RSVG_CONVERT} --width=${size} --height=${size} --output=${picture} ${drawing}
                DEPENDS ${drawing}
                VERBATIM)
            list(APPEND kvr_icons ${picture})
            install(FILES ${picture} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
        endforeach()
    endif()
    # The entry names the installed program by its full path, known only when
    # installing (--prefix may change it then).
    install(CODE "
        set(KVR_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
        configure_file(${PROJECT_SOURCE_DIR}/data/${id}.desktop.in ${CMAKE_BINARY_DIR}/desktop/${id}.desktop @ONLY)
        file(INSTALL ${CMAKE_BINARY_DIR}/desktop/${id}.desktop
            DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")")
endforeach()
if(kvr_icons)
    add_custom_target(icons ALL DEPENDS ${kvr_icons})
endif()
