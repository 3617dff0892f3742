# Quick start: `make run [FILE=path]` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build run test test-slow asan bench translations clean

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/parivex $(if $(FILE),"$(FILE)")

# Tests labelled slow (multi-GiB sparse files) run only in test-slow.
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 600 -LE slow

test-slow: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 1800 -L slow

asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPARIVEX_SANITIZE=address
	# Tools the build runs (the theme writer) are sanitized too: the same leak suppressions.
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=fast_unwind_on_malloc=0 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 1200 -LE slow

tsan: deps
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DPARIVEX_SANITIZE=thread
	cmake --build build-tsan -j $(JOBS)
	# Qt and glib are not built with the sanitizer: their own locks are invisible to it,
	# so accesses their code makes under them are not judged; ours still are.
	# The OpenMP runtime's barriers are just as invisible: its loop runs on one thread here.
	cd build-tsan && TSAN_OPTIONS="ignore_noninstrumented_modules=1 suppressions=$(CURDIR)/tests/tsan.supp" OMP_NUM_THREADS=1 QT_QPA_PLATFORM=offscreen \
		ctest --output-on-failure -L threads --timeout 1200

bench: build
	cmake --build $(BUILD) --target run-benchmarks

# Brings the catalogues in line with the sources; new texts then need their translation.
translations: build
	cmake --build $(BUILD) --target update-translations

clean:
	rm -rf $(BUILD) build-asan build-tsan
