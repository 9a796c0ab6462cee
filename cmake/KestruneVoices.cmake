# The game's voice lines, synthesized at build time: every <voice> of content/audio/voices.xml
# becomes ${KESTRUNE_VOICE_DIR}/<path>.wav, spoken by espeak-ng in the voice its speaker names.
# The list is read here, at configure time, so that each file is a build output of its own;
# editing the list configures again and synthesizes the lines anew, and nothing is ever
# written into content/. The target kestrune_voices builds them all.

find_program(KESTRUNE_ESPEAK_NG espeak-ng)
if(NOT KESTRUNE_ESPEAK_NG)
  message(FATAL_ERROR "espeak-ng was not found: the build synthesizes the game's voice lines with it. "
                      "Run scripts/setup, which installs the Debian package espeak-ng.")
endif()

set(voice_list ${KESTRUNE_CONTENT_DIR}/audio/voices.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${voice_list})

# One element a line, attributes in this order, and words from a plain set of characters: the
# words go to the synthesizer as one argument, untouched by XML entities or CMake's lists.
set(voice_form "^[ \t]*<voice path=\"([A-Za-z0-9_/]+)\" speaker=\"([A-Za-z0-9+_-]+)\" line=\"([A-Za-z0-9 .,!?'-]+)\"/>[ \t]*$")

file(STRINGS ${voice_list} voice_elements REGEX "<voice[ \t>/]")
set(voice_files "")
foreach(element IN LISTS voice_elements)
  if(NOT element MATCHES "${voice_form}")
    message(FATAL_ERROR "${voice_list}: each voice must read <voice path=\"...\" speaker=\"...\" line=\"...\"/> "
                        "on a line of its own, its words only letters, digits, spaces and . , ! ? ' -; not so: ${element}")
  endif()
  set(wav ${KESTRUNE_VOICE_DIR}/${CMAKE_MATCH_1}.wav)
  set(speaker ${CMAKE_MATCH_2})
  set(words ${CMAKE_MATCH_3})
  get_filename_component(wav_folder ${wav} DIRECTORY)
  add_custom_command(
    OUTPUT ${wav}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${wav_folder}
    COMMAND ${KESTRUNE_ESPEAK_NG} -v ${speaker} -w ${wav} ${words}
    DEPENDS ${voice_list}
    COMMENT "Synthesizing ${CMAKE_MATCH_1}"
    VERBATIM)
  list(APPEND voice_files ${wav})
endforeach()

add_custom_target(kestrune_voices ALL DEPENDS ${voice_files})
