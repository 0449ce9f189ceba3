# The installed game: `cmake --install` to a fresh prefix, then a headless script run from another working
# folder with the build trees' resources switched off, through the menu (pictures, fonts, sounds, the word
# list) into a 300-cell level. It must reach the board and say nothing of a missing resource.
#   cmake -DBUILD=<build dir> -DWORK=<scratch dir> -P installed_game.cmake
foreach(var BUILD WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "installed_game.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()
foreach(f bin/zelvora share/zelvora/wordlistl.txt share/zelvora/ubuntub.ttf share/zelvora/images/menubg.jpg
          share/zelvora/audio/win.mp3 share/zelvora/levels/levelsl/levell166.json)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# A returning player left level 166 of the first category in play: the menu continues into it.
set(docs "${WORK}/documents")
file(MAKE_DIRECTORY "${docs}" "${WORK}/elsewhere")
file(WRITE "${docs}/gdprcheckz2.txt" "2")
file(WRITE "${docs}/chozencategory.txt" "1")
file(WRITE "${docs}/currentlvll.txt" "166")
file(WRITE "${docs}/completedlvll.txt" "165")
file(WRITE "${WORK}/run.txt" "expect-scene menu\nwait 3500\nexpect-scene game\nwait 500\nshot board.png\n")

execute_process(COMMAND "${CMAKE_COMMAND}" -E env ZELVORA_NO_BUILD_TREE=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                        "${prefix}/bin/zelvora" --headless --docs "${docs}" --script "${WORK}/run.txt"
                WORKING_DIRECTORY "${WORK}/elsewhere"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game's run ended with ${rc}:\n${out}\n${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "the installed game reported:\n${err}")
endif()
if(NOT EXISTS "${WORK}/elsewhere/board.png")
  message(FATAL_ERROR "no screenshot of the board")
endif()
file(REMOVE_RECURSE "${WORK}")
