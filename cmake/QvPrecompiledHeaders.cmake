# Precompiled headers: the heavy Qt, standard and JSON headers that most sources include,
# compiled once per kind of target and reused by every target of that kind. Parsing them was
# most of the time spent on a source file.
#
# A target gets only headers its links already reach: libraries that reach no Qt Widgets get
# the core set, so a view model cannot use a widget it does not include. Every target shares
# the flags that a precompiled header must match (qv_apply_flags, position-independent code),
# so one holder per kind serves them all. QV_PRECOMPILE_HEADERS (QvTargets.cmake) turns them on.

set(QV_PRECOMPILED_CORE
    <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <functional> <limits> <map>
    <memory> <mutex> <optional> <string> <string_view> <utility> <vector>
    <QByteArray> <QDir> <QFile> <QHash> <QList> <QObject> <QPointer> <QString> <QStringList>
    <QVariant>
    <QCoro/QCoroTask>
    <nlohmann/json.hpp>)
set(QV_PRECOMPILED_WIDGETS ${QV_PRECOMPILED_CORE}
    <QApplication> <QBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QMouseEvent>
    <QPainter> <QPushButton> <QWidget>)
set(QV_PRECOMPILED_CORE_TESTS ${QV_PRECOMPILED_CORE}
    <gmock/gmock.h>)
set(QV_PRECOMPILED_WIDGET_TESTS ${QV_PRECOMPILED_WIDGETS}
    <gmock/gmock.h>)

# Links of a target, its own and those it reaches through the targets it links (aliases
# resolved, link-only wrappers removed).
function(_qv_link_closure target out)
    set(seen "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue item)
        if(item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${item})
        if(NOT TARGET ${item})
            continue()
        endif()
        get_target_property(aliased ${item} ALIASED_TARGET)
        if(aliased)
            list(APPEND queue ${aliased})
            continue()
        endif()
        get_target_property(imported ${item} IMPORTED)
        if(imported)
            continue()
        endif()
        if(item STREQUAL target)
            get_target_property(links ${item} LINK_LIBRARIES)
        else()
            get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
        endif()
        foreach(link IN LISTS links)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            list(APPEND queue ${link})
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# One holder per kind: an object library of one empty source whose only work is the header.
function(_qv_precompiled_holder kind headers)
    set(source "${CMAKE_BINARY_DIR}/Precompiled/${kind}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "// Holds the precompiled headers of ${kind} targets.\n")
    add_library(Qv.Precompiled.${kind} OBJECT "${source}")
    target_link_libraries(Qv.Precompiled.${kind} PRIVATE ${ARGN})
    set_target_properties(Qv.Precompiled.${kind} PROPERTIES POSITION_INDEPENDENT_CODE ON
        AUTOMOC OFF)
    _qv_flags(Qv.Precompiled.${kind})
    target_precompile_headers(Qv.Precompiled.${kind} PRIVATE ${headers})
endfunction()

# Called once every target is declared: gives each target of the tree the headers of its kind.
function(qv_precompile_headers)
    # Clang refuses a precompiled header whose command-line macros differ from the target's in
    # any way, and targets differ in the Qt modules they define; GCC checks only macros the
    # headers use. Clang builds (the fuzz targets) compile without.
    if(NOT QV_PRECOMPILE_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return()
    endif()
    get_property(targets GLOBAL PROPERTY QV_TARGETS)
    get_property(tests GLOBAL PROPERTY QV_TEST_TARGETS)
    _qv_precompiled_holder(Core "${QV_PRECOMPILED_CORE}"
        Qt6::Core QCoro6::Core nlohmann_json::nlohmann_json)
    _qv_precompiled_holder(Widgets "${QV_PRECOMPILED_WIDGETS}"
        Qt6::Widgets QCoro6::Core nlohmann_json::nlohmann_json)
    if(tests)
        _qv_precompiled_holder(CoreTests "${QV_PRECOMPILED_CORE_TESTS}"
            Qt6::Core QCoro6::Core nlohmann_json::nlohmann_json GTest::gmock)
        _qv_precompiled_holder(WidgetTests "${QV_PRECOMPILED_WIDGET_TESTS}"
            Qt6::Widgets QCoro6::Core nlohmann_json::nlohmann_json GTest::gmock)
    endif()
    foreach(target IN LISTS targets)
        _qv_link_closure(${target} links)
        if(target IN_LIST tests AND "Qt6::Widgets" IN_LIST links)
            set(kind WidgetTests)
        elseif(target IN_LIST tests)
            set(kind CoreTests)
        elseif("Qt6::Widgets" IN_LIST links)
            set(kind Widgets)
        elseif("Qt6::Core" IN_LIST links AND "QCoro6::Core" IN_LIST links
               AND "nlohmann_json::nlohmann_json" IN_LIST links)
            set(kind Core)
        else()
            continue()
        endif()
        target_precompile_headers(${target} REUSE_FROM Qv.Precompiled.${kind})
    endforeach()
endfunction()
