# Makes the hand-laid levels again from the overrides and fact lines, and compares them with the committed files.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${TOOL} fill --out ${OUT} --seed 1 --overrides ${SRC}/tools/levelgen/overrides.txt
                        --facts ${SRC}/tools/levelgen/facts.txt
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zelvora-levels fill failed (${rc})")
endif()
file(GLOB_RECURSE made RELATIVE ${OUT} ${OUT}/*.json)
foreach(f ${made})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${f} ${SRC}/resources/levels/${f} RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "${f} differs from the committed level")
  endif()
endforeach()
list(LENGTH made n)
message(STATUS "${n} levels reproduced")
