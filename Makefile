# Two entry points for newcomers: `make run` starts the program, `make test` runs every test.
# Both install what is missing, configure and build first.
JOBS ?= $(shell nproc)

.PHONY: run test deps build bench package clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

run: build
	build/dev/src/app/obliczenia

test: build
	ctest --preset dev -j $(JOBS)

bench: build
	scripts/bench.sh

clean:
	rm -rf build
