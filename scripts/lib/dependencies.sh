# Cross-compiles Python, Boost.Python and Migemo from Debian's source packages into build/deps.

DEPS=$BUILD/deps

# Prints the address of the system's Debian mirror.
debian_mirror() {
    apt-get indextargets --no-release-info --format '$(REPO_URI)' 'Created-By: Packages' 'Component: main' |
        grep -m 1 -E '/debian/?$' ||
        apt-get indextargets --format '$(REPO_URI)' 'Label: Debian' | grep -m 1 .
}

# Uses package lists of its own, so that the system's apt set-up needs no source entries.
fetch_sources() {
    local apt=$DEPS/apt mirror
    rm -rf "$apt" "$DEPS/src"
    mkdir -p "$apt"/{parts,lists/partial,cache/archives/partial} "$DEPS"/src/{python,boost,migemo}
    mirror=$(debian_mirror) || true
    [[ -n $mirror ]] || fail "apt knows no Debian mirror."
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Acquire::Retries=3)
    cd "$apt"
    apt-get "${options[@]}" update
    apt-get "${options[@]}" source --download-only python3.11 boost1.81 cmigemo

    local unpack=(tar --extract --no-same-owner --strip-components=1)
    "${unpack[@]}" -C "$DEPS/src/python" -f python3.11_*.orig.tar.?z
    "${unpack[@]}" -C "$DEPS/src/migemo" -f cmigemo_*.orig.tar.?z
    "${unpack[@]}" -C "$DEPS/src/boost" -f boost1.81_*.orig.tar.?z \
        --wildcards '*/libs/python/src' boost/LICENSE_1_0.txt
    cd "$DEPS"
    rm -rf "$apt"
}

compile_dependencies() {
    rm -rf "$DEPS"/{objects,include,lib,runtime}
    /usr/bin/python3.11 "$ROOT/cmake/dependencies/prepare_python.py" "$DEPS/src/python"
    cmake -S "$ROOT/cmake/dependencies" -B "$DEPS/objects" -G Ninja --toolchain "$ROOT/cmake/mingw-w64.cmake" \
        --install-prefix "$DEPS" -DSOURCES="$DEPS/src"
    cmake --build "$DEPS/objects"
    cmake --install "$DEPS/objects" --strip
    # Checked by hash, the byte code stays good however the folder is copied.
    /usr/bin/python3.11 -m compileall -q -j 0 --invalidation-mode checked-hash -s "$DEPS/runtime" "$DEPS/runtime/Lib"
    rm -rf "$DEPS/objects"
}

require_dependencies() {
    once "$DEPS/sources.stamp" "$(fingerprint "${BASH_SOURCE[0]}")" \
        sources "Fetching the sources of Python, Boost.Python and Migemo" fetch_sources
    once "$DEPS/compiled.stamp" "$(fingerprint "${BASH_SOURCE[0]}" "$ROOT"/cmake/dependencies/*)" \
        dependencies "Cross-compiling Python, Boost.Python and Migemo" compile_dependencies
}
