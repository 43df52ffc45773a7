# Writes a CTest file with one test per GoogleTest suite of a test program:
#   cmake -DPROGRAM=<test program> -DOUT=<file> -DTIMEOUT=<seconds> -DWORKDIR=<dir> -P gtest-suites.cmake
# Each test runs the program once with --gtest_filter=<suite>.*, so the program starts once per
# suite instead of once per test (under the sanitizers most of a small test's time is the start).
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result})")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
set(count 0)
foreach(line IN LISTS lines)
    # A suite line starts at the left and ends with its dot (a parameterised one may add a comment).
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.( .*)?$")
        set(suite "${CMAKE_MATCH_1}")
        string(APPEND content
            "add_test([=[${suite}]=] [==[${PROGRAM}]==] [=[--gtest_filter=${suite}.*]=])\n"
            "set_tests_properties([=[${suite}]=] PROPERTIES TIMEOUT ${TIMEOUT} WORKING_DIRECTORY [==[${WORKDIR}]==])\n")
        math(EXPR count "${count} + 1")
    endif()
endforeach()
if(count EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} lists no test suite")
endif()
file(WRITE "${OUT}" "${content}")
