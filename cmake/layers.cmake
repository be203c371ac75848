# Layers the build enforces. A library may include the headers of the libraries it links and
# nothing else: cy_layer_guard(target LAYER...) puts, ahead of src/ on the target's include path,
# a header of the same name for every header of the given layers (and their outside libraries)
# that stops the compile with a message naming the include and the layer. cy_folder_guard does
# the same for one folder of a library's sources, against the library's other folders.
set(CY_LAYER_EXTERNAL_sqlite sqlite3.h)
set(CY_LAYER_EXTERNAL_window SDL.h SDL_ttf.h SDL_image.h SDL_mixer.h SDL2/SDL.h SDL2/SDL_ttf.h SDL2/SDL_image.h
  SDL2/SDL_mixer.h)
set(CY_LAYER_EXTERNAL_web emscripten.h emscripten/emscripten.h emscripten/html5.h)
set(CY_LAYER_HEADERS_sqlite src/platform/sqlite/*.hpp)
set(CY_LAYER_HEADERS_window src/platform/sdl/*.hpp)
set(CY_LAYER_HEADERS_web src/platform/web/*.hpp)
set(CY_LAYER_HEADERS_headless src/platform/headless/*.hpp src/platform/script.hpp)
# The game's folders, each a layer of its own inside cy_game (cy_folder_guard).
set(CY_LAYER_HEADERS_state src/state/*.hpp)
set(CY_LAYER_HEADERS_screens src/screens/*.hpp)
set(CY_LAYER_HEADERS_story src/story/*.hpp)
set(CY_LAYER_HEADERS_locations src/locations/*.hpp)
set(CY_LAYER_HEADERS_game ${CY_LAYER_HEADERS_state} ${CY_LAYER_HEADERS_screens} ${CY_LAYER_HEADERS_story}
  ${CY_LAYER_HEADERS_locations})
set(CY_LAYER_HEADERS_sim src/sim/*.hpp)
set(CY_LAYER_HEADERS_app src/app/*.hpp)

# Writes into DIR a refusing header for every header of the given layers; WHO names the refused.
function(cy_write_guards dir who)
  set(wanted)
  foreach(layer ${ARGN})
    set(names ${CY_LAYER_EXTERNAL_${layer}})
    set(globs)
    foreach(g ${CY_LAYER_HEADERS_${layer}})
      list(APPEND globs ${CMAKE_SOURCE_DIR}/${g})
    endforeach()
    if(globs)
      file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${globs})
      foreach(h ${headers})
        file(RELATIVE_PATH r ${CMAKE_SOURCE_DIR}/src ${h})
        list(APPEND names ${r})
      endforeach()
    endif()
    foreach(n ${names})
      file(CONFIGURE OUTPUT ${dir}/${n} CONTENT
        "#error \"${who} may not include ${n}: it belongs to the ${layer} layer (docs/architecture.md, Layers)\"\n")
      list(APPEND wanted ${dir}/${n})
    endforeach()
  endforeach()
  # Guards of headers that are gone or now allowed are removed.
  file(GLOB_RECURSE present ${dir}/*)
  foreach(f ${present})
    if(NOT f IN_LIST wanted)
      file(REMOVE ${f})
    endif()
  endforeach()
endfunction()

function(cy_layer_guard target)
  set(dir ${CMAKE_BINARY_DIR}/layers/${target})
  cy_write_guards(${dir} ${target} ${ARGN})
  target_include_directories(${target} BEFORE PRIVATE ${dir})
endfunction()

# A folder of a library's sources held to what lies below it inside the library too:
# cy_folder_guard(target FOLDER LAYER...) refuses, to the sources in src/FOLDER, the headers of
# the given layers. Its guards are searched first for quoted includes (-iquote comes before -I).
function(cy_folder_guard target folder)
  set(dir ${CMAKE_BINARY_DIR}/layers/${target}.${folder})
  cy_write_guards(${dir} src/${folder} ${ARGN})
  get_target_property(sources ${target} SOURCES)
  foreach(s ${sources})
    if(s MATCHES "^${CMAKE_SOURCE_DIR}/src/${folder}/")
      set_property(SOURCE ${s} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS -iquote ${dir})
    endif()
  endforeach()
endfunction()
