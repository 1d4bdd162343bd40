# rekol_add_gtest(TARGET [SHARDS N] [COST SECONDS] [TIMEOUT SECONDS] [LABELS LABEL...]
#                 [ENVIRONMENT VAR=VALUE...])
#
# Registers a GoogleTest executable with ctest as one test that runs all of
# its tests in one process: a sanitized process takes a good part of a second
# to start, and a suite's fixture (a mail server started once for the suite)
# then serves the whole suite. An executable that runs long is split into
# SHARDS tests, each running every N-th test (GoogleTest's own sharding:
# GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX), named TARGET_1ofN to TARGET_NofN, so
# that `ctest -j2` keeps both cores busy. One test is run by its executable:
# build-tests/bin/TARGET --gtest_filter='Suite.Test'.
#
# COST is about the seconds one test (each shard) takes: ctest -j starts the
# costliest first, so that a long one does not begin last and run alone at
# the end (from its second run on ctest also goes by the times it measured).
#
# LABELS marks the slow kinds (fuzz, desktop, package) that the inner loop
# leaves out (ctest -LE 'fuzz|desktop|package'); TIMEOUT defaults to 300 s.
# The tests hold group files on purpose: a program that finds one held waits
# REKOL_LOCK_WAIT_MS, not the 3 s a user's program waits (LockWait()).
# What the programs keep beside a group file (the journal, the copies, the
# recovery copies) goes to the build tree's test-data-home, never into the
# user's own data folder; a test that looks at it makes its own
# (TemporaryDataHome).
function(rekol_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SHARDS;COST;TIMEOUT" "LABELS;ENVIRONMENT")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "rekol_add_gtest(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_SHARDS)
    set(arg_SHARDS 1)
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  foreach(index RANGE 1 ${arg_SHARDS})
    set(environment REKOL_LOCK_WAIT_MS=200 XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data-home ${arg_ENVIRONMENT})
    if(arg_SHARDS EQUAL 1)
      set(name ${target})
    else()
      set(name ${target}_${index}of${arg_SHARDS})
      math(EXPR shard "${index} - 1")
      list(APPEND environment GTEST_TOTAL_SHARDS=${arg_SHARDS} GTEST_SHARD_INDEX=${shard})
    endif()
    add_test(NAME ${name} COMMAND ${target})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    if(arg_COST)
      set_tests_properties(${name} PROPERTIES COST ${arg_COST})
    endif()
    if(arg_LABELS)
      set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}")
    endif()
  endforeach()
endfunction()
