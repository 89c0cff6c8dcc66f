# Two entry points for newcomers: `make run` starts the program, `make test` runs every test
# (a normal build, then the same suite under AddressSanitizer and UndefinedBehaviorSanitizer).
# Both install what is missing, configure and build first.
JOBS ?= $(shell nproc)

.PHONY: run run-kanal test deps configure build build-asan bench package windows windows-test clean

deps:
	@scripts/install-deps.sh

configure: deps
	cmake --preset dev >/dev/null

build: configure
	cmake --build --preset dev -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

# Only the program, not the tests and benchmarks a full build adds.
run: configure
	cmake --build --preset dev -j $(JOBS) --target obliczenia
	build/dev/src/app/obliczenia

# The sewer-line window, with the example line open.
run-kanal: configure
	cmake --build --preset dev -j $(JOBS) --target obliczenia-kanal
	build/dev/src/kanal/obliczenia-kanal examples/line-k1.json

test: build build-asan
	ctest --preset dev -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	scripts/bench.sh

package: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	cd build/release && cpack -G DEB

# Both programs for 64-bit Windows (cross-built here; Qt is built once from Debian's source), a
# folder, a zip and an installer in build/windows/dist/; windows-test also runs them under wine.
windows:
	scripts/windows-build.sh build

windows-test:
	scripts/windows-build.sh test

clean:
	rm -rf build
