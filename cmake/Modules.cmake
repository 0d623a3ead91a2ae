# gs_module(NAME [DIRS ...] [EXCLUDE ...] [DEPS ...] [LIBS ...]): a static library (position
# independent) from every .cpp below the given folders (default: the calling folder) but the files
# named in EXCLUDE (one platform's backend when another builds). Static rather than object
# libraries so that a test linking one module gets its dependencies' code too; all modules are
# linked whole into libgleamseeker.so.
set_property(GLOBAL PROPERTY GS_MODULES "")

function(gs_module name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS;LIBS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS .)
  endif()
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR}/src)
  target_include_directories(${name} SYSTEM ${scope} ${RAPIDJSON_INCLUDE_DIR})
  target_link_libraries(${name} ${scope} ${ARG_DEPS} ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY GS_MODULES ${name})
endfunction()

# gs_test(NAME SOURCES ... LIBS ...): one GoogleTest executable whose cases CTest runs one by one.
function(gs_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Discovery passes one environment entry through intact (a list would be cut at its first
  # item), so tests get other paths as compile definitions of their own.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "GS_TEST_ASSETS=${CMAKE_BINARY_DIR}/assets")
endfunction()
