# Every folder of the code is one object library. Object files are linked whole, so classes that
# register themselves in static initialisers are never dropped by the linker. Because CMake only
# puts an object library's objects into targets that link it directly, executables link the whole
# dependency closure through vyr_link(). With VYR_SHARED_LIBS each object library is also built as
# a shared library, and executables link those instead of copies of the objects.

# vyr_add_library(<name> SOURCES <files...> [DEPS <vyr libraries...>] [LIBS <other libraries...>])
function(vyr_add_library name)
  cmake_parse_arguments(A "" "TIMEOUT;LABELS" "SOURCES;DEPS;LIBS" ${ARGN})
  add_library(${name} OBJECT ${A_SOURCES})
  # The platform's stand-ins sit below the engine, and the tools compile once: neither takes them.
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(VYR_PRECOMPILED_HEADERS AND folder MATCHES "^(engine|launcher|dungeon|game)(/|$)")
    target_precompile_headers(${name} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/common_headers.h>")
    if(CCACHE_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
      # A precompiled header holds its headers' absolute paths, and one cached for a clone in another
      # folder would include them a second time here. The cache shares sources across folders but
      # hashes definitions as written, so naming the folder keeps each clone's header its own.
      target_compile_definitions(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:VYR_PCH_TREE=${PROJECT_SOURCE_DIR}>)
    endif()
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_LIBS})
  set_property(GLOBAL PROPERTY VYR_DEPS_${name} ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY VYR_ALL_LIBRARIES ${name})
  if(VYR_SHARED_LIBS)
    # The same objects as one shared library; its dependencies' libraries are loaded (and their
    # static initialisers run) before it.
    add_library(${name}_shared SHARED)
    set_target_properties(${name}_shared PROPERTIES OUTPUT_NAME ${name})
    target_link_libraries(${name}_shared PUBLIC ${name})
    foreach(dep ${A_DEPS})
      target_link_libraries(${name}_shared PUBLIC ${dep}_shared)
    endforeach()
  endif()
endfunction()

function(_vyr_closure out)
  set(result)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo lib)
    if(NOT lib IN_LIST result)
      list(APPEND result ${lib})
      get_property(deps GLOBAL PROPERTY VYR_DEPS_${lib})
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# vyr_link(<target> <vyr libraries...>): links the libraries and everything they depend on.
function(vyr_link target)
  set_property(TARGET ${target} APPEND PROPERTY VYR_LINKED ${ARGN})
  _vyr_closure(libs ${ARGN})
  if(VYR_SHARED_LIBS)
    list(TRANSFORM libs APPEND _shared)
    # Every library is loaded even when the target names none of its symbols: its classes register
    # themselves when it loads.
    target_link_options(${target} PRIVATE -Wl,--no-as-needed)
  endif()
  target_link_libraries(${target} PRIVATE ${libs})
endfunction()

# vyr_test_tree_binary(<target>): an executable of the plain test tree links without debug info, as
# each links the whole game statically: the tree then fits a CI machine's disk. The sanitizer trees
# keep their line tables (their reports name file and line), and so does the benchmarks' own tree,
# which is profiled.
function(vyr_test_tree_binary target)
  if(VYR_BUILD_TESTS AND NOT VYR_TEST_DEBUG_INFO AND NOT VYR_SANITIZE AND NOT VYR_SANITIZE_THREAD)
    target_link_options(${target} PRIVATE -Wl,--strip-debug)
  endif()
endfunction()

# vyr_test_linked_edges(<target> <vyr libraries...>): the shared test main (and a benchmark's or fuzz
# target's main) binds the edges of the device libraries and the game's rules the binary links, as
# the program binds them at start-up
# (tests/support/linked_edges.inc); a generated source of the binary's own names them.
function(vyr_test_linked_edges target)
  _vyr_closure(linked ${ARGN})
  set(binders)
  foreach(lib vyr_app vyr_render vyr_audio vyr_text vyr_gui vyr_launcher_app vyr_game)
    if(lib IN_LIST linked)
      string(APPEND binders "#define VYR_TEST_LINKS_${lib}\n")
    endif()
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_linked_edges.cpp
       CONTENT "${binders}#include \"tests/support/linked_edges.inc\"\n")
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}_linked_edges.cpp)
endfunction()

# vyr_add_test(<name> SOURCES <files...> DEPS <vyr libraries...> [LIBS <other libraries...>]
#              [TIMEOUT <seconds>] [PROCESSORS <count>] [LABELS <labels...>])
function(vyr_add_test name)
  cmake_parse_arguments(A "" "TIMEOUT;PROCESSORS" "SOURCES;DEPS;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # A binary that loads the sample content has what the program has beside it: the built-in debug
  # font, which the content's frames name.
  if("vyr_content_builder" IN_LIST A_DEPS AND NOT "vyr_text_debug_font" IN_LIST A_DEPS)
    list(APPEND A_DEPS vyr_text_debug_font)
  endif()
  vyr_link(${name} ${A_DEPS})
  vyr_test_linked_edges(${name} ${A_DEPS})
  target_link_libraries(${name} PRIVATE ${A_LIBS} vyr_test_support GTest::gmock GTest::gtest)
  vyr_test_tree_binary(${name})
  # Fixtures copy the sample content the build wrote for the tests (tests/support/built_content.h).
  if(TARGET vyr_test_content)
    add_dependencies(${name} vyr_test_content)
  endif()
  # The headless environment is set by the shared test main, so a binary run by hand sees the same.
  # Each test counts as one processor; PROCESSORS is for tests that keep more busy at once (several
  # programs side by side). TIMEOUT (seconds) replaces the suite's default limit for tests that run a
  # whole program in a child; they are started first (their cost), as the suite waits for the longest.
  # LABELS names a set of tests that can be run alone (ctest -L).
  set(properties)
  if(A_TIMEOUT)
    list(APPEND properties TIMEOUT ${A_TIMEOUT} COST ${A_TIMEOUT})
  endif()
  if(A_PROCESSORS)
    list(APPEND properties PROCESSORS ${A_PROCESSORS})
  endif()
  if(A_LABELS)
    list(APPEND properties LABELS ${A_LABELS})
  endif()
  if(properties)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES ${properties})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120)
  endif()
endfunction()

# vyr_bind_linked_edges(<targets...>): each executable made outside vyr_add_test (benchmarks, fuzz
# targets) binds the edges of what it linked through vyr_link, from its main.
function(vyr_bind_linked_edges)
  foreach(target ${ARGN})
    get_property(linked TARGET ${target} PROPERTY VYR_LINKED)
    vyr_test_linked_edges(${target} ${linked})
  endforeach()
endfunction()

# vyr_warnings_as_errors(<folder>): -Werror on every target defined in the folder and those under it,
# once they all exist. A source the build wrote (under the build folder) keeps warnings as warnings.
function(vyr_warnings_as_errors dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|OBJECT_LIBRARY|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$")
      continue()
    endif()
    target_compile_options(${target} PRIVATE -Werror)
    get_target_property(sources ${target} SOURCES)
    if(NOT sources)
      continue()
    endif()
    foreach(source ${sources})
      string(FIND "${source}" "${CMAKE_BINARY_DIR}/" at)
      if(at EQUAL 0)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -Wno-error)
      endif()
    endforeach()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder ${folders})
    vyr_warnings_as_errors(${folder})
  endforeach()
endfunction()
