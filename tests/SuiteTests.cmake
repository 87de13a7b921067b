# Runs a GoogleTest executable's tests many to a process: one ctest entry per
# group of suites rather than one per test. Each test process pays for its
# start (the sanitizers map their shadow memory and the large executable is
# loaded), so a process per test cost more than the tests themselves.
#
# telvane_suite_tests(<target> PREFIX <name prefix> ENVIRONMENT <VAR=value>...)
#
# The suites are listed when ctest starts (as gtest_discover_tests does in
# its PRE_TEST mode), listed again only after the executable has changed:
# - consecutive suites, in the executable's order, share one entry of about
#   kGroupTests tests ("<prefix>FirstSuite..LastSuite", or the suite's own
#   name when it is alone); a suite of more than twice that many is split
#   into shards of that size ("<prefix>Suite/2of3", GoogleTest's sharding);
# - a suite whose name ends in "Timed" measures wall-clock time: each of its
#   tests has an entry of its own ("<prefix>Suite/2of3"), labelled "timed",
#   that ctest runs alone (RUN_SERIAL). With TELVANE_TIMED_TOGETHER set in
#   ctest's environment the timed entries run beside each other (not
#   RUN_SERIAL): scripts/test runs them so, in a ctest run of their own
#   before the others. They mostly wait for their time-outs, so run together
#   they take about as long as the longest of them, where one after the other
#   they left the cores idle for the sum;
# - a suite whose name holds "Sweep" runs each of its tests many times over
#   (a refused-write sweep connects and reads anew for each refusal): its tests
#   go kSweepTests to an entry ("<prefix>Suite/2of5"), each entry costed as
#   many tests, so that ctest starts them first and spreads them over the
#   cores;
# - every entry's cost is its number of tests, so that ctest -j starts the
#   large ones first;
# - an entry counts as two of ctest's processors, a sweep entry as one: a
#   sweep mostly waits for the link and the fake PBX, and scripts/test gives ctest twice
#   the cores and two more, so that two sweeps run beside as many busy
#   entries as there are cores.
# A test that a sanitizer stops ends its entry's process: the entry fails and
# its output (ctest --output-on-failure) ends with that test's "[ RUN ]" line
# and the report. Set GTEST_SHUFFLE=1 and GTEST_RANDOM_SEED=<n> to run each
# entry's tests in a random order (each process prints the seed).
#
# This file is both the configure-time function and, included from the
# entries file that function generates, the ctest-time discovery.

if(NOT DEFINED telvane_suite_exe)
  function(telvane_suite_tests target)
    cmake_parse_arguments(arg "" "PREFIX" "ENVIRONMENT" ${ARGN})
    set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
    file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"set(telvane_suite_cmake [==[${CMAKE_COMMAND}]==])
