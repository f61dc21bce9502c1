# Shared compile settings for every target of the project. No include folder here: each layer
# brings its own (menagerie_layer_includes), so an include across a layer boundary fails to compile.
add_library(menagerie_options INTERFACE)
target_compile_options(menagerie_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(MENAGERIE_WERROR)
  target_compile_options(menagerie_options INTERFACE -Werror)
endif()
if(MENAGERIE_SANITIZE)
  target_compile_options(menagerie_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(menagerie_options INTERFACE -fsanitize=address,undefined)
  # With the sanitizers' instrumentation GCC's uninitialized-use analysis reports false positives
  # in the standard library (std::regex's std::function members at -O1).
  target_compile_options(menagerie_options INTERFACE -Wno-maybe-uninitialized)
endif()
target_compile_definitions(menagerie_options INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

# menagerie_layer_includes(layer DIRS ...): the INTERFACE target menagerie_<layer>_includes whose
# include folder holds links to just the named source folders, so "engine/core/World.h" style
# includes resolve for this layer and the layers that link it, and nothing else does.
function(menagerie_layer_includes layer)
  cmake_parse_arguments(ARG "" "" "DIRS" ${ARGN})
  set(stage ${PROJECT_BINARY_DIR}/include/${layer})
  file(MAKE_DIRECTORY ${stage})
  foreach(dir ${ARG_DIRS})
    get_filename_component(leaf ${dir} NAME)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${stage}/${leaf} SYMBOLIC)
  endforeach()
  add_library(menagerie_${layer}_includes INTERFACE)
  target_include_directories(menagerie_${layer}_includes INTERFACE ${stage})
endfunction()

# Precompiled third-party headers, built once per set and reused by every target (the flags match:
# every target takes them from menagerie_options).
option(MENAGERIE_PCH "Precompile the heavy third-party headers" ON)
set(menagerie_pch_lib_headers
  <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <unordered_map> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp> <nlohmann/json.hpp>
  <btBulletDynamicsCommon.h>)
set(menagerie_pch_test_headers ${menagerie_pch_lib_headers} <gtest/gtest.h> <gmock/gmock.h>)
if(MENAGERIE_PCH)
  file(WRITE ${PROJECT_BINARY_DIR}/pch/pch.cpp "// Carries the shared precompiled header.\n")
  add_library(menagerie_pch_lib STATIC ${PROJECT_BINARY_DIR}/pch/pch.cpp)
  target_link_libraries(menagerie_pch_lib PRIVATE menagerie_options glm::glm nlohmann_json::nlohmann_json bullet)
  target_precompile_headers(menagerie_pch_lib PRIVATE ${menagerie_pch_lib_headers})
  if(MENAGERIE_TESTS OR MENAGERIE_BENCH)
    add_library(menagerie_pch_test STATIC ${PROJECT_BINARY_DIR}/pch/pch.cpp)
    target_link_libraries(menagerie_pch_test PRIVATE menagerie_options glm::glm nlohmann_json::nlohmann_json bullet GTest::gtest GTest::gmock)
    target_precompile_headers(menagerie_pch_test PRIVATE ${menagerie_pch_test_headers})
  endif()
endif()

# menagerie_use_pch(target lib|test): the target compiles against the shared header set. The
# target needs the include folders of what the set holds, whether or not its code uses them.
function(menagerie_use_pch target kind)
  if(NOT MENAGERIE_PCH)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM menagerie_pch_${kind})
  target_link_libraries(${target} PRIVATE glm::glm nlohmann_json::nlohmann_json bullet)
  if(kind STREQUAL "test")
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock)
  endif()
endfunction()

# menagerie_library(name DEPS ... [DIRS dir...]): a static library of every .cpp under the folders
# (the calling one unless DIRS, relative to the project), subfolders included.
function(menagerie_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_DIRS)
    list(TRANSFORM ARG_DIRS PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE dirs)
  endif()
  set(sources)
  set(headers)
  foreach(dir ${dirs})
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    file(GLOB_RECURSE dir_headers CONFIGURE_DEPENDS ${dir}/*.h)
    list(APPEND sources ${dir_sources})
    list(APPEND headers ${dir_headers})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_link_libraries(${name} PUBLIC menagerie_options ${ARG_DEPS})
    menagerie_use_pch(${name} lib)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE menagerie_options ${ARG_DEPS})
  endif()
endfunction()

# menagerie_test(name DIR dir LABELS ... DEPS ... ENV ...): one GoogleTest program of every .cpp
# under a folder. DEPS names the one layer the folder tests (plus any test support library).
function(menagerie_test name)
  cmake_parse_arguments(ARG "" "DIR" "LABELS;DEPS;ENV" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE menagerie_options menagerie_tests_includes ${ARG_DEPS}
    GTest::gtest GTest::gmock GTest::gtest_main)
  menagerie_use_pch(${name} test)
  # Test files share most of what they include: compiled a few to a unit, the headers and the
  # test framework's code are made once per batch, which is most of the compile time on two cores.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${MENAGERIE_UNITY_TESTS} UNITY_BUILD_BATCH_SIZE 6)
  # Listing the tests runs each program; under the sanitizers that is slow, so it waits for ctest
  # instead of holding up the build.
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${ARG_ENV}"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 300)
endfunction()

# menagerie_test_support(name DEPS ...): a library of the test helpers under the calling folder
# (headers only makes an INTERFACE library), for test programs to name in their DEPS.
function(menagerie_test_support name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC menagerie_options menagerie_tests_includes ${ARG_DEPS} GTest::gtest GTest::gmock)
    menagerie_use_pch(${name} test)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE menagerie_options menagerie_tests_includes ${ARG_DEPS})
  endif()
endfunction()
