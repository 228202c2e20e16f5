# The browser build's libraries: SDL2, Bullet, Recast/Detour and SQLite built for
# WebAssembly by scripts/web into HORDEHAUL_WEB_DEPS, with the header-only ones (json,
# glm, stb) linked in beside them. Gives the same target names as the desktop build.
if(NOT HORDEHAUL_WEB_DEPS OR NOT EXISTS "${HORDEHAUL_WEB_DEPS}/.complete")
  message(FATAL_ERROR "HORDEHAUL_WEB_DEPS must name the folder scripts/web builds the libraries into")
endif()
set(_web_inc "${HORDEHAUL_WEB_DEPS}/include")
set(_web_lib "${HORDEHAUL_WEB_DEPS}/lib")

function(_hh_web_library target)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(_libs "")
  foreach(lib ${arg_LIBS})
    list(APPEND _libs "${_web_lib}/lib${lib}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
                                             INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
                                             INTERFACE_LINK_LIBRARIES "${_libs}")
endfunction()

_hh_web_library(SDL2::SDL2 INCLUDES "${_web_inc}/SDL2" LIBS SDL2)
_hh_web_library(nlohmann_json::nlohmann_json INCLUDES "${_web_inc}")
_hh_web_library(glm::glm INCLUDES "${_web_inc}")
_hh_web_library(SQLite::SQLite3 INCLUDES "${_web_inc}" LIBS sqlite3)
_hh_web_library(PkgConfig::EPOXY INCLUDES "${PROJECT_SOURCE_DIR}/web/include")
_hh_web_library(PkgConfig::BULLET INCLUDES "${_web_inc}/bullet" LIBS BulletDynamics BulletCollision LinearMath)
_hh_web_library(PkgConfig::STB INCLUDES "${_web_inc}/stb")
set(STB_INCLUDE_DIRS "${_web_inc}/stb")
add_library(recastnavigation INTERFACE)
target_include_directories(recastnavigation SYSTEM INTERFACE "${_web_inc}/recastnavigation")
target_link_libraries(recastnavigation INTERFACE "${_web_lib}/libDetour.a" "${_web_lib}/libRecast.a")

# nlohmann::json reports a broken data file by exception; the loaders catch it.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
