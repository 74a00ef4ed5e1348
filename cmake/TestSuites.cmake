# One CTest test per GoogleTest suite: each suite runs in a process of its own
# (--gtest_filter=Suite.*), its tests one after another in it. A process per
# test would start the application once per test, which under the sanitizers
# costs more than most tests do.
#
#   lw_add_test_suites(<target> LAUNCHER <command...> [TIMEOUT <seconds>]
#                      [NAME <name>] [EXCLUDE <suite...>] [ONLY <suite...>]
#                      [FIXTURE <fixture>])
#
# The suites are read from the program (--gtest_list_tests) when CTest starts,
# and again only after the program was rebuilt, so a new suite needs no CMake
# edit. A test is named <name>.<Suite> (<name> is the target unless NAME gives
# another, for a second run of the same program under another launcher);
# EXCLUDE leaves out suites that hold only for one launcher, ONLY (when
# given) keeps just the suites it names; FIXTURE names a
# CTest fixture every suite requires (set up before the first, cleaned up
# after the last). A failing one prints the names of its
# failing tests in its output, a crash the test it happened in. The suite is
# the unit of isolation: a test that needs a fresh process goes in a suite of
# its own. (`ctest -R` matches suites; run the program with --gtest_filter for
# one test.)

if(CMAKE_SCRIPT_MODE_FILE)
  # At CTest time: list the suites of EXE and write their tests to OUT.
  cmake_policy(SET CMP0057 NEW)
  execute_process(COMMAND ${LAUNCHER} ${EXE} --gtest_list_tests
                  OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc)
  set(_cmd "")
  foreach(_arg IN LISTS LAUNCHER)
    string(APPEND _cmd "[=[${_arg}]=] ")
  endforeach()
  string(APPEND _cmd "[=[${EXE}]=]")
  set(_tests "")
  if(NOT _rc EQUAL 0)
    # The listing itself fails: a test that runs it again shows why.
    string(APPEND _tests "add_test([=[${TARGET}.list]=] ${_cmd} --gtest_list_tests)\n")
  else()
    string(REPLACE "\n" ";" _lines "${_out}")
    foreach(_line IN LISTS _lines)
      # Suites start in the first column ("Suite." or "Prefix/Suite/0.  # TypeParam = ..."),
      # their tests are indented.
      if(_line MATCHES "^([^ #][^ ]*)\\.")
        set(_suite "${CMAKE_MATCH_1}")
        if(_suite IN_LIST EXCLUDE OR (ONLY AND NOT _suite IN_LIST ONLY))
          continue()
        endif()
        set(_name "${TARGET}.${_suite}")
        set(_props "TIMEOUT ${TIMEOUT} WORKING_DIRECTORY [=[${WORKDIR}]=]")
        if(FIXTURE)
          string(APPEND _props " FIXTURES_REQUIRED [=[${FIXTURE}]=]")
        endif()
        string(APPEND _tests
          "add_test([=[${_name}]=] ${_cmd} [=[--gtest_filter=${_suite}.*]=])\n"
          "set_tests_properties([=[${_name}]=] PROPERTIES ${_props})\n")
      endif()
    endforeach()
  endif()
  file(WRITE "${OUT}" "${_tests}")
  return()
endif()

set(LW_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(lw_add_test_suites target)
  cmake_parse_arguments(A "" "TIMEOUT;NAME;FIXTURE" "LAUNCHER;EXCLUDE;ONLY" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  if(NOT A_NAME)
    set(A_NAME ${target})
  endif()
  set(_base "${CMAKE_CURRENT_BINARY_DIR}/${A_NAME}")
  set(_tests "${_base}_suites.cmake")
  string(JOIN ";" _launcher ${A_LAUNCHER})
  string(JOIN ";" _exclude ${A_EXCLUDE})
  string(JOIN ";" _only ${A_ONLY})
  file(GENERATE OUTPUT "${_base}_include.cmake" CONTENT
"set(_exe [=[$<TARGET_FILE:${target}>]=])
if(NOT EXISTS \"\${_exe}\")
  add_test([=[${A_NAME}_NOT_BUILT]=] [=[${A_NAME}_NOT_BUILT]=])
  return()
endif()
if(NOT EXISTS [=[${_tests}]=] OR NOT [=[${_tests}]=] IS_NEWER_THAN \"\${_exe}\"
   OR NOT [=[${_tests}]=] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
  execute_process(COMMAND [=[${CMAKE_COMMAND}]=]
    [=[-DLAUNCHER=${_launcher}]=] \"-DEXE=\${_exe}\" [=[-DTARGET=${A_NAME}]=] [=[-DEXCLUDE=${_exclude}]=] [=[-DONLY=${_only}]=]
    [=[-DFIXTURE=${A_FIXTURE}]=] [=[-DOUT=${_tests}]=] [=[-DTIMEOUT=${A_TIMEOUT}]=] [=[-DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}]=]
    -P [=[${LW_TEST_SUITES_SCRIPT}]=])
endif()
include([=[${_tests}]=])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_base}_include.cmake")
endfunction()
