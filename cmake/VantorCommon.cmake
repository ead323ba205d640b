# Shared compile settings, the library and test helpers, and the installed package.

include(GNUInstallDirs)
include(GoogleTest)
include(CMakePackageConfigHelpers)

function(vantor_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(VANTOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC's flow analysis reports uninitialised members inside the standard library (std::function,
  # std::optional) once the sanitizers instrument the code; those reports are not ours.
  if(VANTOR_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

if(VANTOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# vantor_add_test(<name> LABEL <label> SOURCES <files...> LIBS <targets...>)
# One GoogleTest binary whose every test case is a CTest entry of its own, "<label>/<Suite>.<Case>",
# carrying the label of its folder; each case runs in a process of its own. The cases are listed
# when CTest runs (so in the environment of that run, sanitizer options included), not at build
# time.
function(vantor_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} vantor::test_support GTest::gtest
                        GTest::gtest_main GTest::gmock Threads::Threads)
  vantor_target_settings(${name})
  gtest_discover_tests(${name}
    TEST_PREFIX "${T_LABEL}/"
    # Names as GoogleTest gives them ("/0", or a parameter's name): a parameter's printed value
    # may hold addresses, which would change the name from one run to the next.
    NO_PRETTY_VALUES
    EXTRA_ARGS --gtest_brief=1
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES LABELS "${T_LABEL}" ENVIRONMENT "VANTOR_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120)
endfunction()

# vantor_library(<target> [EXPORT_NAME <name>] [HEADERS <folder>])
# A library of the installed package: the build links it as vantor::<name> (the target's own name
# unless EXPORT_NAME says otherwise), it is versioned with an SOVERSION, its include/ folder (or
# HEADERS) holds its public headers (installed, and each compiled on its own by the target
# vantor_header_check), and `find_package(vantor_filter)` gives it as vantor::<name>. Call it
# once, after add_library, in place of a PUBLIC target_include_directories: an installed target
# must not name the source tree.
function(vantor_library target)
  cmake_parse_arguments(L "" "EXPORT_NAME;HEADERS" "" ${ARGN})
  if(NOT L_EXPORT_NAME)
    set(L_EXPORT_NAME ${target})
  endif()
  set(headers ${CMAKE_CURRENT_SOURCE_DIR}/include)
  if(L_HEADERS)
    set(headers ${L_HEADERS})
  endif()
  add_library(vantor::${L_EXPORT_NAME} ALIAS ${target})
  # $ORIGIN: an installed library finds the package's other libraries beside itself.
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${L_EXPORT_NAME}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    INSTALL_RPATH "$ORIGIN")
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${headers}>
                                              $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  install(TARGETS ${target} EXPORT vantor_filter_targets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${headers}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  set_property(GLOBAL APPEND PROPERTY VANTOR_HEADER_DIRS ${headers})
  set_property(GLOBAL APPEND PROPERTY VANTOR_LIBRARIES vantor::${L_EXPORT_NAME})
endfunction()

# The CMake package vantor_filter (every library given to vantor_library, with its headers), and
# vantor_header_check, which compiles every public header of those libraries on its own. Called
# once, at the end of the top-level CMakeLists.txt.
function(vantor_finish_package)
  set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/vantor_filter)
  install(EXPORT vantor_filter_targets NAMESPACE vantor:: DESTINATION ${config_dir}
          FILE vantor_filterTargets.cmake)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/vantor_filterConfig.cmake.in
                                ${PROJECT_BINARY_DIR}/vantor_filterConfig.cmake
                                INSTALL_DESTINATION ${config_dir})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/vantor_filterConfigVersion.cmake
                                   COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/vantor_filterConfig.cmake
                ${PROJECT_BINARY_DIR}/vantor_filterConfigVersion.cmake
          DESTINATION ${config_dir})

  get_property(header_dirs GLOBAL PROPERTY VANTOR_HEADER_DIRS)
  get_property(libraries GLOBAL PROPERTY VANTOR_LIBRARIES)
  set(units)
  foreach(dir ${header_dirs})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.hpp)
    foreach(header ${headers})
      string(MAKE_C_IDENTIFIER ${header} unit)
      set(unit ${PROJECT_BINARY_DIR}/header_check/${unit}.cpp)
      file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n")
      list(APPEND units ${unit})
    endforeach()
  endforeach()
  add_library(vantor_header_check OBJECT EXCLUDE_FROM_ALL ${units})
  target_link_libraries(vantor_header_check PRIVATE ${libraries})
  vantor_target_settings(vantor_header_check)
endfunction()

# Fuzz builds instrument every library for libFuzzer and run under ASan and UBSan; only the fuzz
# targets themselves link the libFuzzer driver.
if(VANTOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VANTOR_FUZZ needs clang++ (libFuzzer): -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Builds every fuzz target; `make fuzz` asks for this one alone.
add_custom_target(vantor_fuzzers)

# vantor_add_fuzzer(<name> SOURCES <files...> LIBS <targets...>)
# A libFuzzer target (it defines LLVMFuzzerTestOneInput), built into <build>/fuzz/<name>.
# With VANTOR_FUZZ it links libFuzzer. Otherwise it links a small driver that replays its seed
# corpus fuzz/corpus/<name>/, registered with CTest under the label "fuzz", so that ordinary
# builds keep the targets compiling and the seeds passing.
function(vantor_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(VANTOR_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/fuzz_replay_main.cpp)
  endif()
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  vantor_target_settings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  add_dependencies(vantor_fuzzers ${name})
  set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  if(NOT VANTOR_FUZZ AND EXISTS ${corpus})
    add_test(NAME fuzz_replay_${name} COMMAND ${name} ${corpus})
    set_tests_properties(fuzz_replay_${name} PROPERTIES LABELS "fuzz")
  endif()
endfunction()
