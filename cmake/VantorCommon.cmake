# Shared compile settings and the test helper.

function(vantor_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(VANTOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(VANTOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# vantor_add_test(<name> LABEL <label> SOURCES <files...> LIBS <targets...>)
# One GoogleTest binary, registered with CTest under the label of its folder.
function(vantor_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  vantor_target_settings(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABEL}"
                       WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                       ENVIRONMENT "VANTOR_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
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
