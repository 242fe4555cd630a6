# What the NDK build takes from beside the project instead of from system packages, in SDL's
# usual layout (docs/android.md says how to fill it):
#   android/app/jni/SDL        SDL 2 sources
#   android/app/jni/SDL_ttf    SDL_ttf 2 sources with the FreeType they carry
#   android/app/jni/include    glm/ and nlohmann/ (header-only)
set(ONETHUMB_JNI ${CMAKE_SOURCE_DIR}/android/app/jni)
foreach(dir SDL SDL_ttf include/glm include/nlohmann)
  if(NOT EXISTS ${ONETHUMB_JNI}/${dir})
    message(FATAL_ERROR "android/app/jni/${dir} is missing; see docs/android.md")
  endif()
endforeach()

set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
add_subdirectory(${ONETHUMB_JNI}/SDL ${CMAKE_BINARY_DIR}/SDL)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${ONETHUMB_JNI}/SDL_ttf ${CMAKE_BINARY_DIR}/SDL_ttf)

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${ONETHUMB_JNI}/include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${ONETHUMB_JNI}/include)

# OpenGL ES 3 and zlib come with the NDK.
find_library(ONETHUMB_GLES_LIBRARY GLESv3 REQUIRED)
find_package(ZLIB REQUIRED)
