# Shared options and the helpers that turn a folder into a target.

add_library(kqxr_options INTERFACE)
target_link_libraries(kqxr_options INTERFACE ${CMAKE_DL_LIBS})
target_compile_features(kqxr_options INTERFACE cxx_std_20)
target_include_directories(kqxr_options INTERFACE ${PROJECT_SOURCE_DIR})
if(KQXR_SANITIZE)
  target_compile_options(kqxr_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(kqxr_options INTERFACE -fsanitize=address,undefined)
endif()
if(KQXR_FUZZ)
  # Coverage instrumentation for every library; the fuzzer main joins at link time.
  target_compile_options(kqxr_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(kqxr_options INTERFACE -fsanitize=address,undefined)
endif()

add_library(kqxr_warnings INTERFACE)
target_compile_options(kqxr_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12 reports -Wrestrict for std::string assignments at -O2 that cannot
  # overlap (a known false positive of that release).
  target_compile_options(kqxr_warnings INTERFACE -Wno-restrict)
endif()
if(KQXR_WERROR)
  target_compile_options(kqxr_warnings INTERFACE -Werror)
endif()

# kqxr_library(NAME DIR [DEPS...]): every .cpp directly in DIR becomes a
# library (subfolders are other targets): shared for the platform layers
# (vcl_*), static and position-independent for the module's folders.
#
# The .form files in DIR are built in: the library gets a function
# RegisterFormFiles_NAME() (declare it as `void RegisterFormFiles_NAME();`)
# that registers each text under its class name (the file name less .form).
function(kqxr_library name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  file(GLOB forms CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.form)
  if(forms)
    set(gen ${PROJECT_BINARY_DIR}/generated/${name}_forms.cpp)
    # "," separates the files: the shell would split a ";" list.
    string(REPLACE ";" "," formarg "${forms}")
    add_custom_command(OUTPUT ${gen}
      COMMAND ${CMAKE_COMMAND} -DOUT=${gen} -DFUNC=RegisterFormFiles_${name}
              "-DFORMS=${formarg}" -P ${PROJECT_SOURCE_DIR}/cmake/EmbedForms.cmake
      DEPENDS ${forms} ${PROJECT_SOURCE_DIR}/cmake/EmbedForms.cmake
      COMMENT "Embedding the form files of ${name}")
    list(APPEND srcs ${gen})
    list(APPEND ARGN vcl_formfile)
  endif()
  if(srcs)
    # The platform layers are shared libraries: the shell and the module it
    # loads must use one Application, one class registry, one window layer.
    if(name MATCHES "^vcl_")
      add_library(${name} SHARED ${srcs})
      set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
    else()
      add_library(${name} STATIC ${srcs})
    endif()
    target_link_libraries(${name} PUBLIC kqxr_options ${ARGN} PRIVATE kqxr_warnings)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE kqxr_options ${ARGN})
  endif()
endfunction()

# kqxr_program(NAME DIR [LIBS...]): every .cpp in DIR makes the program NAME.
function(kqxr_program name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE kqxr_options ${ARGN} kqxr_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()

# kqxr_tests(DIR [LIBS...]): tests/DIR/*.cpp form one GoogleTest program.
function(kqxr_tests dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" exe "test_${dir}")
  # tests/DIR/lib/NAME.cpp: a loadable library NAME.so for the tests to dlopen.
  file(GLOB libsrcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/lib/*.cpp)
  set(libdir ${PROJECT_BINARY_DIR}/testlibs/${exe})
  set(libtargets)
  foreach(lsrc ${libsrcs})
    get_filename_component(lbase ${lsrc} NAME_WE)
    add_library(${exe}_${lbase} MODULE ${lsrc})
    set_target_properties(${exe}_${lbase} PROPERTIES PREFIX "" OUTPUT_NAME ${lbase}
                          LIBRARY_OUTPUT_DIRECTORY ${libdir})
    target_link_libraries(${exe}_${lbase} PRIVATE ${ARGN} kqxr_warnings)
    list(APPEND libtargets ${exe}_${lbase})
  endforeach()
  add_executable(${exe} ${srcs})
  if(libtargets)
    add_dependencies(${exe} ${libtargets})
  endif()
  target_link_libraries(${exe} PRIVATE kqxr_options ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main kqxr_warnings)
  target_compile_definitions(${exe} PRIVATE KQXR_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/${dir}/data"
                                            KQXR_BUILD_DIR="${PROJECT_BINARY_DIR}"
                                            KQXR_TEST_LIB_DIR="${libdir}")
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# kqxr_benchmarks(LIBS...): bench/NAME.cpp -> bench_NAME.
function(kqxr_benchmarks)
  if(NOT KQXR_BENCH)
    return()
  endif()
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    message(STATUS "Google Benchmark not found: benchmarks skipped")
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  foreach(src ${srcs})
    get_filename_component(base ${src} NAME_WE)
    add_executable(bench_${base} ${src})
    target_link_libraries(bench_${base} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main kqxr_warnings)
    # The project's data (fonts, sample company) wherever the program runs.
    target_compile_definitions(bench_${base} PRIVATE KQXR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                      KQXR_BUILD_DIR="${PROJECT_BINARY_DIR}")
  endforeach()
endfunction()

# kqxr_fuzzers(LIBS...): fuzz/NAME.cpp -> fuzz_NAME, only with KQXR_FUZZ (clang).
function(kqxr_fuzzers)
  if(NOT KQXR_FUZZ)
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*.cpp)
  add_custom_target(fuzzers)
  foreach(src ${srcs})
    get_filename_component(base ${src} NAME_WE)
    add_executable(fuzz_${base} ${src})
    target_compile_options(fuzz_${base} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(fuzz_${base} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_${base} PRIVATE ${ARGN})
    add_dependencies(fuzzers fuzz_${base})
  endforeach()
endfunction()
