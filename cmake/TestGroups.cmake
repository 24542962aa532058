# Read by CTest (through the include file the build writes): asks the test program which folders of tests/
# hold shared-process tests, which hold whole-game tests, and which tests need a process of their own, and
# adds one CTest entry for each (a folder's whole-game tests are the entry "FOLDER.game").
# Every entry keeps its per-test results in ${HULLRUN_TEST_RESULTS}/<entry>.xml.
#   HULLRUN_TEST_PROGRAM  the test program      HULLRUN_TEST_RESULTS  the folder for the XML results
#   HULLRUN_TEST_DIRECTORY  the folder the tests run in (the build folder, beside the game's content)
if(NOT EXISTS "${HULLRUN_TEST_PROGRAM}")
  add_test(hullrun_tests_NOT_BUILT "${HULLRUN_TEST_PROGRAM}")
else()
  execute_process(COMMAND "${HULLRUN_TEST_PROGRAM}" --hullrun_list
                  OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE listed
                  WORKING_DIRECTORY "${HULLRUN_TEST_DIRECTORY}")
  if(NOT listed EQUAL 0)
    message(WARNING "${HULLRUN_TEST_PROGRAM} --hullrun_list failed (${listed}): ${listing_errors}")
    add_test(hullrun_tests_NOT_LISTED "${HULLRUN_TEST_PROGRAM}" --hullrun_list)
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^folder (.+)$")
      set(name "${CMAKE_MATCH_1}")
      set(selection "--hullrun_folder=${CMAKE_MATCH_1}")
      # A whole folder of window tests takes a while on a busy machine.
      set(timeout 900)
      set(cost 10)
      set(skipped "")
      set(display displays)
    elseif(line MATCHES "^game (.+)$")
      # Each test starts the whole game, so the folder's game tests take longer than its others.
      set(name "${CMAKE_MATCH_1}.game")
      set(selection "--hullrun_game=${CMAKE_MATCH_1}")
      set(timeout 1500)
      set(cost 50)
      set(skipped "")
      # The whole game mostly checks the world, and plays for long: a smaller screen to draw (scripts/test.sh).
      set(display small_displays)
    elseif(line MATCHES "^own (.+)$")
      set(name "${CMAKE_MATCH_1}")
      set(selection "--gtest_filter=${CMAKE_MATCH_1}")
      set(timeout 300)
      # Mostly the playthroughs, the longest entries: started first, a parallel run does not end waiting
      # on one of them.
      set(cost 100)
      # A test alone in its process that skips (no display, no xdotool) shows as skipped, not passed.
      set(skipped "\\[  SKIPPED \\]")
      set(display small_displays)
    else()
      continue()
    endif()
    add_test("${name}" "${HULLRUN_TEST_PROGRAM}" "${selection}" --gtest_brief=1
             "--gtest_output=xml:${HULLRUN_TEST_RESULTS}/${name}.xml")
    # A display each: a window takes the input focus of its display, which pauses the spaces of any other
    # game there. Given no displays to hand out, processes on one display take turns (TestMain.cpp).
    set_tests_properties("${name}" PROPERTIES
      WORKING_DIRECTORY "${HULLRUN_TEST_DIRECTORY}"
      ENVIRONMENT "SDL_AUDIODRIVER=dummy"
      RESOURCE_GROUPS "${display}:1"
      COST ${cost}
      TIMEOUT ${timeout})
    if(skipped)
      set_tests_properties("${name}" PROPERTIES SKIP_REGULAR_EXPRESSION "${skipped}")
    endif()
  endforeach()
endif()
