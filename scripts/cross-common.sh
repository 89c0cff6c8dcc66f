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