set(telvane_suite_exe [==[$<TARGET_FILE:${target}>]==])
set(telvane_suite_prefix [==[${arg_PREFIX}]==])
set(telvane_suite_env [==[${arg_ENVIRONMENT}]==])
set(telvane_suite_entries [==[${base}_entries.cmake]==])
include([==[${CMAKE_CURRENT_FUNCTION_LIST_FILE}]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
  endfunction()
  return()
endif()

# Tests per entry: a start costs about as much as a few tests, and entries of
# this size keep 2 to 8 cores busy to the end.
set(kGroupTests 30)
# Tests per entry of a sweep suite, and what each counts for in the cost.
set(kSweepTests 3)
set(kSweepCost 20)
# An entry's time limit (s): a few times what the slowest takes on two busy cores.
set(kEntryTimeout 900)

if(NOT EXISTS "${telvane_suite_exe}")
  add_test("${telvane_suite_prefix}NOT_BUILT" "${telvane_suite_prefix}NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${telvane_suite_entries}" OR "${telvane_suite_exe}" IS_NEWER_THAN "${telvane_suite_entries}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${telvane_suite_entries}")
  execute_process(
    COMMAND "${telvane_suite_cmake}" -E env ${telvane_suite_env} "${telvane_suite_exe}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${telvane_suite_exe} failed (${result}):\n${listing}\n${errors}")
  endif()

  # The suites in order, with their number of tests. Parameter comments may
  # hold characters that a CMake list cannot: they go first.
  string(REPLACE ";" "" listing "${listing}")
  string(REPLACE "[" "" listing "${listing}")
  string(REPLACE "]" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.( |$)")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(count_${suite} 0)
    elseif(suite AND line MATCHES "^  [A-Za-z0-9_/]")
      math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
  endforeach()

  set(entries "# Made by SuiteTests.cmake from the listing of ${telvane_suite_exe}\n")
  set(env "${telvane_suite_env}")
  # Writes one entry: its name, its filter, extra environment, its cost and
  # whether it runs alone.
  # A serial entry is a timed one: it runs alone unless the timed entries run
  # together (telvane_timed_serial, set below when the entries are read).
  macro(telvane_entry name filter extra cost serial processors)
    if("${serial}" STREQUAL "TRUE")
      set(entry_serial "\${telvane_timed_serial} LABELS timed")
    else()
      set(entry_serial "FALSE")
    endif()
    string(APPEND entries "add_test([==[${telvane_suite_prefix}${name}]==] [==[${telvane_suite_exe}]==] "
           "[==[--gtest_filter=${filter}]==])\n"
           "set_tests_properties([==[${telvane_suite_prefix}${name}]==] PROPERTIES "
           "ENVIRONMENT [==[${env}${extra}]==] TIMEOUT ${kEntryTimeout} COST ${cost} RUN_SERIAL ${entry_serial} "
           "PROCESSORS ${processors})\n")
  endmacro()
  set(group "")
  set(group_tests 0)
  macro(telvane_close_group)
    if(group)
      list(GET group 0 group_first)
      list(GET group -1 group_last)
      list(LENGTH group group_size)
      if(group_size EQUAL 1)
        set(group_name "${group_first}")
      else()
        set(group_name "${group_first}..${group_last}")
      endif()
      list(TRANSFORM group APPEND ".*")
      string(REPLACE ";" ":" group_filter "${group}")
      telvane_entry("${group_name}" "${group_filter}" "" ${group_tests} FALSE 2)
    endif()
    set(group "")
    set(group_tests 0)
  endmacro()

  # The suite's tests in shards of size tests, an entry each (GoogleTest's
  # sharding), each entry of this cost and number of processors.
  macro(telvane_shards size cost serial processors)
    math(EXPR shards "(${n} + ${size} - 1) / ${size}")
    math(EXPR last_shard "${shards} - 1")
    foreach(i RANGE ${last_shard})
      math(EXPR k "${i} + 1")
      telvane_entry("${suite}/${k}of${shards}" "${suite}.*" ";GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}"
                    ${cost} ${serial} ${processors})
    endforeach()
  endmacro()

  math(EXPR big "2 * ${kGroupTests}")
  foreach(suite IN LISTS suites)
    set(n ${count_${suite}})
    if(suite MATCHES "Timed(/[0-9]+)?$")
      if(n EQUAL 1)
        telvane_entry("${suite}" "${suite}.*" "" 1 TRUE 1)
      else()
        telvane_shards(1 1 TRUE 1)
      endif()
    elseif(suite MATCHES "Sweep")
      telvane_close_group()
      math(EXPR cost "${kSweepTests} * ${kSweepCost}")
      telvane_shards(${kSweepTests} ${cost} FALSE 1)
    elseif(n GREATER big)
      telvane_close_group()
      telvane_shards(${kGroupTests} ${kGroupTests} FALSE 2)
    else()
      list(APPEND group "${suite}")
      math(EXPR group_tests "${group_tests} + ${n}")
      if(NOT group_tests LESS kGroupTests)
        telvane_close_group()
      endif()
    endif()
  endforeach()
  telvane_close_group()
  file(WRITE "${telvane_suite_entries}" "${entries}")
endif()

if("$ENV{TELVANE_TIMED_TOGETHER}")
  set(telvane_timed_serial FALSE)
else()
  set(telvane_timed_serial TRUE)
endif()
include("${telvane_suite_entries}")
