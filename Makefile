# Two entry points for newcomers: `make run` starts the program, `make test` runs every test
# (a normal build, then the same suite under AddressSanitizer and UndefinedBehaviorSanitizer).
# Both install what is missing, configure and build first.
JOBS ?= $(shell nproc)

.PHONY: run test deps build build-asan bench package clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

run: build
	build/dev/src/app/obliczenia

test: build build-asan
	ctest --preset dev -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	scripts/bench.sh

package: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	cd build/release && cpack -G DEB

clean:
	rm -rf build
