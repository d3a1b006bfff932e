# Project-wide compile settings (kvr_options) and the helpers that make our targets.
add_library(kvr_options INTERFACE)
target_compile_options(kvr_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast
    $<$<BOOL:${KVR_WERROR}>:-Werror>)
if(KVR_SANITIZE)
    target_compile_options(kvr_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(kvr_options INTERFACE -fsanitize=address,undefined)
endif()

# Seconds a test may run before CTest fails it, so that a hang fails fast. The
# slowest test takes a few seconds; sanitizers and a loaded machine stay well
# inside this. Tests added with a plain add_test get the same limit as the
# test presets' default (CMakePresets.json), unless they set their own.
set(KVR_TEST_TIMEOUT 120 CACHE STRING "Seconds a test may run before it fails")

# kvr_add_test(NAME SOURCES... LIBS ... [FIXTURE NAME]): one GoogleTest executable per
# subsystem, discovered by CTest and run headless (offscreen Qt, null sound, manual
# clock); with FIXTURE, every test of it needs that CTest fixture (a server it talks to).
function(kvr_add_test name)
    cmake_parse_arguments(T "" "FIXTURE" "SOURCES;LIBS" ${ARGN})
    set(fixture)
    if(T_FIXTURE)
        set(fixture FIXTURES_REQUIRED ${T_FIXTURE})
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE kvr_options kvr_testsupport
        $<TARGET_NAME_IF_EXISTS:kvr_leak_suppressions> ${T_LIBS})
    # The discovery script gets the properties as one flat list, so the
    # environment's two entries come apart there; the time limit goes first to
    # stay paired (the test main sets both variables itself anyway).
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
        PROPERTIES TIMEOUT ${KVR_TEST_TIMEOUT} ${fixture} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KVR_SOUND=null"
        DISCOVERY_TIMEOUT 30)
endfunction()

# kvr_add_library(NAME SOURCES... DEPENDS ...): one static library per
# subsystem folder, with the kvr:: alias, includes from src/ and its
# dependencies along the layering.
function(kvr_add_library name)
    cmake_parse_arguments(L "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${L_SOURCES})
    string(REGEX REPLACE "^kvr_" "" short ${name})
    add_library(kvr::${short} ALIAS ${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_DEPENDS} PRIVATE kvr_options)
endfunction()
