# Shared compile settings for every target of the project.
add_library(menagerie_options INTERFACE)
target_compile_options(menagerie_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(MENAGERIE_WERROR)
  target_compile_options(menagerie_options INTERFACE -Werror)
endif()
if(MENAGERIE_SANITIZE)
  target_compile_options(menagerie_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(menagerie_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(menagerie_options INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
target_include_directories(menagerie_options INTERFACE ${PROJECT_SOURCE_DIR})

# menagerie_library(name DEPS ...): a static library of every .cpp in the calling folder.
function(menagerie_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_link_libraries(${name} PUBLIC menagerie_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE menagerie_options ${ARG_DEPS})
  endif()
endfunction()

# menagerie_test(name LABELS ... DEPS ...): one GoogleTest program of every .cpp in a folder.
function(menagerie_test name)
  cmake_parse_arguments(ARG "" "DIR" "LABELS;DEPS;ENV" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE menagerie_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${ARG_ENV}"
    DISCOVERY_TIMEOUT 60)
endfunction()
