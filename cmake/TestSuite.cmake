# rk_test_suite: one GoogleTest program and its CTest entries, the same way in every tests/ folder.
#
#   rk_test_suite(<target>
#     SOURCES <file>...        the test sources (shared fixtures of another folder by full path)
#     LIBS <target>...         what the tests link besides GoogleTest
#     [INCLUDES <dir>...]      extra include folders (the repository root is always there)
#     [DEFINITIONS <def>...]   extra compile definitions
#     [PREFIX <text>]          prefix of the CTest names; the folder's name and a dot by default
#     [SCREENSHOT]             real Qt windows drawn offscreen: links the Qt presentation and the
#                              offscreen test main, sets QT_QPA_PLATFORM=offscreen for every test
#                              and defines RK_SCREENSHOT_DIR (a "screenshots" folder in the build)
#     [OWN_MAIN]               the sources bring main() themselves
#     [THREADED]               the tests start threads of their own (labelled "threaded", which is
#                              the set CI runs once more under ThreadSanitizer)
#
# A screenshot suite is left out when the build is configured without Qt (RK_WITH_QT=OFF); nothing
# else is optional: a library named in LIBS that does not exist fails the configuration.
# TRUE in `out` when `lib` is the platform layer or links it, directly or through other targets.
function(_rk_links_platform lib out)
  set(${out} FALSE PARENT_SCOPE)
  if(lib STREQUAL "platform")
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  if(NOT TARGET ${lib})
    return()
  endif()
  get_target_property(_deps ${lib} LINK_LIBRARIES)
  if(NOT _deps)
    return()
  endif()
  foreach(_dep ${_deps})
    _rk_links_platform(${_dep} _found)
    if(_found)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

function(rk_test_suite target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "SCREENSHOT;OWN_MAIN;THREADED" "PREFIX"
                        "SOURCES;LIBS;INCLUDES;DEFINITIONS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "rk_test_suite(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "rk_test_suite(${target}): no SOURCES")
  endif()
  if(arg_SCREENSHOT AND NOT RK_WITH_QT)
    return()
  endif()
  if(NOT DEFINED arg_PREFIX)
    get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(arg_PREFIX "${_folder}.")
  endif()
  foreach(_lib ${arg_LIBS})
    if(NOT TARGET ${_lib})
      message(FATAL_ERROR "rk_test_suite(${target}): no target ${_lib}")
    endif()
  endforeach()

  set(_sources ${arg_SOURCES})
  set(_libs ${arg_LIBS})
  set(_properties "")
  set(_labels "")
  if(arg_SCREENSHOT)
    if(NOT arg_OWN_MAIN)
      list(APPEND _sources ${PROJECT_SOURCE_DIR}/tests/support/qt_offscreen_main.cpp)
    endif()
    list(APPEND _libs platform_qt GTest::gtest)
    list(APPEND _labels screenshot)
    set(_properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  elseif(arg_OWN_MAIN)
    list(APPEND _libs GTest::gtest)
  else()
    list(APPEND _libs GTest::gtest_main)
  endif()
  # A program that runs the simulated instrument beside the platform tells the fake clock when
  # an instrument is still at work (tests/support/simulated_peers.cpp).
  list(LENGTH arg_LIBS _lib_count)
  if("rk950sim" IN_LIST arg_LIBS AND _lib_count GREATER 1)
    list(APPEND _sources ${PROJECT_SOURCE_DIR}/tests/support/simulated_peers.cpp)
  endif()
  # A program with the test driver fails the test whose script left an expectation unused
  # (tests/support/driver_leftovers.cpp).
  foreach(_lib ${_libs})
    _rk_links_platform(${_lib} _with_driver)
    if(_with_driver)
      list(APPEND _sources ${PROJECT_SOURCE_DIR}/tests/support/driver_leftovers.cpp)
      break()
    endif()
  endforeach()
  if(arg_THREADED)
    list(APPEND _labels threaded)
    set_property(GLOBAL APPEND PROPERTY RK_THREADED_SUITES ${target})
  endif()

  add_executable(${target} ${_sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${arg_INCLUDES})
  target_link_libraries(${target} PRIVATE ${_libs})
  target_compile_definitions(${target} PRIVATE ${arg_DEFINITIONS})
  if(arg_SCREENSHOT)
    set(_dir ${CMAKE_CURRENT_BINARY_DIR}/screenshots)
    file(MAKE_DIRECTORY ${_dir})
    target_compile_definitions(${target} PRIVATE RK_SCREENSHOT_DIR="${_dir}")
  endif()
  if(_labels)
    # One label per suite: gtest_discover_tests cannot pass a list through its PROPERTIES.
    list(GET _labels 0 _label)
    list(APPEND _properties LABELS ${_label})
  endif()
  gtest_discover_tests(${target} TEST_PREFIX "${arg_PREFIX}" DISCOVERY_TIMEOUT 60
                       PROPERTIES ${_properties})
endfunction()
