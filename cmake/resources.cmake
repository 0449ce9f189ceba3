# The game's resources, made at build time: the font (npm), the word list and the answer words (Debian's
# dictionaries), and our own pictures and sounds. One target, zelvora_resources, builds them all; each file
# is a custom command's OUTPUT, so a second build redoes nothing.
#
# Run as a script (cmake -P) this file fetches and checks the font; see the end.

set(ZELVORA_FONT_PACKAGE "@expo-google-fonts/ubuntu")
set(ZELVORA_FONT_VERSION "0.4.1")
set(ZELVORA_FONT_MEMBER "package/700Bold/Ubuntu_700Bold.ttf")
set(ZELVORA_FONT_LICENCE_MEMBER "package/LICENSE_FONT")
set(ZELVORA_FONT_SHA256 "6dbcce3fdd846f3aebc7e1890b5ccca234806cbd84763785f7ced043a99e8268")

if(CMAKE_SCRIPT_MODE_FILE)
  # cmake -DNPM=... -DCACHE_DIR=... -DWORK_DIR=... -DFONT_OUT=... -DLICENCE_OUT=... -P resources.cmake
  set(tarball "${CACHE_DIR}/expo-google-fonts-ubuntu-${ZELVORA_FONT_VERSION}.tgz")
  if(NOT EXISTS "${tarball}")
    # Packed into a folder of its own and renamed into place, so a build running beside this one never
    # reads a half-written package.
    string(RANDOM LENGTH 12 tag)
    set(incoming "${CACHE_DIR}/incoming-${tag}")
    file(MAKE_DIRECTORY "${incoming}")
    message(STATUS "Fetching ${ZELVORA_FONT_PACKAGE}@${ZELVORA_FONT_VERSION} with npm pack")
    execute_process(
      COMMAND "${NPM}" pack "${ZELVORA_FONT_PACKAGE}@${ZELVORA_FONT_VERSION}" --pack-destination "${incoming}"
              --ignore-scripts --silent
      RESULT_VARIABLE failed OUTPUT_QUIET)
    get_filename_component(name "${tarball}" NAME)
    if(failed OR NOT EXISTS "${incoming}/${name}")
      file(REMOVE_RECURSE "${incoming}")
      message(FATAL_ERROR "Could not fetch the font package ${ZELVORA_FONT_PACKAGE}@${ZELVORA_FONT_VERSION} "
                          "with npm pack (is the npm registry reachable?).")
    endif()
    file(RENAME "${incoming}/${name}" "${tarball}")
    file(REMOVE_RECURSE "${incoming}")
  endif()
  file(REMOVE_RECURSE "${WORK_DIR}")
  file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${WORK_DIR}"
       PATTERNS "${ZELVORA_FONT_MEMBER}" "${ZELVORA_FONT_LICENCE_MEMBER}")
  set(font "${WORK_DIR}/${ZELVORA_FONT_MEMBER}")
  if(EXISTS "${font}")
    file(SHA256 "${font}" sum)
  endif()
  if(NOT sum STREQUAL ZELVORA_FONT_SHA256)
    # A bad download must not stay in the cache and fail every later build the same way.
    file(REMOVE "${tarball}")
    message(FATAL_ERROR "The font ${ZELVORA_FONT_MEMBER} from ${ZELVORA_FONT_PACKAGE}@${ZELVORA_FONT_VERSION} "
                        "has sha256 '${sum}', not ${ZELVORA_FONT_SHA256}. The build stops here; the cached "
                        "package was removed, so the next build fetches it again.")
  endif()
  file(COPY_FILE "${font}" "${FONT_OUT}")
  file(COPY_FILE "${WORK_DIR}/${ZELVORA_FONT_LICENCE_MEMBER}" "${LICENCE_OUT}")
  return()
endif()

# --- The tools and the Debian files they read ---
find_program(ZELVORA_NPM npm REQUIRED)
find_program(ZELVORA_RSVG_CONVERT rsvg-convert REQUIRED)
# ImageMagick 6 under its own name first, so that no wrapper called "convert" earlier on the PATH is used.
find_program(ZELVORA_CONVERT NAMES convert-im6.q16 convert REQUIRED)
find_program(ZELVORA_LAME lame REQUIRED)

set(ZELVORA_HUNSPELL_DIC "/usr/share/hunspell/el_GR.dic" CACHE FILEPATH "Greek hunspell dictionary (hunspell-el)")
set(ZELVORA_FREEDICT_INDEX "/usr/share/dictd/freedict-ell-eng.index" CACHE FILEPATH
    "Greek-English dictd index (dict-freedict-ell-eng)")
foreach(input ZELVORA_HUNSPELL_DIC ZELVORA_FREEDICT_INDEX)
  if(NOT EXISTS "${${input}}")
    message(FATAL_ERROR "${${input}} is missing: run scripts/setup (it installs hunspell-el and dict-freedict-ell-eng).")
  endif()
