# Quiver: see README.md. `make demo` and `make test` are the two entry points.
SHELL := /bin/bash
JOBS  ?= $(shell nproc)
NATIVE := build/native
WIN32  := build/win32
WIN64  := build/win64
WEB    := build/web
ASAN   := build/asan
PREFIX ?= /usr/local
# Seconds per fuzz target: FUZZ_SECONDS for `make fuzz`, FUZZ_SMOKE_SECONDS in `make test`.
FUZZ_SECONDS       ?= 300
FUZZ_SMOKE_SECONDS ?= 4

.PHONY: all setup build native win32 win64 web web-test test-i386 install deb test unit-test sanitizer-test fuzz-smoke wine-test demo-test deb-test demo bench fuzz clean

all: build

setup:
	@bash scripts/setup.sh

# The four builds side by side, as far as they may (native and web need the stub first): one
# build's configure, generator and link steps leave cores free that another's compiler takes.
build:
	@$(MAKE) --no-print-directory -j 2 win32 win64 native web

# The quiver tool carries the cross-built installer stub inside itself.
# Each build folder is configured when it has no build system yet or this file (which holds its
# options) changed; `cmake --build` configures it again by itself when a CMake file changes. So a
# build with nothing to do takes seconds, however often `make test` and `make demo` ask for one.
native: setup win32 $(NATIVE)/Makefile
	@cmake --build $(NATIVE) -j $(JOBS)

$(NATIVE)/Makefile: Makefile | setup win32
	@cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Release -DQUIVER_EMBED_STUB=$(CURDIR)/$(WIN32)/quiver-stub.exe >/dev/null
	@touch $@

# The shipped program; its test programs only where the Wine suite runs them (the script says).
win32: setup $(WIN32)/Makefile
	@cmake --build $(WIN32) -j $(JOBS) $$(bash scripts/win32-build-targets.sh)

$(WIN32)/Makefile: Makefile | setup
	@cmake -S . -B $(WIN32) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@touch $@

# The same program built for x86-64, only to be tested where 32-bit Wine cannot run; never shipped.
win64: setup $(WIN64)/Makefile
	@cmake --build $(WIN64) -j $(JOBS)

$(WIN64)/Makefile: Makefile | setup
	@cmake -S . -B $(WIN64) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@touch $@

# The web page, build/web/quiver.html: the core compiled by Emscripten, the stub inline. emcc's
# tools run on node, which finds Debian's node modules only through NODE_PATH.
web: setup win32 $(WEB)/Makefile
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB) -j $(JOBS)

$(WEB)/Makefile: Makefile | setup win32
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release \
	  -DQUIVER_PAGE_STUB=$(CURDIR)/$(WIN32)/quiver-stub.exe >/dev/null
	@touch $@

install: native
	@cmake --install $(NATIVE) --prefix $(PREFIX)

# A Debian package of the quiver tool (build/quiver_VERSION_ARCH.deb), its dependencies declared.
deb: native
	@bash scripts/make-deb.sh $(NATIVE) build

# Each stage is timed; a failed stage does not stop the later ones (the run still fails).
test: setup
	@bash scripts/test-stages.sh build unit-test sanitizer-test fuzz-smoke test-i386 web-test wine-test demo-test deb-test

unit-test:
	@cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)

# The native tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer (what the
# tests run: not the benchmarks), unoptimized, with line tables only (-g1: a report still names
# file and line, and the build takes less time).
sanitizer-test: setup
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 \
	  -DQUIVER_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS) --target unit_tests quiver quiver_docs
	@cd $(ASAN) && ctest --output-on-failure -j $(JOBS) -LE harness

fuzz-smoke: native
	@QUIVER=$(NATIVE)/quiver JOBS=$(JOBS) bash fuzz/run-fuzzers.sh $(FUZZ_SMOKE_SECONDS)

fuzz: native
	@QUIVER=$(NATIVE)/quiver JOBS=$(JOBS) bash fuzz/run-fuzzers.sh $(FUZZ_SECONDS)

# The page in headless Chromium: a folder dropped, built, downloaded and checked against quiver pack
# (the wizard of a page-built installer is a Wine scenario, scenario-web-page).
web-test: web native
	@bash tests/web/run-web-tests.sh $(WEB)/quiver.html $(NATIVE)/quiver

# The portable core, its unit tests and the fuzz targets' replay built for i686 Linux (build/i386):
# the 32-bit size_t and pointers of the shipped program; under qemu-i386-static where the host
# cannot execute 32-bit programs. The native tool makes the fuzz seeds (the script builds it).
test-i386: setup
	@JOBS=$(JOBS) bash scripts/test-i386.sh

wine-test:
	@python3 tests/wine/wine_runner.py

# make demo on each of its paths, checking its exit code and that it leaves nothing running.
demo-test:
	@bash tests/demo/run-demo-tests.sh

# Installs the package with dpkg, uses it and removes it again: its own stage, since it changes
# the machine's package database (as root only; skipped, saying why, where it would meet an
# installation of quiver it did not make). One checkout at a time on a machine: the lock.
deb-test: native
	@package=$$(bash scripts/make-deb.sh $(NATIVE) build) && flock /tmp/quiver-deb-test.lock bash tests/deb/run-deb-test.sh "$$package"

demo: setup build
	@bash scripts/demo.sh

# Every build: the Wine lines run the cross build this host's Wine runs.
bench: setup build
	@bash scripts/setup.sh --bench
	@bash scripts/bench.sh

clean:
	rm -rf build
