# Every test carries ctest labels, so that a run can take only what it needs
# (ctest -L <regex>, ctest -LE <regex>, and the presets in CMakePresets.json):
#   unit   needs no window: the file room, the program cores, the corpora replayed
#   gui    acts through the real windows (the test driver)
#   share  works on an office folder mounted over sshfs
#   slow   takes seconds or more even on an idle machine; the quick loop leaves these out
#   wine   a test of the Windows build, run under wine
#
# A discovered test's properties pass through gtest_discover_tests as one flat list, so a
# property holding a list (two labels) would be taken apart there and take the properties after
# it with it. The labels are therefore given after discovery, by a file ctest reads once the
# suite's tests are known: the suite's own label, then share and slow for the tests named by
# kez_label_tests, then wine in the Windows build.

# kez_label_tests(target label pattern...): the target's discovered tests whose whole name
# matches one of the patterns (regular expressions, "Suite\\..*" for a whole test suite) also
# carry the label (share or slow).
function(kez_label_tests target label)
  if(NOT label MATCHES "^(share|slow)$")
    message(FATAL_ERROR "kez_label_tests: ${label} is not a label given by name (share, slow)")
  endif()
  set_property(TARGET ${target} APPEND PROPERTY KEZ_TESTS_LABELLED_${label} ${ARGN})
endfunction()

# kez_give_test_labels(target label): writes the file that labels the discovered tests of the
# target, and has ctest read it after them. Called by the suites' own functions.
function(kez_give_test_labels target label)
  set(platform "")
  if(CMAKE_CROSSCOMPILING)
    set(platform " wine")
  endif()
  set(labelled "")
  foreach(further share slow)
    string(APPEND labelled
      "  if(kez_test MATCHES [==[^($<JOIN:$<TARGET_PROPERTY:${target},KEZ_TESTS_LABELLED_${further}>,|>)$]==])\n"
      "    list(APPEND kez_labels ${further})\n"
      "  endif()\n")
  endforeach()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
  file(GENERATE OUTPUT ${file} CONTENT
"# The labels of ${target}'s tests, given after GoogleTest found them.
foreach(kez_test IN LISTS ${target}_TESTS)
  set(kez_labels ${label}${platform})
${labelled}  set_tests_properties(\"\${kez_test}\" PROPERTIES LABELS \"\${kez_labels}\")
  set(\"kez_labels_of_\${kez_test}\" \"\${kez_labels}\")
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# kez_plain_test_labels(test label...): the labels of a test registered by add_test.
function(kez_plain_test_labels test)
  set(labels ${ARGN})
  if(CMAKE_CROSSCOMPILING)
    list(APPEND labels wine)
  endif()
  set_tests_properties(${test} PROPERTIES LABELS "${labels}")
endfunction()
