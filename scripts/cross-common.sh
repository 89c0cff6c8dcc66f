# Sourced by the scripts that cross-compile (cross-check.sh, windows-build.sh, windows-test.sh).

# The JSON library is header-only, but its CMake package names the build machine's /usr/include,
# whose C headers then shadow the cross compiler's. A package of our own offers its headers alone;
# it states the headers' version, since a package without one does not satisfy the version the
# project asks for and CMake would quietly take the system's package after all.
json_for_cross() { # work directory; prints the CMake option that points at the package
    local work=$1
    local major minor patch
    mkdir -p "$work/json/include" "$work/json/cmake"
    ln -sfn /usr/include/nlohmann "$work/json/include/nlohmann"
    read -r major minor patch < <(grep -rhoE 'define NLOHMANN_JSON_VERSION_(MAJOR|MINOR|PATCH) +[0-9]+' \
        /usr/include/nlohmann | awk '!($2 in v) { v[$2] = $3 }
            END { print v["NLOHMANN_JSON_VERSION_MAJOR"], v["NLOHMANN_JSON_VERSION_MINOR"], v["NLOHMANN_JSON_VERSION_PATCH"] }')
    cat >"$work/json/cmake/nlohmann_jsonConfig.cmake" <<EOF
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "$work/json/include")
EOF
    cat >"$work/json/cmake/nlohmann_jsonConfigVersion.cmake" <<EOF
set(PACKAGE_VERSION "$major.$minor.$patch")
if(PACKAGE_FIND_VERSION_MAJOR EQUAL $major AND NOT PACKAGE_VERSION VERSION_LESS PACKAGE_FIND_VERSION)
    set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
EOF
    echo "-Dnlohmann_json_DIR=$work/json/cmake"
}

# Debian's wine64 package alone puts no wine on PATH; the wine package adds the wrapper.
find_wine() {
    command -v wine || command -v wine64 || ls /usr/lib/wine/wine64 2>/dev/null || true
}

# Debian's source package of the installed version of a library, Debian's patches applied, in
# DEST; reused while that version stays the same. Needs apt's source lines and dpkg-dev, which
# scripts/install-deps.sh --cross or --windows provide.
debian_source() { # source package, installed binary package it must match, destination
    local package=$1 binary=$2 dest=$3 version download
    version=$(dpkg-query -W -f='${Version}' "$binary")
    [ -f "$dest/.version" ] && [ "$(cat "$dest/.version")" = "$version" ] && return
    download="$dest.download"
    rm -rf "$dest" "$download"
    mkdir -p "$download"
    (cd "$download" && apt-get source --download-only "$package=$version" >/dev/null 2>&1) || {
        echo "apt-get source $package=$version failed: has apt source lines?" \
            "(scripts/install-deps.sh --cross or --windows adds them)" >&2
        return 1
    }
    # Debian's signing keys are not installed here: dpkg-source warns and checks the checksums.
    local log
    log=$(dpkg-source --no-copy -x "$download/${package}_"*.dsc "$dest" 2>&1) ||
        { echo "$log" >&2; echo "dpkg-source could not unpack $package" >&2; return 1; }
    rm -rf "$download"
    echo "$version" >"$dest/.version"
}

# XML reader of the LandXML import: Debian's own pugixml source built as a static library with
# the given toolchain into WORK/pugixml-NAME, once per source version. Prints the CMake option
# that points at its package.
pugixml_for_cross() { # work directory, name of the build, toolchain file
    local work=$1 name=$2 toolchain=$3
    local prefix="$work/pugixml-$name"
    debian_source pugixml libpugixml-dev "$work/pugixml-src" || return 1
    if ! { [ -f "$prefix/.version" ] && cmp -s "$prefix/.version" "$work/pugixml-src/.version"; }; then
        rm -rf "$prefix" "$work/pugixml-build-$name"
        { cmake -S "$work/pugixml-src" -B "$work/pugixml-build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
            -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF &&
            cmake --build "$work/pugixml-build-$name" -j "${JOBS:-2}" &&
            cmake --install "$work/pugixml-build-$name"; } >"$work/pugixml-$name.log" 2>&1 ||
            { echo "the pugixml build failed: see $work/pugixml-$name.log" >&2; return 1; }
        cp "$work/pugixml-src/.version" "$prefix/.version"
    fi
    echo "-Dpugixml_DIR=$prefix/lib/cmake/pugixml"
}