endforeach()

if(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" STREQUAL "")
  set(default_cache "$ENV{HOME}/.cache/zelvora")
else()
  set(default_cache "${CMAKE_BINARY_DIR}/download-cache")
endif()
set(ZELVORA_DOWNLOAD_CACHE "${default_cache}" CACHE PATH "Where fetched packages are kept between builds")

set(built "${ZELVORA_BUILT_RESOURCES}")
set(work "${CMAKE_BINARY_DIR}/resource-work")
file(MAKE_DIRECTORY "${built}/images" "${built}/audio" "${ZELVORA_DATA_DIR}" "${work}/art" "${work}/sound")
set(outputs)

# --- Font ---
add_custom_command(
  OUTPUT "${built}/ubuntub.ttf" "${built}/ubuntub-LICENCE.txt"
  COMMAND "${CMAKE_COMMAND}" "-DNPM=${ZELVORA_NPM}" "-DCACHE_DIR=${ZELVORA_DOWNLOAD_CACHE}"
          "-DWORK_DIR=${work}/font" "-DFONT_OUT=${built}/ubuntub.ttf" "-DLICENCE_OUT=${built}/ubuntub-LICENCE.txt"
          -P "${CMAKE_CURRENT_LIST_FILE}"
  DEPENDS "${CMAKE_CURRENT_LIST_FILE}"
  COMMENT "Font ubuntub.ttf (${ZELVORA_FONT_PACKAGE}@${ZELVORA_FONT_VERSION}, sha256 checked)"
  VERBATIM)
list(APPEND outputs "${built}/ubuntub.ttf" "${built}/ubuntub-LICENCE.txt")

# --- Word list and answer words ---
add_custom_command(
  OUTPUT "${built}/wordlistl.txt"
  COMMAND zelvora-wordlist words "${ZELVORA_HUNSPELL_DIC}" "${built}/wordlistl.txt"
  DEPENDS zelvora-wordlist "${ZELVORA_HUNSPELL_DIC}"
  COMMENT "Word list wordlistl.txt from hunspell-el"
  VERBATIM)
add_custom_command(
  OUTPUT "${ZELVORA_DATA_DIR}/answers.txt"
  COMMAND zelvora-wordlist answers "${ZELVORA_FREEDICT_INDEX}" "${built}/wordlistl.txt" "${ZELVORA_DATA_DIR}/answers.txt"
  DEPENDS zelvora-wordlist "${ZELVORA_FREEDICT_INDEX}" "${built}/wordlistl.txt"
  COMMENT "Answer words answers.txt from FreeDict ell-eng headwords"
  VERBATIM)
list(APPEND outputs "${built}/wordlistl.txt" "${ZELVORA_DATA_DIR}/answers.txt")

# --- Pictures: our SVG, rendered, then JPEG ---
set(ZELVORA_PICTURES menubg categoriesbg levelsbg donebg gamebg settingsbg kavrena)
foreach(name IN LISTS ZELVORA_PICTURES)
  add_custom_command(
    OUTPUT "${built}/images/${name}.jpg"
    COMMAND zelvora-art ${name} "${work}/art/${name}.svg"
    COMMAND "${ZELVORA_RSVG_CONVERT}" "${work}/art/${name}.svg" -o "${work}/art/${name}.png"
    COMMAND "${ZELVORA_CONVERT}" "${work}/art/${name}.png" -strip -quality 90 "${built}/images/${name}.jpg"
    DEPENDS zelvora-art
    COMMENT "Picture images/${name}.jpg"
    VERBATIM)
  list(APPEND outputs "${built}/images/${name}.jpg")
endforeach()

# --- Sounds: our synthesizer writes WAV, lame makes MP3 ---
set(ZELVORA_SOUNDS touch1 touch2 pop wrong win correct3 correct1 brittlerille EnchantedValley)
set(wavs)
foreach(name IN LISTS ZELVORA_SOUNDS)
  list(APPEND wavs "${work}/sound/${name}.wav")
endforeach()
add_custom_command(
  OUTPUT ${wavs}
  COMMAND zelvora-synth "${work}/sound"
  DEPENDS zelvora-synth
  COMMENT "Synthesizing the sounds and the music"
  VERBATIM)
foreach(name IN LISTS ZELVORA_SOUNDS)
  add_custom_command(
    OUTPUT "${built}/audio/${name}.mp3"
    COMMAND "${ZELVORA_LAME}" --quiet --noreplaygain -b 128 "${work}/sound/${name}.wav" "${built}/audio/${name}.mp3"
    DEPENDS "${work}/sound/${name}.wav"
    COMMENT "Sound audio/${name}.mp3"
    VERBATIM)
  list(APPEND outputs "${built}/audio/${name}.mp3")
endforeach()

add_custom_target(zelvora_resources ALL DEPENDS ${outputs})
