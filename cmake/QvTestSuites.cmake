# Read by CTest before it runs anything: registers one test per GoogleTest suite of a program.
# The program's suite list is kept beside it and read again only after the program was rebuilt.
#
# Set by the including file: QV_TEST_PROGRAM (the executable), QV_TEST_TARGET (its target name),
# QV_TEST_LABEL, QV_TEST_WORKING_DIR and QV_TEST_SUITES_FILE (the kept list).

if(NOT EXISTS "${QV_TEST_PROGRAM}")
    # Not built yet: one entry that fails and says so, as for any missing test program.
    add_test("${QV_TEST_TARGET}_NOT_BUILT" "${QV_TEST_TARGET}_NOT_BUILT")
    return()
endif()

if(NOT EXISTS "${QV_TEST_SUITES_FILE}" OR "${QV_TEST_PROGRAM}" IS_NEWER_THAN "${QV_TEST_SUITES_FILE}")
    execute_process(
        COMMAND "${QV_TEST_PROGRAM}" --gtest_list_tests
        WORKING_DIRECTORY "${QV_TEST_WORKING_DIR}"
        TIMEOUT 60
        OUTPUT_VARIABLE listing
        ERROR_VARIABLE errors
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${QV_TEST_PROGRAM} --gtest_list_tests failed (${result}):\n"
            "${listing}\n${errors}")
    endif()

    # Suites are the lines that start in the first column and end with a dot, before an
    # optional "# TypeParam = ..." note; test names are indented below them.
    string(REPLACE ";" "\\;" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(script "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
            set(suite "${CMAKE_MATCH_1}")
            string(APPEND script
                "add_test([==[${suite}]==] [==[${QV_TEST_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
                "set_tests_properties([==[${suite}]==] PROPERTIES LABELS [==[${QV_TEST_LABEL}]==]"
                " WORKING_DIRECTORY [==[${QV_TEST_WORKING_DIR}]==])\n")
        endif()
    endforeach()
    file(WRITE "${QV_TEST_SUITES_FILE}" "${script}")
endif()

include("${QV_TEST_SUITES_FILE}")
