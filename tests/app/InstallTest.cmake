# The installed tree works on its own: `cmake --install` into a fresh prefix, then the installed
# game runs from another folder and reads the installed assets (not the source tree's): headless
# it leaves the profile in HOME alone, in a window (SDL's dummy driver) it finds its icon and saves.
# cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstallTest.cmake
cmake_minimum_required(VERSION 3.25)

function(fail)
  message(FATAL_ERROR "InstallTest: ${ARGN}")
endfunction()

# Runs the installed game from WORK_DIR/elsewhere with a HOME of its own; sets out, err and status.
function(run_game)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK_DIR}/home XDG_DATA_HOME= SDL_VIDEODRIVER=dummy
            SDL_AUDIODRIVER=dummy ${PREFIX}/bin/bubblecub ${ARGN}
    WORKING_DIRECTORY ${WORK_DIR}/elsewhere
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 120)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(status "${status}" PARENT_SCOPE)
endfunction()

set(PREFIX ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere ${WORK_DIR}/home)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("cmake --install failed (${status}): ${err}")
endif()

foreach(installed
    bin/bubblecub
    share/bubblecub/assets/LevelEditorBase.json
    share/bubblecub/assets/Levels/1.txt
    share/bubblecub/generated/gameTexts.bytes
    share/bubblecub/generated/Sprites/sprites.json
    share/bubblecub/generated/Sprites/app_icon.png
    share/applications/bubblecub.desktop
    share/doc/bubblecub/README.md
    share/icons/hicolor/256x256/apps/bubblecub.png)
  if(NOT EXISTS ${PREFIX}/${installed})
    fail("not installed: ${installed}")
  endif()
endforeach()
file(GLOB sounds ${PREFIX}/share/bubblecub/generated/Sounds/*)
if(NOT sounds)
  fail("no sounds installed")
endif()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/bubblecub.desktop
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR out OR err)
    fail("the desktop entry is not valid: ${out}${err}")
  endif()
else()
  message(STATUS "InstallTest: desktop-file-validate not found (desktop-file-utils); the entry is not validated")
endif()
file(STRINGS ${PREFIX}/share/applications/bubblecub.desktop entry)
foreach(line "Exec=bubblecub" "Icon=bubblecub" "Type=Application")
  if(NOT line IN_LIST entry)
    fail("the desktop entry lacks ${line}")
  endif()
endforeach()

run_game(--headless --level 1 --frames 60 --result-json)
if(NOT status EQUAL 0 OR NOT out MATCHES "\"level\": 1")
  fail("the installed game did not run level 1 (exit ${status}): ${out}${err}")
endif()
if(err MATCHES "not found")
  fail("the installed game misses some of its files: ${err}")
endif()
if(EXISTS ${WORK_DIR}/home/.local)
  fail("a headless run wrote into HOME")
endif()

# A player's run opens the window with its icon and keeps the profile in HOME.
run_game(--level 1 --frames 30)
if(NOT status EQUAL 0 OR err MATCHES "not found")
  fail("the installed game's window run failed or misses files (exit ${status}): ${err}")
endif()
if(NOT EXISTS ${WORK_DIR}/home/.local/share/bubblecub/settings.db)
  fail("a player's run kept no profile in HOME")
endif()

run_game(levels show 1)
if(NOT status EQUAL 0)
  fail("levels show 1 failed on the installed tree (exit ${status}): ${out}${err}")
endif()

# Without its installed level the game refuses it: it reads the installed tree, not the sources.
file(REMOVE ${PREFIX}/share/bubblecub/assets/Levels/1.txt)
run_game(--headless --level 1 --frames 60)
if(NOT status EQUAL 1 OR NOT err MATCHES "Level 1 cannot be played")
  fail("with its installed level 1 removed the game still played it (exit ${status}): ${err}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
