# Target helpers: every library and test of the tree is declared through these.

set(QV_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
include(QvPrecompiledHeaders)

set(QV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wnon-virtual-dtor
    -Woverloaded-virtual -Wformat=2)
# In CI (the variable CI set to anything but "false") warnings are errors, and debug info is
# left out: CI reads no symbols, and without them its compiles and links cost much less.
set(QV_IN_CI OFF)
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
    set(QV_IN_CI ON)
endif()
option(QV_WERROR "Treat warnings as errors" ${QV_IN_CI})
set(QV_DEBUG_INFO_DEFAULT ON)
if(QV_IN_CI)
    set(QV_DEBUG_INFO_DEFAULT OFF)
endif()
option(QV_DEBUG_INFO "Keep the build type's debug info" ${QV_DEBUG_INFO_DEFAULT})
if(NOT QV_DEBUG_INFO)
    add_compile_options(-g0)
endif()
# A precompiled header is a file of its build folder, so the sources that use it cannot be shared
# by ccache between folders: with ccache at hand, outside CI, ccache serves rebuilds better.
set(QV_PRECOMPILE_HEADERS_DEFAULT ON)
if(QV_CCACHE AND NOT QV_IN_CI)
    set(QV_PRECOMPILE_HEADERS_DEFAULT OFF)
endif()
option(QV_PRECOMPILE_HEADERS "Precompile the common headers (GCC only)"
    ${QV_PRECOMPILE_HEADERS_DEFAULT})
# A unity build compiles a target's sources in batches, one compile per batch: the headers and the
# inline code they share are parsed and generated once per batch instead of once per source.
option(QV_UNITY_BUILD "Compile each target's sources in batches (unity build)" ${QV_IN_CI})
set(QV_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per batch of a unity build")

# The tree's warnings and sanitizers on a target, which also gets the precompiled headers of its
# kind (QvPrecompiledHeaders.cmake).
function(qv_apply_flags target)
    _qv_flags(${target})
    set_property(GLOBAL APPEND PROPERTY QV_TARGETS ${target})
endfunction()

function(_qv_flags target)
    if(QV_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON
            UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH_SIZE})
        # GCC warns about a type that uses an anonymous namespace only outside the main file,
        # where it could be defined twice; in a batch every source is outside it.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
    target_compile_options(${target} PRIVATE ${QV_WARNINGS})
    if(QV_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(QV_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
            -fno-sanitize-recover=undefined)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    if(QV_BUILD_FUZZERS)
        # Coverage feedback for libFuzzer reaches into the libraries the fuzzers drive. Clang 14
        # cannot emit its function-type check beside coverage in coroutines, so that one check
        # is left out. Undefined behaviour stops the run, so that the fuzzer keeps it as a crash
        # instead of printing it and going on.
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
            -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# qv_add_library(<Folder.Name> SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...])
# Declares the static library named after its folder with an alias without the dots:
# Qv.SwissEphemeris -> Qv::SwissEphemeris, Orvane.Core -> Orvane::Core.
function(qv_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    if(NOT name MATCHES "^(Qv|Orvane)\\.(.+)$")
        message(FATAL_ERROR "Library folder ${name} must start with Qv. or Orvane.")
    endif()
    set(prefix ${CMAKE_MATCH_1})
    string(REPLACE "." "" short "${CMAKE_MATCH_2}")
    add_library(${prefix}::${short} ALIAS ${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    qv_apply_flags(${name})
endfunction()

# qv_add_library_part(<Folder.Name>[.<Part>] FOLDERS <subfolder>|. ... [DEPENDS ...]
#     [PRIVATE_DEPENDS ...] [TESTS <subfolder>|.] [TEST_DEPENDS ...] [LABEL unit|gui]
#     [BENCHMARKS <subfolder>] [BENCHMARK_DEPENDS ...] [SHARED_TEST_SOURCES ...])
# One of the libraries of a folder that holds more than one (a widget-free half beside its
# widgets, or a part others link alone), each declared by one call. FOLDERS names the part's
# subfolders, "." its folder's own top-level files; the library is qv_add_library's. Its tests
# are the sources below Tests/<TESTS> (by default the first of FOLDERS; "." the files directly in
# Tests/), its benchmarks those below Benchmarks/<BENCHMARKS>: <Target>.Tests and
# <Target>.Benchmarks, linking the part with TEST_DEPENDS or BENCHMARK_DEPENDS, declared only
# when the folder holds any. SHARED_TEST_SOURCES are the folder's files that both also build.
function(qv_add_library_part name)
    cmake_parse_arguments(ARG "" "TESTS;LABEL;BENCHMARKS"
        "FOLDERS;DEPENDS;PRIVATE_DEPENDS;TEST_DEPENDS;BENCHMARK_DEPENDS;SHARED_TEST_SOURCES"
        ${ARGN})
    if(NOT ARG_FOLDERS)
        message(FATAL_ERROR "Library part ${name} names no FOLDERS")
    endif()
    if(NOT DEFINED ARG_TESTS)
        list(GET ARG_FOLDERS 0 ARG_TESTS)
    endif()
    _qv_part_sources(sources "" ${ARG_FOLDERS})
    qv_add_library(${name} SOURCES ${sources} DEPENDS ${ARG_DEPENDS}
        PRIVATE_DEPENDS ${ARG_PRIVATE_DEPENDS})

    _qv_part_sources(test_sources Tests ${ARG_TESTS})
    if(test_sources)
        set(label_argument)
        if(ARG_LABEL)
            set(label_argument LABEL ${ARG_LABEL})
        endif()
        qv_add_test(${name}.Tests
            SOURCES ${test_sources} ${ARG_SHARED_TEST_SOURCES}
            DEPENDS ${name} ${ARG_TEST_DEPENDS}
            ${label_argument}
        )
    endif()
    if(ARG_BENCHMARKS)
        _qv_part_sources(benchmark_sources Benchmarks ${ARG_BENCHMARKS})
        if(benchmark_sources)
            qv_add_benchmark(${name}.Benchmarks
                SOURCES ${benchmark_sources} ${ARG_SHARED_TEST_SOURCES}
                DEPENDS ${name} ${ARG_BENCHMARK_DEPENDS}
            )
        endif()
    endif()
endfunction()

# The .cpp and .h files of subfolders of <base> (a subfolder of the current folder, or "" for the
# folder itself): all below a named subfolder, only those directly in <base> for ".".
function(_qv_part_sources out base)
    set(found)
    foreach(folder IN LISTS ARGN)
        set(path ${CMAKE_CURRENT_SOURCE_DIR})
        if(base)
            string(APPEND path /${base})
        endif()
        if(folder STREQUAL ".")
            file(GLOB files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
                ${path}/*.cpp ${path}/*.h)
        else()
            file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
                ${path}/${folder}/*.cpp ${path}/${folder}/*.h)
        endif()
        list(APPEND found ${files})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# qv_add_test(<Target> SOURCES ... [DEPENDS ...] [LABEL unit|gui])
# One GoogleTest executable per library. CTest runs it once per test suite, with the suite's
# name as the test's name and the label on each: a test costs little next to the start of its
# process (the QApplication, the libraries), so one process per test would mostly measure that.
# The test main picks the offscreen platform unless QT_QPA_PLATFORM is set; which main a program
# gets is decided once every target is declared (qv_add_test_mains).
function(qv_add_test name)
    if(NOT QV_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPENDS" ${ARGN})
    if(NOT ARG_LABEL)
        set(ARG_LABEL unit)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} Qv::TestSupport GTest::gmock)
    qv_apply_flags(${name})
    set_property(GLOBAL APPEND PROPERTY QV_TEST_TARGETS ${name})

    # The suites are listed when CTest starts, from the program as last built.
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake")
    file(GENERATE OUTPUT "${include_file}" CONTENT
"set(QV_TEST_PROGRAM [==[$<TARGET_FILE:${name}>]==])
set(QV_TEST_TARGET [==[${name}]==])
set(QV_TEST_LABEL [==[${ARG_LABEL}]==])
set(QV_TEST_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(QV_TEST_SUITES_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake]==])
include([==[${QV_CMAKE_DIR}/QvTestSuites.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# qv_add_test_support(<Folder.Name>.TestSupport [DEPENDS ...])
# The fakes and samples of a library that the tests of other libraries use, from the TestSupport/
# folder of the library's folder: a library of their own that only tests link, so that a test
# links the fakes of the layers it uses and nothing above them. A folder of headers only gives an
# interface library.
function(qv_add_test_support name)
    if(NOT QV_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    if(NOT name MATCHES "\\.TestSupport$")
        message(FATAL_ERROR "Test-support library ${name} must end with .TestSupport")
    endif()
    file(GLOB sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
        ${CMAKE_CURRENT_SOURCE_DIR}/TestSupport/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/TestSupport/*.h)
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(compiled)
        qv_add_library(${name} SOURCES ${sources} DEPENDS ${ARG_DEPENDS} Qv::TestSupport)
        return()
    endif()
    string(REGEX REPLACE "^(Qv|Orvane)\\.(.+)$" "\\1" prefix "${name}")
    string(REGEX REPLACE "^(Qv|Orvane)\\.(.+)$" "\\2" short "${name}")
    string(REPLACE "." "" short "${short}")
    add_library(${name} INTERFACE ${sources})
    add_library(${prefix}::${short} ALIAS ${name})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS} Qv::TestSupport)
endfunction()

# Called once every target is declared: links each test program the main() of the lightest
# application its links allow (QApplication only where widgets are linked, QGuiApplication where
# Qt GUI is, else QCoreApplication).
function(qv_add_test_mains)
    get_property(tests GLOBAL PROPERTY QV_TEST_TARGETS)
    foreach(test IN LISTS tests)
        _qv_link_closure(${test} links)
        if("Qt6::Widgets" IN_LIST links)
            set(main Qv.TestSupport.WidgetsMain)
        elseif("Qt6::Gui" IN_LIST links)
            set(main Qv.TestSupport.GuiMain)
        else()
            set(main Qv.TestSupport.CoreMain)
        endif()
        target_link_libraries(${test} PRIVATE ${main})
    endforeach()
endfunction()

# qv_add_benchmark(<Target> SOURCES ... [DEPENDS ...])
# Google Benchmark programs, registered with the label perf and left out of the default run.
function(qv_add_benchmark name)
    if(NOT QV_BUILD_BENCHMARKS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
    qv_apply_flags(${name})
    add_test(NAME ${name} COMMAND ${name} --benchmark_min_time=0.05)
    set_tests_properties(${name} PROPERTIES LABELS perf ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# qv_add_fuzzer(<Target> SOURCES ... [DEPENDS ...]): a libFuzzer target (clang only), and the
# replay of its regression corpus, the inputs it has found, kept in Fuzz/Corpus/<last part of the
# target's name> beside it. With tests, CTest replays the corpus through the target's entry
# function as <Target>.Corpus: in an ordinary build by a small program of its own, <Target>.Replay
# (without libFuzzer; with the sanitizers when QV_SANITIZE is on), in a fuzzing build by the
# fuzzer itself.
function(qv_add_fuzzer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    string(REGEX REPLACE "^.*\\." "" short "${name}")
    set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/Fuzz/Corpus/${short})
    if(NOT IS_DIRECTORY ${corpus})
        message(FATAL_ERROR "The fuzz target ${name} has no corpus folder ${corpus}")
    endif()
    if(QV_BUILD_FUZZERS)
        add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined
            -fno-sanitize=function -fno-sanitize-recover=undefined)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        set(replay ${name} -runs=0)
    elseif(QV_BUILD_TESTS)
        add_executable(${name}.Replay ${ARG_SOURCES}
            ${PROJECT_SOURCE_DIR}/Qv.TestSupport/Main/FuzzReplayMain.cpp)
        target_link_libraries(${name}.Replay PRIVATE ${ARG_DEPENDS})
        qv_apply_flags(${name}.Replay)
        # Two sources that have nothing to share; kept apart, neither sees the other's names.
        set_target_properties(${name}.Replay PROPERTIES UNITY_BUILD OFF)
        set(replay ${name}.Replay)
    endif()
    if(QV_BUILD_TESTS)
        add_test(NAME ${name}.Corpus COMMAND ${replay} ${corpus})
        set_tests_properties(${name}.Corpus PROPERTIES LABELS unit
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
endfunction()

# Copies the ephemeris data files into <bindir>/Ephemerides for programs and tests.
function(qv_stage_ephemerides)
    set(dest "${CMAKE_BINARY_DIR}/bin/Ephemerides")
    file(GLOB files "${QV_EPHEMERIS_SOURCE_DIR}/*.se1" "${QV_EPHEMERIS_SOURCE_DIR}/*.txt")
    if(NOT files)
        message(WARNING "No ephemeris data files in ${QV_EPHEMERIS_SOURCE_DIR}")
    endif()
    file(MAKE_DIRECTORY "${dest}")
    file(COPY ${files} DESTINATION "${dest}")
endfunction()

# The sources of a library folder: every .cpp below it except Tests/, TestSupport/, Benchmarks/,
# Fuzz/ and Tools/.
function(qv_folder_sources out)
    file(GLOB_RECURSE all CONFIGURE_DEPENDS
        RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER all EXCLUDE REGEX "^(Tests|TestSupport|Benchmarks|Fuzz|Tools)/")
    set(${out} ${all} PARENT_SCOPE)
endfunction()

# The test sources of a library folder: every .cpp and .h below Tests/.
function(qv_folder_test_sources out)
    file(GLOB_RECURSE all CONFIGURE_DEPENDS
        RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/Tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Tests/*.h)
    set(${out} ${all} PARENT_SCOPE)
endfunction()
