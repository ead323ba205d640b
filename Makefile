# Front end over CMake and CTest. Every target first installs what is missing
# (scripts/install-deps.sh), then configures and builds its own build folder.
#
# Variables: JOBS (parallel jobs, default: nproc), BUILD_TYPE (of build/) and ASAN_BUILD_TYPE
# (of build-asan/), both RelWithDebInfo by default, CMAKE_ARGS (extra configure arguments),
# CTEST_ARGS (e.g. "-L okf0"), BENCH_ARGS,
# FUZZ_SECONDS (per fuzz target, default 60), FUZZ_ARGS (extra libFuzzer flags), FUZZ_CXX,
# CI (when set, warnings are errors).

SHELL := /bin/bash
MAKEFLAGS += --no-print-directory
.DEFAULT_GOAL := test

JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo
ASAN_BUILD_TYPE ?= RelWithDebInfo
CMAKE_ARGS ?=
CTEST_ARGS ?=
BENCH_ARGS ?=
FUZZ_SECONDS ?= 60
FUZZ_ARGS ?=
FUZZ_CXX ?= clang++

WERROR := $(if $(CI),ON,OFF)
CONFIGURE := cmake -S . -G "Unix Makefiles" --log-level=WARNING -DVANTOR_WERROR=$(WERROR)
# Options already in the environment come after ours, so that they win.
ASAN_ENV := detect_leaks=1$(if $(ASAN_OPTIONS),:$(ASAN_OPTIONS))
UBSAN_ENV := print_stacktrace=1:halt_on_error=1$(if $(UBSAN_OPTIONS),:$(UBSAN_OPTIONS))
SANITIZER_ENV := ASAN_OPTIONS=$(ASAN_ENV) UBSAN_OPTIONS=$(UBSAN_ENV)

DEMO := build/examples/vantor-filter-demo
BENCH := build/bench/vantor-filter-bench

.PHONY: test demo asan bench fuzz clean deps build check install-check

deps:
	@scripts/install-deps.sh

build: deps
	$(CONFIGURE) -B build -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)
	cmake --build build -j $(JOBS)

test: build
	cd build && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

demo: build
	$(DEMO)

# Every C++ file formatted by the Debian package's clang-format, and every public header of the
# installed libraries compiled on its own.
check: build
	scripts/check-format.sh
	cmake --build build -j $(JOBS) --target vantor_header_check

# Installs build/ into a temporary prefix and builds and runs a small program against it alone.
install-check: build
	scripts/check-install.sh build

asan: deps
	$(CONFIGURE) -B build-asan -DCMAKE_BUILD_TYPE=$(ASAN_BUILD_TYPE) -DVANTOR_SANITIZE=ON \
	    -DVANTOR_BENCH=OFF $(CMAKE_ARGS)
	cmake --build build-asan -j $(JOBS)
	cd build-asan && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	$(BENCH) $(BENCH_ARGS)

fuzz: deps
	$(CONFIGURE) -B build-fuzz -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DVANTOR_FUZZ=ON -DVANTOR_BENCH=OFF $(CMAKE_ARGS)
	@# Relink every target, so that no executable of a target since removed is run.
	@if [ -d build-fuzz/fuzz ]; then find build-fuzz/fuzz -maxdepth 1 -type f -perm -u+x -delete; fi
	cmake --build build-fuzz -j $(JOBS) --target vantor_fuzzers
	$(SANITIZER_ENV) scripts/run-fuzzers.sh build-fuzz/fuzz $(FUZZ_SECONDS) $(FUZZ_ARGS)

clean:
	rm -rf build build-asan build-fuzz
