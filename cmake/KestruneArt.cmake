# The game's art, rendered at build time: every content/art/NAME.svg becomes
# ${KESTRUNE_ART_DIR}/NAME.png through rsvg-convert, so the window loads plain PNGs and nothing
# is ever written into content/. The target kestrune_art renders them all; adding an SVG
# configures again.

find_program(KESTRUNE_RSVG_CONVERT rsvg-convert)
if(NOT KESTRUNE_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert was not found: the build renders the game's art with it. "
                      "Run scripts/setup, which installs the Debian package librsvg2-bin.")
endif()

set(KESTRUNE_ART_DIR ${CMAKE_BINARY_DIR}/art)
file(GLOB art_sources CONFIGURE_DEPENDS ${KESTRUNE_CONTENT_DIR}/art/*.svg)
set(art_files "")
foreach(source IN LISTS art_sources)
  get_filename_component(name ${source} NAME_WE)
  set(png ${KESTRUNE_ART_DIR}/${name}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTRUNE_ART_DIR}
    COMMAND ${KESTRUNE_RSVG_CONVERT} --format png --output ${png} ${source}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND art_files ${png})
endforeach()

add_custom_target(kestrune_art ALL DEPENDS ${art_files})

# The labels' font: the first installed font that covers Korean, by fontconfig, preferring
# NanumGothic (Debian's fonts-nanum); found once here, never downloaded.
if(NOT KESTRUNE_FONT_FILE)
  execute_process(COMMAND fc-list :lang=ko file OUTPUT_VARIABLE korean_fonts OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE ":" "" korean_fonts "${korean_fonts}")
  string(REPLACE "\n" ";" korean_fonts "${korean_fonts}")
  list(TRANSFORM korean_fonts STRIP)
  list(FILTER korean_fonts INCLUDE REGEX "\\.(ttf|otf|ttc)$")
  list(SORT korean_fonts)
  set(preferred ${korean_fonts})
  list(FILTER preferred INCLUDE REGEX "/NanumGothic\\.ttf$")
  list(APPEND preferred ${korean_fonts})
  list(LENGTH preferred count)
  if(count EQUAL 0)
    message(FATAL_ERROR "No installed font covers Korean (fc-list :lang=ko is empty): the window draws its labels "
                        "with one. Run scripts/setup, which installs the Debian package fonts-nanum.")
  endif()
  list(GET preferred 0 font)
  set(KESTRUNE_FONT_FILE ${font} CACHE FILEPATH "The font the window draws labels with; it must cover Hangul")
endif()
