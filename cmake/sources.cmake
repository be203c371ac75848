# The source files of each library, read by CMakeLists.txt and by the browser build
# (cmake/web_sources.cmake), so both compile the same lists. CY_ROOT is the source tree.
# Whole folders are globbed: a new, renamed or removed file needs no edit here.
if(CMAKE_SCRIPT_MODE_FILE)
  set(cy_glob_flags "")
else()
  set(cy_glob_flags CONFIGURE_DEPENDS)
endif()

# Core of the platform: interfaces, host, ui, screen data, store front, looks.
file(GLOB CY_PLATFORM_SOURCES ${cy_glob_flags} ${CY_ROOT}/src/platform/*.cpp ${CY_ROOT}/src/platform/look/*.cpp)
list(REMOVE_ITEM CY_PLATFORM_SOURCES ${CY_ROOT}/src/platform/nodisplay.cpp ${CY_ROOT}/src/platform/script.cpp)
# Deterministic services (no window, no audio device) and scripted play.
file(GLOB CY_HEADLESS_SOURCES ${cy_glob_flags} ${CY_ROOT}/src/platform/headless/*.cpp)
list(APPEND CY_HEADLESS_SOURCES ${CY_ROOT}/src/platform/script.cpp)
# The save file in SQLite.
file(GLOB CY_STORE_SQLITE_SOURCES ${cy_glob_flags} ${CY_ROOT}/src/platform/sqlite/*.cpp)
# The SDL2 window, or its stand-in when there is none.
file(GLOB CY_WINDOW_SOURCES ${cy_glob_flags} ${CY_ROOT}/src/platform/sdl/*.cpp)
set(CY_NOWINDOW_SOURCES ${CY_ROOT}/src/platform/nodisplay.cpp)
# The browser: canvas, page storage, page audio.
file(GLOB CY_WEB_SOURCES ${cy_glob_flags} ${CY_ROOT}/src/platform/web/*.cpp)
# The game: player state, screens, story, places.
file(GLOB_RECURSE CY_GAME_SOURCES ${cy_glob_flags} ${CY_ROOT}/src/state/*.cpp ${CY_ROOT}/src/screens/*.cpp
  ${CY_ROOT}/src/story/*.cpp ${CY_ROOT}/src/locations/*.cpp)
# The simulator's players.
file(GLOB_RECURSE CY_SIM_SOURCES ${cy_glob_flags} ${CY_ROOT}/src/sim/*.cpp)

# What each program is made of (after its main file in src/app/).
set(CY_WEB_PROGRAM ${CY_ROOT}/src/app/web_main.cpp)
set(CY_WEB_LIBRARIES PLATFORM HEADLESS GAME WEB)
