# The two commands of the README: `make demo` and `make test`.
.PHONY: all deps build demo test bench clean

all: build

deps:
	scripts/install-deps.sh

build: deps
	scripts/build.sh

demo: deps
	RINDLE_PRESETS="win64 win32" scripts/build.sh
	scripts/demo.sh

test: build
	scripts/test.sh

bench: deps
	RINDLE_PRESETS=native scripts/build.sh
	build/native/bench/rindle_bench

clean:
	rm -rf build
