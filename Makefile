# Two commands do everything, each first installing the Debian packages it
# lacks (scripts/install-deps): `make run` builds the suite and starts it,
# `make test` builds it twice (plain, and with the address and undefined
# behaviour sanitizers), runs every test in both builds, and runs each fuzzer
# for a few seconds.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ASAN_BUILD ?= build-asan
PROGRAM ?= rfcalc

.PHONY: all build build-tests build-asan run test test-plain test-asan test-fuzz clean package deps-run deps-test

all: build

# What each target needs from the system, installed first when it is missing.
deps-run:
	@scripts/install-deps run
deps-test:
	@scripts/install-deps test
deps-bench:
	@scripts/install-deps bench

CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The programs alone: a first configuration leaves the tests out, so running
# needs no test libraries; a tree that has the tests keeps them.
build: deps-run
	@[ -f $(BUILD)/Makefile ] || $(CONFIGURE) -DRFCALC_TESTS=OFF >/dev/null
	@scripts/build $(BUILD) -j $(JOBS) --target installed

build-tests: deps-test
	@[ -f $(BUILD)/Makefile ] && grep -qs '^RFCALC_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt || \
	  $(CONFIGURE) -DRFCALC_TESTS=ON >/dev/null
	@scripts/build $(BUILD) -j $(JOBS)

build-asan: deps-test
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DRFCALC_SANITIZE=ON -DRFCALC_TESTS=ON >/dev/null
	@scripts/build $(ASAN_BUILD) -j $(JOBS)

run: build
	@./$(BUILD)/bin/$(PROGRAM)

test-plain: build-tests
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The fuzzers, briefly: a short bounded run of each as part of every test run.
test-fuzz: deps-test
	@FUZZ_SECONDS=10 JOBS=$(JOBS) bash console/fuzz/run.sh

# The source layout (.clang-format) of every file.
.PHONY: test-format
test-format: deps-test
	@scripts/check-format

test: test-format test-plain test-asan test-fuzz test-web

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz build-bench $(WEB_BUILD)

# The Debian package of the suite, in build/.
package: build
	@cd $(BUILD) && cpack -G DEB

# libFuzzer targets of the console and the field entry unit (clang): each runs
# FUZZ_SECONDS (default 60), all at once; FUZZ_SECONDS=10 is a short CI run.
FUZZ_SECONDS ?= 60
.PHONY: fuzz
fuzz:
	@FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash console/fuzz/run.sh

# `make bench`: speed and footprint of every program in a pseudo-terminal,
# against `dialog`, and micro-benchmarks of the console layer (about 2 minutes).
.PHONY: bench deps-bench
bench: deps-bench build
	@cmake -S bench -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
	@scripts/build build-bench -j $(JOBS)
	@./build-bench/micro_bench --benchmark_min_time=0.05
	@./build-bench/rfbench --bin $(BUILD)/bin --runs 5
	@./build-bench/cli_bench --bin $(BUILD)/bin
	@./build-bench/solver_bench
	@if [ -f $(WEB_BUILD)/bin/rfcalc_commands.js ]; then \
	  node --no-experimental-fetch bench/solver_wasm.mjs $(BUILD)/bin $(WEB_BUILD)/bin; \
	else echo "solver in WebAssembly: not measured (make web builds it)"; fi

# The suite in a web page: every program compiled to WebAssembly with
# emscripten (its own configure, apart from the native build) and put
# together with the terminal emulator, a font and the manual pages in
# $(WEB_BUILD)/site/, static files only. `make serve-web` serves it on
# 127.0.0.1:$(WEB_PORT).
WEB_BUILD ?= build-web
WEB_PORT ?= 8021
# Debian's emscripten finds its JavaScript tools (acorn) there.
WEB_ENV = NODE_PATH=/usr/share/nodejs
.PHONY: web serve-web test-web bench-web web-modules web-npm deps-web

# npm itself: Debian's npm package, unless this machine's nodejs brings it.
web-npm: deps-web
	@command -v npm >/dev/null || scripts/install-deps web_npm
	@cd web && ([ -d node_modules/@xterm/xterm ] && [ -d node_modules/playwright-core ] || \
	  npm ci --no-audit --no-fund --prefer-offline --loglevel=error >/dev/null)

deps-web:
	@scripts/install-deps web

# As quiet as the native build: the configure step is shown only when it
# fails, the build's progress is one line (scripts/build).
web-modules: deps-web
	@out=$$($(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release 2>&1) || \
	  { printf '%s\n' "$$out" >&2; exit 1; }
	@$(WEB_ENV) scripts/build $(WEB_BUILD) -j $(JOBS)

web: web-npm web-modules
	@node web/make_site.mjs . $(WEB_BUILD)

serve-web: web
	@node web/serve.mjs $(WEB_BUILD)/site $(WEB_PORT)

# Under Node: every worked example through the WebAssembly builds, random
# designs through them and the native builds side by side, hard copies and
# the menu's starts through both, the unit tests that need no native
# library and the server's refusals; in Chromium: the page, typed at, its
# forms against the native command line, and on a phone (taps, offline, the
# language kept).
# The set-up installs emscripten for the tests; a machine without it (and
# without the means to install it) skips them.
test-web: build-tests
	@if command -v emcc >/dev/null; then $(MAKE) --no-print-directory web && \
	  node web/tests/replay_golden.mjs $(WEB_BUILD)/bin . && \
	  node web/tests/native_vs_web.mjs $(BUILD)/bin $(WEB_BUILD)/bin && \
	  node web/tests/hosted_like_native.mjs $(BUILD)/bin $(WEB_BUILD)/bin && \
	  node --no-experimental-fetch web/tests/commands_like_native.mjs $(BUILD)/bin $(WEB_BUILD)/bin && \
	  node --no-experimental-fetch $(WEB_BUILD)/bin/web_unit_test.js --gtest_brief=1 && \
	  node web/tests/serve_test.mjs && \
	  node web/tests/browser_test.mjs $(WEB_BUILD)/site . && \
	  node web/tests/workbench_test.mjs $(BUILD)/bin $(WEB_BUILD)/site && \
	  node web/tests/phone_test.mjs $(WEB_BUILD)/site .; \
	else echo "test-web: emscripten is not installed; the web build is not tested"; fi

# First screen, page weight and key-to-screen time in headless Chromium.
bench-web: web
	@node web/bench/bench_web.mjs $(WEB_BUILD)/site
